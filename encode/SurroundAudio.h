#pragma once
// The device profiles whose preset keeps a surround source's surround: the
// encoder's "Surround" presets give each audio track twice, once as stereo
// AAC and once as the source's AC-3 passed through. The job's own audio
// options (track, codec, bitrate, mixdown) would otherwise leave one stereo
// track, so these profiles add the surround track themselves.

#include <QStringList>

#include "encode/JobOptions.h"
#include "probe/MediaFacts.h"

// True for a device profile whose preset keeps a 5.1 source's surround.
bool KeepsSurround(int profileIndex);

// Adds, after the job's audio tracks, a surround track for each of them
// whose source stream has six channels or more: the stream passed through
// when the profile's device plays its format (AC-3; on Roku also E-AC-3 and
// DTS), else encoded to AC-3 5.1 at 640 kbit/s; the job's bitrate and
// mixdown, one value per track already, get one more for each track added.
// Returns the log line, empty when nothing was added.
QString AddSurroundTracks(int profileIndex, const MediaFacts& facts, JobOptions& job);
