/*
 * Checks the functions that turn settings into text, numbers and choices, using plain values and
 * no window. The summary tests start from one shared example item, compare its whole text once,
 * then change one field per case to see which token comes or goes. The other tests run tables of
 * inputs through the resize, audio bitrate, cut, caption and extension functions. Where two
 * functions map a value there and back, the result of one is fed to the other, so both must agree
 * on the same order of choices.
 */
#include <gtest/gtest.h>

#include "queue/FileCaption.h"
#include "model/FileSettings.h"
#include "settings/ItemSettings.h"
#include "queue/SupportedTypes.h"
#include "model/CutRange.h"

namespace {

// Preset, tune, codec, audio bitrate and subtitle mode all hold values that produce a token, so a
// case can remove one by changing a single field. The item is returned by value, which keeps a
// case's change out of the next case.
FileSettings ExampleItem() {
  FileSettings item;
  item.Presets = 12;
  item.Tune = 0;
  item.FileFormat = 0;
  item.VideoBitrate = 2500;
  item.AutoBitrate = true;
  item.OriginalBitrate = false;
  item.TwoPass = false;
  item.Resize = 0;
  item.VideoWidth = 0;
  item.Decomb = true;
  item.NoCrop = false;
  item.AlwaysMakeASample = false;
  item.AudioBitrate = 160;
  item.AudioCodec = 0;
  item.AudioLang = QStringLiteral("English");
  item.KeepAllAudio = false;
  item.SubtitleLang = QStringLiteral("German");
  item.SubSettings = 1;
  return item;
}

}  // namespace

// Pins the order of the tokens and their marks: dollar signs around the video bitrate, asterisks
// around the audio language, semicolons around the subtitle language, and a comma after each
// token. Any changed character fails here.
TEST(ItemSettingsSummary, ExampleItemCharacterForCharacter) {
  EXPECT_EQ(ItemSettingsSummary(ExampleItem()),
            QStringLiteral("Preset12,Tune0,mkv,$2500$,AutoBitrateYes,OriginalBitrateNo,TwoPassNo,RSOriginal(0),"
                           "DecombYes,NoCropNo,AlwaysMakeASampleNo,AB160,AC0,*English*,KeepAllAudioNo,;German;,1,"));
}

TEST(ItemSettingsSummary, TokensThatDependOnOneField) {
  struct Case {
    const char* name;
    // Only a lambda without captures converts to this pointer type, so a case can touch nothing
    // but the item it is given.
    void (*change)(FileSettings&);
    QString present;  // a token the summary must hold
    QString absent;   // a token it must not hold
  };
  const Case cases[] = {
      {"TwoPass true (the group's No) says Yes", [](FileSettings& i) { i.TwoPass = true; }, "TwoPassYes,", "TwoPassNo,"},
      {"no profile: no Preset token", [](FileSettings& i) { i.Presets = -1; }, "Tune0,", "Preset"},
      {"no tune", [](FileSettings& i) { i.Tune = -1; }, "mkv,", "Tune"},
      {"other container is mp4", [](FileSettings& i) { i.FileFormat = 7; }, "mp4,", "mkv,"},
      {"width", [](FileSettings& i) { i.Resize = 1280; }, "RS1280,", "RSOriginal"},
      {"unlisted audio bitrate: no AB token", [](FileSettings& i) { i.AudioBitrate = 0; }, "AC0,", "AB"},
      {"no codec", [](FileSettings& i) { i.AudioCodec = -1; }, "AB160,*English*", "AC"},
      {"negative bitrate keeps its sign", [](FileSettings& i) { i.VideoBitrate = -5; }, "$-5$,", "$2500$"},
  };
  for (const Case& c : cases) {
    FileSettings item = ExampleItem();
    c.change(item);
    const QString summary = ItemSettingsSummary(item);
    EXPECT_TRUE(summary.contains(c.present)) << c.name << ": " << summary.toStdString();
    // The search is case sensitive. That is why "AB" can stand for the audio bitrate token
    // although AutoBitrate is still in the text.
    EXPECT_FALSE(summary.contains(c.absent)) << c.name << ": " << summary.toStdString();
    EXPECT_TRUE(summary.endsWith(QLatin1Char(','))) << c.name;
  }
  FileSettings noMode = ExampleItem();
  noMode.SubSettings = 0;  // no subtitle mode: the summary ends after the language
  // The example ends in ";German;,1,". Without a mode the "1," goes, while the comma that closes
  // the language stays.
  EXPECT_TRUE(ItemSettingsSummary(noMode).endsWith(QStringLiteral(";German;,")));
}

