#pragma once
// Reads one source with the media library. Safe to call from any thread: each
// call uses a library handle of its own.

#include <QString>

#include "probe/MediaFacts.h"

MediaFacts ReadMediaFacts(const QString& path);

// A file's duration in seconds, read from its headers (as an output check
// needs); negative when the file is missing or holds no duration (which
// ReadMediaFacts does not tell apart from zero).
double MediaDurationSeconds(const QString& path);
