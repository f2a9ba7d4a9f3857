#pragma once
// Which audio and subtitle streams of a source go into the output, decided
// from what the probe found and the user's language choices.

#include <QString>
#include <QStringList>

#include "probe/MediaFacts.h"

// One flag per audio stream the probe records (1 = keep): flag k belongs to
// audio stream k - 1, track k of the encoder.
using AudioKeepFlags = OneBased<int, 10>;
using AudioLanguages = OneBased<QString, 10>;

// The streams whose language equals the default language exactly. Nothing is
// kept when the first video stream has no identifier. Only existing streams
// are marked, so an empty default language keeps the untagged streams and
// never a track number the source lacks.
AudioKeepFlags SelectAudioByLanguage(const AudioLanguages& languages, int audioStreamCount, const QString& firstVideoId,
                                     const QString& defaultLanguage);

// Every existing stream, tagged or not; nothing when the first video stream
// has no identifier.
AudioKeepFlags SelectAllAudio(int audioStreamCount, const QString& firstVideoId);

// The flags as ten digits ("0110000000").
QString AudioKeepPatternOf(const AudioKeepFlags& flags);

// The pattern of a selection that keeps no stream: the keep-all fallback.
bool KeepsNothing(const QString& pattern);

// The subtitle choices of SubtitleGroup, by item index.
enum SubtitleChoice { KeepOwnSubtitle = 0, KeepEverySubtitle = 1, DisableSubtitles = 2 };

// The number (from 1) of the first listed text stream in the default language
// that is not teletext; empty when there is none. The search covers the
// listed entries of existing streams only.
QString SelectSubtitleTrack(const QStringList& textLang, const QStringList& textFormat, int textStreamCount,
                            const QString& subtitleLang);

// "1,2,...,n" for n text streams; empty for none.
QString BuildSubtitleTrackList(int textStreamCount);

// The encoder's subtitle track argument for the user's choice (an index of
// SubtitleGroup, -1 for none): one number, a list, or empty.
QString ChooseSubtitleTracks(int textStreamCount, int choice, const QStringList& textLang,
                             const QStringList& textFormat, const QString& subtitleLang);
