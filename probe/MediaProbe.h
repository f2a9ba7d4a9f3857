#pragma once
// Reads one source with the media library. Safe to call from any thread: each
// call uses a library handle of its own.

#include <QString>

#include "probe/MediaFacts.h"

MediaFacts ReadMediaFacts(const QString& path);