// 0 stands for the original width and is also the answer to an empty text. No value means the text
// names no width on offer: "800 px" reads as a number but is not in the list. The unit is optional
// and may even be repeated.
TEST(ItemSettings, WidthFromResizeBoxText) {
  const struct {
    const char* text;
    std::optional<int> width;
  } cases[] = {
      {"Original", 0}, {"240 px", 240}, {"2048", 2048}, {"2048 px", 2048}, {"7680 px", 7680},
      {"800 px", std::nullopt}, {"1280 px px", 1280}, {"", 0}, {"-240 px", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ResizeWidthFromText(QString::fromUtf8(c.text)), c.width) << c.text;
}

TEST(ItemSettings, ChoiceTableAndIndexMaps) {
  const QStringList& table = ResizeChoiceTable();
  ASSERT_EQ(table.size(), 11);
  EXPECT_EQ(table.first(), QStringLiteral("Original"));
  // This entry carries no " px", so the parser has to accept a bare number for the round trip
  // below to work.
  EXPECT_EQ(table.at(7), QStringLiteral("2048"));
  // Each table text selects its own position again.
  for (int i = 0; i < table.size(); ++i) EXPECT_EQ(ResizeChoicePosition(*ResizeWidthFromText(table.at(i))), i);
  // A width that is not in the table gives -1, not the nearest entry.
  EXPECT_EQ(ResizeChoicePosition(800), -1);

  // The position in this array is the index the two functions exchange: index 3 is 256 kbps, and
  // 256 gives 3 again.
  const int kbps[] = {128, 160, 192, 256, 320, 384, 448, 640};
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(AudioBitrateForIndex(i), kbps[i]);
    EXPECT_EQ(AudioBitrateIndex(kbps[i]), i);
  }
  // An index outside 0 to 7 gives no value, while an unlisted bitrate gives -1. Callers have to
  // test for each in its own way.
  EXPECT_EQ(AudioBitrateForIndex(-1), std::nullopt);
  EXPECT_EQ(AudioBitrateForIndex(8), std::nullopt);
  EXPECT_EQ(AudioBitrateIndex(0), -1);
}

// The stop must lie after the start, and the start before the file's end. A stop past the end is
// kept as given: 0 to 4000 in a file of 3600 s stays 4000 and is not treated as the whole file.
TEST(CutChoice, WholeFilePartOrRefused) {
  const int length = 3600;
  const struct {
    int start, stop;
    bool refused;
    std::optional<CutRange> range;
  } cases[] = {
      {0, 3600, false, std::nullopt},  // the whole file is no range
      {600, 1200, false, CutRange{600, 1200}},
      {600, 3600, false, CutRange{600, 3600}},
      {0, 1200, false, CutRange{0, 1200}},
      {0, 4000, false, CutRange{0, 4000}},  // past the end: the encoder stops at the end
      {1200, 600, true, std::nullopt},
      {600, 600, true, std::nullopt},
      {600, 0, true, std::nullopt},
      {3600, 4000, true, std::nullopt},  // starts at the end: nothing to convert
      {4000, 5000, true, std::nullopt},  // starts after the end
      {3599, 4000, false, CutRange{3599, 4000}},
  };
  for (const auto& c : cases) {
    const CutChoice choice = ChooseCut(c.start, c.stop, length);
    // Range is empty both for the whole file and for a refusal, so Refused is the only thing that
    // tells 0-3600 from 1200-600.
    EXPECT_EQ(choice.Refused, c.refused) << c.start << "-" << c.stop;
    EXPECT_EQ(choice.Range, c.range) << c.start << "-" << c.stop;
  }
  // 3909 s is 1 x 3600 + 5 x 60 + 9.
  EXPECT_EQ(TimeOfSeconds(3909), QStringLiteral("01:05:09"));
}

// The break character stays at the end of its line and counts towards the limit: "one two" up to
// "eight " is exactly 40 characters, and "nine " would make it 45. A break character at the very
// end of the text adds no empty line.
TEST(FileCaption, WrapsOnlyAfterBlanksHyphensAndTabs) {
  const QString crlf = QStringLiteral("\r\n");
  const QString forty = QString(40, QLatin1Char('a'));
  const struct {
    QString text;
    QString wrapped;
  } cases[] = {
      {QStringLiteral("short name.mkv"), QStringLiteral("short name.mkv")},
      {forty, forty},
      {forty + QStringLiteral("b.mkv"), forty + QStringLiteral("b.mkv")},  // no break char: stays whole
      {QStringLiteral("aaaa bbbb-") + QString(40, QLatin1Char('c')),
       QStringLiteral("aaaa bbbb-") + crlf + QString(40, QLatin1Char('c'))},
      // the last break that keeps the line within 40 characters
      {QStringLiteral("one two three four five six seven eight nine ten.mkv"),
       QStringLiteral("one two three four five six seven eight ") + crlf + QStringLiteral("nine ten.mkv")},
      // a run longer than 40 ends at its first break
      {QString(45, QLatin1Char('x')) + QStringLiteral("\tend"), QString(45, QLatin1Char('x')) + QStringLiteral("\t") + crlf + QStringLiteral("end")},
      {QString(41, QLatin1Char('x')) + QStringLiteral(" "), QString(41, QLatin1Char('x')) + QStringLiteral(" ")},
  };
  for (const auto& c : cases) EXPECT_EQ(WrapAtBreakChars(c.text, 40), c.wrapped) << c.text.toStdString();
  EXPECT_EQ(SelectedFileCaption(QStringLiteral("/films/My Movie.mkv")), QStringLiteral("File: My Movie.mkv"));
}

// The extension runs from the last dot of the file name, so a dot in a folder name does not count
// and ".hidden" is all extension. It is returned in its own case but matched without regard to
// case. Part of a known extension, such as ".mp", is enough; an empty one is not.
TEST(SupportedTypes, ExtensionSubstringTest) {
  const struct {
    const char* path;
    const char* extension;
    bool supported;
  } cases[] = {
      {"/v/A.MKV", ".MKV", true},       {"/v/clip.m2", ".m2", true},   {"/v/notes.txt", ".txt", false},
      {"/v/noextension", "", false},    {"/v.dir/noext", "", false},   {"/v/x.tar.webm", ".webm", true},
      {"/v/movie.mp", ".mp", true},     {"/v/.hidden", ".hidden", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FileExtension(QString::fromUtf8(c.path)), QString::fromUtf8(c.extension)) << c.path;
    EXPECT_EQ(HasSupportedExtension(QString::fromUtf8(c.path)), c.supported) << c.path;
  }
}
