/*
 * Turns the probe's findings into the tracks to keep, using only the arguments passed in. Audio
 * selections are flags that AudioKeepPatternOf writes as digits, and KeepsNothing reads that text
 * to detect an empty selection. Subtitles go through ChooseSubtitleTracks, which picks the search
 * by language or the full list.
 */
#include "probe/TrackSelection.h"

#include <algorithm>

AudioKeepFlags SelectAudioByLanguage(const AudioLanguages& languages, int audioStreamCount, const QString& firstVideoId,
                                     const QString& defaultLanguage) {
  AudioKeepFlags keep;
  if (firstVideoId.isEmpty()) return keep;
  // A source may have more streams than there are flags; streams past the last flag are left out.
  const int existing = std::min(audioStreamCount, AudioKeepFlags::size());
  for (int k = 1; k <= existing; ++k) keep[k] = languages[k] == defaultLanguage ? 1 : 0;
  return keep;
}

AudioKeepFlags SelectAllAudio(int audioStreamCount, const QString& firstVideoId) {
  AudioKeepFlags keep;
  if (firstVideoId.isEmpty()) return keep;
  const int existing = std::min(audioStreamCount, AudioKeepFlags::size());
  for (int k = 1; k <= existing; ++k) keep[k] = 1;
  return keep;
}

QString AudioKeepPatternOf(const AudioKeepFlags& flags) {
  QString pattern;
  for (int k = 1; k <= AudioKeepFlags::size(); ++k) pattern += QString::number(flags[k]);
  return pattern;
}

// Compares the whole text, so only a single pattern of full length matches; an empty pattern does
// not count as keeping nothing.
bool KeepsNothing(const QString& pattern) { return pattern == QString(AudioKeepFlags::size(), QLatin1Char('0')); }

QString SelectSubtitleTrack(const QStringList& textLang, const QStringList& textFormat, int textStreamCount,
                            const QString& subtitleLang) {
  // The lists may be padded with blanks beyond the real streams, or be shorter than the stream
  // count, so the smallest of the three bounds the search.
  const int listed = std::min({textStreamCount, int(textLang.size()), int(textFormat.size())});
  for (int i = 0; i < listed; ++i) {
    const QString& format = textFormat.at(i);
    // With two streams in the wanted language, the first Teletext and the second ASS, the result
    // is "2".
    if (textLang.at(i) == subtitleLang && format != QLatin1String("Teletext") &&
        format != QLatin1String("Teletext Subtitle"))
      return QString::number(i + 1);
  }
  return QString();
}

QString BuildSubtitleTrackList(int textStreamCount) {
  QStringList numbers;
  // No format is looked at here, so teletext streams are numbered too.
  for (int n = 1; n <= textStreamCount; ++n) numbers << QString::number(n);
  return numbers.join(QLatin1Char(','));
}

QString ChooseSubtitleTracks(int textStreamCount, int choice, const QStringList& textLang,
                             const QStringList& textFormat, const QString& subtitleLang) {
  if (textStreamCount < 1) return QString();
  switch (choice) {
    case KeepOwnSubtitle:
      return SelectSubtitleTrack(textLang, textFormat, textStreamCount, subtitleLang);
    case KeepEverySubtitle:
      return BuildSubtitleTrackList(textStreamCount);
    default:  // disabled, or nothing chosen
      return QString();
  }
}
