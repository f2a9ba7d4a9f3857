/*
 * Checks the functions that choose a job's audio and subtitle tracks, using tables of made-up
 * stream lists, so no media is read. Audio choices are flags for ten streams, compared as a text
 * of ten digits. Subtitle choices are track numbers joined by commas, empty when none is kept.
 */
#include <gtest/gtest.h>

#include "probe/TrackSelection.h"

namespace {

// Moves names from a list that starts at 0 into slots that start at 1. Names beyond the last slot
// are dropped, so a list of twelve can be passed too.
AudioLanguages Languages(const QStringList& names) {
  AudioLanguages languages;
  for (int k = 1; k <= names.size() && k <= languages.size(); ++k) languages[k] = names.at(k - 1);
  return languages;
}

// A stream is kept when its tag equals the default language exactly, so Hungarian, English,
// English gives 0110000000 for English. The count sets the limit: with an empty default and three
// streams, the untagged second one is kept, but the empty slots 4 to 10 are not.
TEST(AudioSelection, ByLanguage) {
  struct Case {
    QStringList languages;
    int count;
    const char* videoId;
    const char* defaultLanguage;
    const char* pattern;
  } const cases[] = {
      {{"Hungarian", "English", "English"}, 3, "1", "English", "0110000000"},
      {{"Hungarian", "English"}, 2, "1", "French", "0000000000"},
      {{"Hungarian", "English"}, 2, "1", "english", "0000000000"},  // case-sensitive
      {QStringList(12, "English"), 12, "1", "English", "1111111111"},
      {{"Hungarian", "English"}, 2, "", "English", "0000000000"},  // no video identifier
      // An empty default language keeps the untagged streams that exist.
      {{"English", "", "German"}, 3, "1", "", "0100000000"},
      {{"English", "German"}, 2, "1", "", "0000000000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pattern);
    const AudioKeepFlags flags = SelectAudioByLanguage(Languages(c.languages), c.count, c.videoId, c.defaultLanguage);
    EXPECT_EQ(AudioKeepPatternOf(flags), c.pattern);
    // Flags count from 1 and the characters of the pattern from 0, hence k - 1.
    for (int k = 1; k <= 10; ++k) EXPECT_EQ(flags[k], c.pattern[k - 1] == '1' ? 1 : 0);
  }
}

// "Every" is every existing stream, whatever its tag: English, Hungarian,
// untagged and German keep all four.
TEST(AudioSelection, KeepAllKeepsEveryExistingStream) {
  struct Case {
    int count;
    const char* videoId;
    const char* pattern;
  } const cases[] = {
      {4, "1", "1111000000"},
      {2, "1", "1100000000"},
      {12, "1", "1111111111"},
      {3, "", "0000000000"},  // no video identifier
      {0, "1", "0000000000"},
  };
  // The function gets the count and no languages, so a tag cannot shut a stream out. Twelve
  // streams still give ten ones.
  for (const Case& c : cases)
    EXPECT_EQ(AudioKeepPatternOf(SelectAllAudio(c.count, c.videoId)), QString::fromLatin1(c.pattern)) << c.count;
}

TEST(AudioSelection, KeepsNothing) {
  // True needs a pattern without a single 1; an empty text is not such a pattern and gives false.
  EXPECT_TRUE(KeepsNothing("0000000000"));
  EXPECT_FALSE(KeepsNothing("0000000001"));
  EXPECT_FALSE(KeepsNothing(""));
}

// Pads to the 20 entries an analysis delivers. The list is taken by value, so the caller's stays
// as it is.
QStringList Twenty(QStringList entries) {
  while (entries.size() < 20) entries << QString();
  return entries;
}

// The first stream in the language wins, but Teletext formats are passed over: with stream 2 as
// Teletext the choice moves to 3, and with both as Teletext nothing is left. Keeping every
// subtitle ignores language and format and goes by the count, so 25 streams work with 20 entries.
// A choice of -1 keeps none.
TEST(SubtitleSelection, Choice) {
  const QStringList threeLangs = Twenty({"English", "Hungarian", "Hungarian"});
  const QStringList utf8 = Twenty({"UTF-8", "UTF-8", "UTF-8"});
  struct Case {
    int count;
    int choice;
    QStringList langs;
    QStringList formats;
    const char* subtitleLang;
    const char* tracks;
  } const cases[] = {
      {3, KeepOwnSubtitle, threeLangs, utf8, "Hungarian", "2"},
      {3, KeepOwnSubtitle, threeLangs, Twenty({"UTF-8", "Teletext Subtitle", "UTF-8"}), "Hungarian", "3"},
      {3, KeepOwnSubtitle, threeLangs, Twenty({"UTF-8", "Teletext", "Teletext"}), "Hungarian", ""},
      {3, KeepOwnSubtitle, threeLangs, utf8, "hungarian", ""},
      {3, KeepEverySubtitle, threeLangs, Twenty({"UTF-8", "Teletext", "UTF-8"}), "Hungarian", "1,2,3"},
      {25, KeepEverySubtitle, Twenty({}), Twenty({}), "Hungarian",
       "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25"},
      {1, KeepEverySubtitle, Twenty({"English"}), Twenty({"Teletext"}), "Hungarian", "1"},
      {1, KeepOwnSubtitle, Twenty({"English"}), Twenty({"UTF-8"}), "Hungarian", ""},
      {1, KeepOwnSubtitle, Twenty({"Hungarian"}), Twenty({"UTF-8"}), "Hungarian", "1"},
      {3, DisableSubtitles, threeLangs, utf8, "Hungarian", ""},
      {1, DisableSubtitles, Twenty({"Hungarian"}), Twenty({"UTF-8"}), "Hungarian", ""},
      {0, KeepEverySubtitle, Twenty({}), Twenty({}), "Hungarian", ""},
      {0, KeepOwnSubtitle, Twenty({}), Twenty({}), "", ""},
      {3, -1, threeLangs, utf8, "Hungarian", ""},
      // An empty default language takes an untagged stream, never a number past the last stream.
      {3, KeepOwnSubtitle, Twenty({"English", "", "German"}), utf8, "", "2"},
      {3, KeepOwnSubtitle, threeLangs, utf8, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.count) + " streams, choice " + std::to_string(c.choice) + ", " + c.subtitleLang);
    EXPECT_EQ(ChooseSubtitleTracks(c.count, c.choice, c.langs, c.formats, c.subtitleLang), c.tracks);
  }
}

}  // namespace
