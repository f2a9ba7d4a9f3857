#pragma once
// The video bitrate of a job and its audio options: bitrate, mixdown, gain
// and the lists of audio tracks and encoders.

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "encode/JobOptions.h"
#include "probe/MediaFacts.h"

// The spin values of every row of the automatic table that the picture's
// longer side reaches, from the top (700 from 240 pixels up to 30000 from
// 7680); none under 240. The longer side, not the width: a phone's portrait
// clip gets the bitrate of the same picture held the other way.
QList<int> AutoBitrateSteps(int longerSide);

struct VideoBitrateInput {
  bool AutoBitrate = false;
  bool OriginalBitrate = false;
  int ProfileIndex = -1;
  QString SourceWidth;
  QString SourceHeight;
  QString SourceBitrate;  // the probe's kbit/s text
  int SpinValue = 0;
  int SpinMinimum = 700;
  int SpinMaximum = 300000;
};

struct VideoBitrateDecision {
  QList<int> SpinWrites;  // values to show on the spin, in order (it clamps them to its limits)
  QStringList VideoBitrate;  // "-b" and kbit/s
  QStringList Log;
};

// The automatic value (custom profile only), then either the source's own
// bitrate ("Original bitrate") or the spin's value capped at the source's
// bitrate (its whole part; 2500 when it holds no number) and kept within the
// spin's limits. With "Original bitrate" and a source bitrate that is no whole
// number, its whole part is used, or the spin's value when it has none. A
// source under 1 kbit/s counts as 1.
VideoBitrateDecision DecideVideoBitrate(const VideoBitrateInput& in);

// Audio bitrate items 0 to 7: "128" to "640"; none for another index.
std::optional<QString> AudioBitrateFor(int index);
// The kbit/s of "-B" for a file's audio bitrate: its own when it is one of
// the items, otherwise (0 when a codec switch selected none) the one a
// missing ABitrate key gives, 192; never empty.
QString AudioBitrateArg(int kbps);
// Mixdown items 0 to 8: "-6 auto" to "-6 7point1"; nothing for another index.
QStringList MixdownOptions(int index);
QStringList GainOptions(int gain);
// Audio codec items 0 "AAC", 1 "AC3", 2 "MP3": "faac", "ffac3", "lame";
// empty for no item.
QString AudioEncoderName(int codecIndex);

struct AudioTracks {
  QString TrackArg;
  QString EncoderArg;
};

// Every kept stream, in the source's order, each with an encoder of its own.
// With everyInCodec each takes the chosen codec's encoder (none for no
// codec); otherwise a stream already in the chosen codec takes its encoder,
// and every other stream "faac".
AudioTracks KeptAudioTracks(const OneBased<int, 10>& keep, const OneBased<QString, 10>& formats, int codecIndex,
                            bool everyInCodec);

// value once for each of tracks comma-separated tracks ("192" for "1,3"
// gives "192,192"); value itself when there is no track.
QString PerTrack(const QString& value, const QString& tracks);

// The audio lines closing the "Program Section" block.
QStringList AudioLogLines(const JobOptions& job);
