#pragma once
// quillvane --watch FOLDER...: converts the videos in the folders and their
// subfolders that it has not converted before, then each one that arrives,
// until it is asked to end.

#include "app/HeadlessRun.h"

// The exit status: 0 when asked to end (SIGTERM, SIGINT), 2 when a folder
// cannot be watched at the start or the run is refused as headless refuses
// it, 1 when the media library does not load.
int RunWatch(const RunOptions& options, char* argv[]);
