/*
 * Runs whole file analyses through a started program's form and checks what each one leaves
 * behind: the facts read, the activity log, the panel's controls and the job planned from them.
 * Most tests share a fixture whose Probe copies the panel into the form's settings, starts the
 * analysis and waits for it; facts, log lines and plans are read after that. The rejection cases
 * start a new program per source instead, because they count messages and log saves from zero.
 * Planning reads the panel when it is called, so several plans can follow one analysis.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <memory>

#include "app/widgets/TimeEdit.h"
#include "encode/JobPlan.h"
#include "tests/common/ListControls.h"
#include "tests/common/TestApp.h"
#include "tests/probe/LogSaves.h"
#include "tests/probe/ProbeMedia.h"
#include "tests/common/Controls.h"
#include "app/panels/SettingsPanel.h"

namespace {

// GoogleTest builds a new fixture object for each test, so no log lines, list entries or messages
// carry over from one test to the next.
class ProbeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure here makes GoogleTest skip the test body, so no test touches a form that did
    // not start.
    ASSERT_TRUE(app.Start());
    // The expected tracks depend on these three controls: with them the two-language source gives
    // audio track 2 and subtitle track 2.
    Control<DropDown>(Form(), "AudioLang")->SetText(QStringLiteral("English"));
    Control<DropDown>(Form(), "SubtitleLang")->SetText(QStringLiteral("Hungarian"));
    Control<RadioGroup>(Form(), "SubtitleGroup")->SetItemIndex(0);
    // Created after the start, on the folder the log is written to: the tests expect a count that
    // covers the analysis alone.
    saves = std::make_unique<LogSaves>(app.Dir());
  }

  MainWindow& Form() { return app.Form(); }
  // What the last analysis read from its source.
  const MediaFacts& Facts() { return *Form().SelectedFacts; }

  // Analyses the file as a click on its line does. False when the source
  // could not be made.
  bool Probe(const QString& path) {
    // The callers assert the result, so a source that could not be made fails the test instead of
    // passing unnoticed.
    if (path.isEmpty()) return false;
    // The controls the tests set by code, as a person's choices.
    Form().Settings = Form().SettingsView->Read();
    Form().AnalyseFile(path);
    // The analysis ends after AnalyseFile has returned, so the wait must come before SelectedFacts
    // is read. A source rejected for having no picture still gives true, since its facts are
    // stored too.
    return app.WaitForAnalysis() && Form().SelectedFacts.has_value();
  }

  // The job a conversion of the last analysed file with the panel's settings gets.
  JobPlan PlanFromPanel(const PlanContext& context) {
    // Reads the panel at the moment of the call, not Form().Settings, so a control changed after
    // the analysis counts without another Probe.
    return PlanJob(Form().SelectedFile, Facts(), Form().SettingsView->Read(), RunKind::Full, context);
  }
  JobPlan PlanFromPanel() { return PlanFromPanel(Form().CurrentPlanContext()); }

  // The cut window as a double-click on the file's line shows it: "start-stop".
  QString CutWindowFor(const QString& path) {
    // The row is looked up by path and not taken from the end of the list, because a test may have
    // added the same file before.
    Form().AddVideoFile(path);
    const int row = Form().IndexOfVideoFile(path);
    {
      // Selecting a line normally runs a handler that starts an analysis. The block keeps it
      // quiet, and the braces end the block before the double-click, which has to work as usual.
      const QSignalBlocker block(LinesOf(Form()).selectionModel());
      LinesOf(Form()).clearSelection();
      ListOf(Form()).SelectLine(row);
    }
    QString shown;
    // Must be set before the double-click: the two edits are read while the window is being shown.
    app.Ui.OnModal = [&](QWidget*) { shown = app.Cut().StartEdit->Text() + "-" + app.Cut().StopEdit->Text(); };
    ListOf(Form()).lbVideoFilesDblClick();
    // Not an ASSERT: that needs a function returning void, and it would leave before OnModal is
    // cleared.
    EXPECT_TRUE(app.WaitForAnalysis());
    // The handler holds a reference to the local text, so it must be gone before this function
    // returns; a later window would write to a dead object.
    app.Ui.OnModal = nullptr;
    return shown;
  }

  // The probe's own lines: after the start-up banner, up to the output
  // decisions that follow every probe.
  QStringList ProbeLines() {
    // The banner takes seven lines. If its length changes, this number has to follow, or every
    // comparison of the probe's lines shifts.
    QStringList lines = Form().ActivityLogLines().Lines().mid(7);
    // QStringList::indexOf wants the pattern to match a whole entry, hence the closing ".*". It
    // finds the first output line, so whatever is logged later is cut off as well.
    const qsizetype output = lines.indexOf(QRegularExpression(QStringLiteral(" Output format: .*")));
    return output < 0 ? lines : lines.mid(0, output);
  }

  QStringList ResizeItems() {
    QStringList items;
    for (int i = 0; i < Control<DropDown>(Form(), "ResizeBox")->count(); ++i)
      items << Control<DropDown>(Form(), "ResizeBox")->itemText(i);
    return items;
  }

  TestApp app;
  // Members are destroyed in reverse order, so this goes before the program whose folder it was
  // given.
  std::unique_ptr<LogSaves> saves;
};

// What a narrow source offers. Widths above the source's own are left out and the smallest is 240
// px, so sources 160 or 16 pixels wide keep just the original.
const QStringList kSmallWidths{QStringLiteral("Original")};

// The reference case: one ordinary source followed through facts, panel, plan, log lines and the
// saved log. The other tests check where a source or a setting departs from it.
TEST_F(ProbeTest, TwoLanguagesWithThreeSubtitles) {
  ASSERT_TRUE(Probe(Media().TwoLanguages));
  const MediaFacts& facts = Facts();
  EXPECT_EQ(Form().SelectedFile, Media().TwoLanguages);
  EXPECT_EQ(facts.FileExtension, "mkv");
  EXPECT_EQ(facts.VideoStreamCount, 1);
  EXPECT_EQ(facts.AudioStreamCount, 2);
  EXPECT_EQ(facts.TextStreamCount, 3);
  // Streams are counted from 1 in these arrays, and the ids run on across the stream types: video
  // is 1, so the two audio streams are 2 and 3.
  EXPECT_EQ(facts.VideoId[1], "1");
  EXPECT_EQ(facts.AudioId[1], "2");
  EXPECT_EQ(facts.AudioId[2], "3");
  EXPECT_EQ(facts.AudioFormat[1], "AAC");
  EXPECT_EQ(facts.AudioLanguage[1], "Hungarian");
  EXPECT_EQ(facts.AudioLanguage[2], "English");
  // Slots past the last stream stay empty; this source has two audio streams.
  EXPECT_TRUE(facts.AudioLanguage[3].isEmpty());
  EXPECT_EQ(Form().SelectedLengthSeconds, 2);
  // mkv video streams carry no bitrate of their own: the overall one is used.
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+$")).match(Form().SettingsView->PlannedBitrateText()).hasMatch())
      << Form().SettingsView->PlannedBitrateText().toStdString();
  // An empty stream bitrate goes with the word "overall" in the log line below; a source with a
  // bitrate of its own is logged as "original".
  EXPECT_TRUE(Form().SettingsView->SourceStreamBitrate().isEmpty());
  EXPECT_EQ(facts.FrameRate, "5.000");
  // The plan drops trailing zeros of the fact: "5.000" becomes "5", and "29.970" becomes "29.97"
  // for the NTSC source.
  EXPECT_EQ(PlanFromPanel().Options.FrameRate, QStringList({"-r", "5"}));
  EXPECT_EQ(facts.VideoStandard, "");
  EXPECT_EQ(facts.Width, "160");
  EXPECT_EQ(facts.Height, "90");
  // Unlike the audio arrays, the subtitle lists start at index 0. They hold 20 entries whatever
  // the source has, with empty texts after the last stream.
  QStringList langs{"English", "Hungarian", "Hungarian"}, formats{"UTF-8", "UTF-8", "UTF-8"};
  while (langs.size() < 20) langs << QString(), formats << QString();
  EXPECT_EQ(facts.TextLang, langs);
  EXPECT_EQ(facts.TextFormat, formats);
  EXPECT_EQ(ResizeItems(), kSmallWidths);
  EXPECT_TRUE(Control<DropDown>(Form(), "ResizeBox")->isEnabled());

  // The full list in its order, so an added, lost or moved log line fails here. Values stand
  // between percent signs and "%%" is an empty one: two seconds leave hours and minutes empty, not
  // zero.
  const QStringList expected{" File name: %" + Media().TwoLanguages + "%",
                             " File extension: %mkv%",
                             " Video Stream Number: 1",
                             " Audio Stream Number: 2",
                             " Text Stream Number: 3",
                             " -------------- Audio Section --------------",
                             " Audio ID1: %2%",
                             " Audio ID2: %3%",
                             " Audio Codec1: %AAC%",
                             " Audio Codec2: %AAC%",
                             " Audio Language 1: %Hungarian%",
                             " Audio Language 2: %English%",
                             " Selected audio language: %English%",
                             " -------------- Video Section --------------",
                             " Video ID1: %1%",
                             " Video duration: %2 s 0 ms%",
                             " Video hours: %%",
                             " Video minutes: %%",
                             " Video seconds: %2%",
                             " Video bitrate (overall): %" + Form().SettingsView->PlannedBitrateText() + "%",
                             " Video frame rate %5.000%",
                             " Video standard %%",
                             " Video width: %160%",
                             " Video height: %90%",
                             " Text Lang 1: %English%",
                             " Text Format 1: %UTF-8%",
                             " Text Lang 2: %Hungarian%",
                             " Text Format 2: %UTF-8%",
                             " Text Lang 3: %Hungarian%",
                             " Text Format 3: %UTF-8%",
                             " Valid Text Stream: %2%"};
  EXPECT_EQ(ProbeLines(), expected);
  // An analysis saves the log after the close and again at the end.
  EXPECT_EQ(saves->Count(), 2);
  // The file holds each line followed by CR LF, the last one included. Equality also shows that
  // nothing was logged after the final save.
  EXPECT_EQ(app.ReadLogFile(), Form().ActivityLogLines().Lines().join("\r\n") + "\r\n");
  EXPECT_TRUE(app.Ui.Messages.isEmpty());
}

// The streams are English, Hungarian, Hungarian. Choice 0 takes the first one in the panel's
// language, so Hungarian gives "2" and not "2,3", and German gives nothing. Choice 1 ignores the
// language and takes all three; choice 2 takes none.
TEST_F(ProbeTest, SubtitleChoiceFollowsTheGroupAndLanguage) {
  struct Case {
    int choice;
    const char* language;
    const char* tracks;
  } const cases[] = {
      {0, "Hungarian", "2"}, {0, "English", "1"}, {0, "German", ""}, {1, "German", "1,2,3"}, {2, "Hungarian", ""}};
  for (const Case& c : cases) {
    Control<RadioGroup>(Form(), "SubtitleGroup")->SetItemIndex(c.choice);
    Control<DropDown>(Form(), "SubtitleLang")->SetText(QString::fromUtf8(c.language));
    ASSERT_TRUE(Probe(Media().TwoLanguages));
    EXPECT_EQ(PlanFromPanel().Source.SubtitleTracks, c.tracks) << c.choice << " " << c.language;
    // The log may still hold lines of earlier rounds, so the last match is the one of this round.
    EXPECT_EQ(Form().ActivityLogLines().Lines().filter(QRegularExpression("^ Valid Text Stream: ")).last(),
              QStringLiteral(" Valid Text Stream: %") + c.tracks + "%");
  }
}

// The count tells the real number of streams, 12, while id, codec and language are recorded for
// ten. Both must hold: a count cut to ten would hide that streams were left out.
TEST_F(ProbeTest, TwelveAudioStreamsRecordTheFirstTen) {
  ASSERT_TRUE(Probe(Media().TwelveAudio));
  EXPECT_EQ(Facts().AudioStreamCount, 12);
  EXPECT_EQ(Facts().AudioLanguage[10], "English");
  EXPECT_FALSE(Facts().AudioId[10].isEmpty());
  const QStringList lines = ProbeLines();
  EXPECT_TRUE(lines.contains(" Audio Language 10: %English%"));
  // Matches numbers 11 and 12 but not 1 or 10, because a 1 or 2 has to follow the first digit.
  EXPECT_FALSE(lines.filter(QRegularExpression(QStringLiteral("^ Audio (ID|Codec|Language )1[12]"))).size());

  Control<QCheckBox>(Form(), "KeepAllAudioBox")->setChecked(false);
  Control<DropDown>(Form(), "AudioLang")->SetText(QStringLiteral("English"));
  // The pattern has ten places, one per recorded stream. All twelve are English, yet streams 11
  // and 12 get no digit.
  EXPECT_EQ(PlanFromPanel().EncodeLog.filter(QRegularExpression(QStringLiteral("^ AL array"))),
            QStringList{" AL array: %1111111111%"});
}

// Language and format stop at 20 entries, but keeping every subtitle works from the stream count,
// so tracks 21 to 25 are still in the choice.
TEST_F(ProbeTest, TwentyFiveSubtitlesListTwenty) {
  Control<RadioGroup>(Form(), "SubtitleGroup")->SetItemIndex(1);
  ASSERT_TRUE(Probe(Media().TwentyFiveSubtitles));
  EXPECT_EQ(Facts().TextStreamCount, 25);
  EXPECT_EQ(Facts().TextLang, QStringList(20, QStringLiteral("French")));
  EXPECT_EQ(Facts().TextFormat.size(), 20);
  const QStringList lines = ProbeLines();
  EXPECT_TRUE(lines.contains(" Text Lang 20: %French%"));
  EXPECT_TRUE(lines.filter(" Text Lang 21").isEmpty());
  QStringList all;
  for (int n = 1; n <= 25; ++n) all << QString::number(n);
  EXPECT_EQ(lines.last(), " Valid Text Stream: %" + all.join(",") + "%");
}

// A source without a video width: message and error line with the reason,
// log saved at the rejection, after the close and at the end; no width choice.
TEST(ProbeRejection, SourcesWithoutPicture) {
  const struct {
    QString path;
    QString reason;
  } cases[] = {
      {Media().AudioOnly, "no video track"},
      {Media().NotAVideo, "not a video the media library can read"},
      {Media().Missing, "the file cannot be opened"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path.toStdString());
    // One program per source: the expected messages, the three saves and the position of the error
    // line all assume a log with no earlier analysis in it.
    TestApp fresh;
    ASSERT_TRUE(fresh.Start());
    LogSaves freshSaves(fresh.Dir());
    ASSERT_FALSE(c.path.isEmpty());
    fresh.Form().AnalyseFile(c.path);
    ASSERT_TRUE(fresh.WaitForAnalysis());
    // Facts are stored even for a path where no file exists, so code that reads them must expect a
    // stream count of 0 and empty texts.
    ASSERT_TRUE(fresh.Form().SelectedFacts.has_value());
    const MediaFacts& facts = *fresh.Form().SelectedFacts;
    EXPECT_EQ(fresh.Ui.Messages, QStringList{"Error: " + c.reason + "."});
    EXPECT_EQ(freshSaves.Count(), 3);
    EXPECT_FALSE(Control<DropDown>(fresh.Form(), "ResizeBox")->isEnabled());
    EXPECT_EQ(facts.VideoStreamCount, 0);
    EXPECT_TRUE(facts.Width.isEmpty());
    // The error line follows the subtitle line; the output decisions come after.
    const QStringList lines = fresh.Form().ActivityLogLines().Lines();
    // The whole entry has to match, so ".*" covers whatever stands before the error. The reason is
    // escaped to be taken as plain text.
    const qsizetype error = lines.indexOf(QRegularExpression(".*: ERROR - " + QRegularExpression::escape(c.reason) + "\\."));
    // Stops at -1, the value for no match, and at 0, because the line before the error is read
    // next.
    ASSERT_GT(error, 0);
    EXPECT_FALSE(lines.at(error).startsWith(" "));
    EXPECT_EQ(lines.at(error - 1), " Valid Text Stream: %%");
    // A rejection does not end the analysis: the output decisions are still made and logged.
    EXPECT_EQ(lines.at(error + 1), " Output format: %mkv%");
    EXPECT_TRUE(fresh.ReadLogFile().endsWith(lines.last() + "\r\n"));
  }
}

// The missing picture is reported, but the audio facts and the length are filled in all the same.
TEST_F(ProbeTest, AudioOnlyFileStillReportsItsAudio) {
  ASSERT_TRUE(Probe(Media().AudioOnly));
  EXPECT_EQ(Facts().FileExtension, "m4a");
  EXPECT_EQ(Facts().AudioStreamCount, 1);
  EXPECT_EQ(Facts().AudioFormat[1], "AAC");
  EXPECT_EQ(Form().SelectedLengthSeconds, 1);  // from the container's duration
}

TEST_F(ProbeTest, NtscDvdClip) {
  ASSERT_TRUE(Probe(Media().Ntsc));
  EXPECT_EQ(Facts().FrameRate, "29.970");
  EXPECT_EQ(PlanFromPanel().Options.FrameRate, QStringList({"-r", "29.97"}));
  EXPECT_EQ(Facts().VideoStandard, "NTSC");
  EXPECT_EQ(Facts().Width, "720");
  EXPECT_EQ(Facts().Height, "480");
  EXPECT_EQ(Facts().AudioFormat[1], "AC-3");
  // Its video stream has a bitrate of its own.
  EXPECT_FALSE(Form().SettingsView->SourceStreamBitrate().isEmpty());
  // With a bitrate of its own in the stream, the source figure and the planned one agree, and the
  // log calls it "original".
  EXPECT_EQ(Form().SettingsView->SourceStreamBitrate(), Form().SettingsView->PlannedBitrateText());
  EXPECT_TRUE(ProbeLines().contains(" Video bitrate (original): %" + Form().SettingsView->PlannedBitrateText() + "%"));
  EXPECT_TRUE(ProbeLines().contains(" Video standard %NTSC%"));
  EXPECT_TRUE(ProbeLines().contains(" Video frame rate %29.970%"));
  // A width equal to the source's is offered: at 720 pixels "720 px" is in the list and 1280 is
  // not.
  EXPECT_EQ(ResizeItems(), (QStringList{"Original", "240 px", "320 px", "640 px", "720 px"}));
}

// MediaInfo writes a video bitrate under 10 kb/s in b/s ("4 016 b/s"): it
// still caps the run, where an unknown bitrate would leave the table's 800.
TEST_F(ProbeTest, BitrateInBitsPerSecondCapsTheRun) {
  Control<QCheckBox>(Form(), "AutoBitrateBox")->setChecked(true);
  ASSERT_TRUE(Probe(Media().StillPicture));
  // Secures the premise: if the library gave this source's bitrate in another unit, the checks
  // below would no longer test the conversion.
  ASSERT_TRUE(Facts().BitrateText.endsWith(" b/s")) << Facts().BitrateText.toStdString();
  // Expressed in kb/s, a value under 10 has one digit before the point: "4 016 b/s" is 4.016.
  EXPECT_TRUE(
      QRegularExpression(QStringLiteral("^[1-9]\\.\\d+$")).match(Form().SettingsView->SourceStreamBitrate()).hasMatch())
      << Form().SettingsView->SourceStreamBitrate().toStdString();
  EXPECT_TRUE(ProbeLines().contains(" Video bitrate (original): %" + Form().SettingsView->SourceStreamBitrate() + "%"));
  const JobPlan plan = PlanFromPanel();
  // The cap lowers the table's 800 to 700; it does not follow the source down to its few kb/s.
  EXPECT_EQ(plan.Options.VideoBitrate, QStringList({"-b", "700"}));
  EXPECT_TRUE(plan.EncodeLog.contains(" Video bitrate: the auto bitrate is higher than the original."));
}

TEST_F(ProbeTest, OneHourClipGivesItsFullLength) {
  ASSERT_TRUE(Probe(Media().OneHour));
  // 1 h 2 min 5 s is 3600 + 120 + 5 = 3725 seconds. The log shows the same length split into 1, 2
  // and 5.
  EXPECT_EQ(Form().SelectedLengthSeconds, 3725);
  const QStringList lines = ProbeLines();
  EXPECT_TRUE(lines.contains(" Video hours: %1%"));
  EXPECT_TRUE(lines.contains(" Video minutes: %2%"));
  EXPECT_TRUE(lines.contains(" Video seconds: %5%"));
  EXPECT_EQ(ResizeItems(), kSmallWidths);
  // No cut is stored for this file, so the window runs from zero to the full length.
  EXPECT_EQ(CutWindowFor(Media().OneHour), "00:00:00-01:02:05");
}

TEST_F(ProbeTest, MenuIdsAreReducedToTheirInnerPart) {
  ASSERT_TRUE(Probe(Media().TransportStream));
  // MediaInfo writes such an id as a decimal number with the hexadecimal one in brackets, like "1
  // (0x1)"; the part inside the brackets is kept.
  EXPECT_EQ(Facts().AudioMenuId[1], "0x1");
  EXPECT_TRUE(ProbeLines().contains(" Audio Menu ID1: %0x1%"));
  EXPECT_TRUE(ProbeLines().contains(" Video Menu ID1: %0x1%"));
}

// The content is that of TwoLanguages, so the language and the width show that the file was really
// opened under this name, not just logged.
TEST_F(ProbeTest, PathWithAccentsAndBlanks) {
  ASSERT_TRUE(Probe(Media().NonAsciiName));
  EXPECT_EQ(ProbeLines().first(), " File name: %" + Media().NonAsciiName + "%");
  EXPECT_EQ(Facts().AudioLanguage[1], "Hungarian");
  EXPECT_EQ(Facts().Width, "160");
}

TEST_F(ProbeTest, WidthChosenByTheUserIsKept) {
  Form().FillResizeChoices(1920);
  EXPECT_EQ(ResizeItems(), (QStringList{"Original", "240 px", "320 px", "640 px", "720 px", "1280 px", "1920 px"}));
  // Counted from 0, entry 4 of the seven is "720 px".
  Control<DropDown>(Form(), "ResizeBox")->SetItemIndex(4);
  // With this flag set, the analysis of a source 160 pixels wide leaves both the list and the
  // choice alone. Without it the list would shrink to "Original", as it does in the other tests.
  Form().WidthChosen = true;
  ASSERT_TRUE(Probe(Media().TwoLanguages));
  EXPECT_EQ(ResizeItems().size(), 7);
  EXPECT_EQ(Control<DropDown>(Form(), "ResizeBox")->currentText(), "720 px");
}

// The order matters: the NTSC source fills the video standard and the stream bitrate, which the
// second source lacks. The other way round, a value left behind would be overwritten and go
// unseen.
TEST_F(ProbeTest, FieldsOfAnEarlierSourceDoNotSurvive) {
  ASSERT_TRUE(Probe(Media().Ntsc));
  const QString ntscBitrate = Form().SettingsView->PlannedBitrateText();
  ASSERT_TRUE(Probe(Media().TwoLanguages));
  EXPECT_EQ(Form().SelectedFile, Media().TwoLanguages);
  EXPECT_TRUE(Form().SettingsView->SourceStreamBitrate().isEmpty());
  EXPECT_NE(Form().SettingsView->PlannedBitrateText(), ntscBitrate);
  EXPECT_EQ(Facts().VideoStandard, "");
  EXPECT_EQ(Facts().AudioFormat[1], "AAC");
  EXPECT_EQ(Facts().VideoId[1], "1");
  EXPECT_EQ(ResizeItems(), kSmallWidths);
}

// The cut window shows the file's own range, or the whole file from
// "00:00:00": a start typed earlier does not survive, and showing the range
// leaves it with the file.
TEST_F(ProbeTest, CutRangeReachesTheCutWindow) {
  // Ranges are in seconds, so CutRange{1, 2} shows as 00:00:01-00:00:02. The last row types a
  // start but stores no range, and the window must show the whole two seconds.
  struct Case {
    const char* typedStart;
    std::optional<CutRange> range;
    const char* shown;
  } const cases[] = {
      {"", std::nullopt, "00:00:00-00:00:02"},
      {"", CutRange{1, 2}, "00:00:01-00:00:02"},
      {"", CutRange{0, 1}, "00:00:00-00:00:01"},
      {"00:00:01", std::nullopt, "00:00:00-00:00:02"},
  };
  // Listed before the loop so that there is an item for StoreCutRange to put the range on.
  Form().AddVideoFile(Media().TwoLanguages);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    app.Cut().StartEdit->SetText(*c.typedStart ? QString::fromLatin1(c.typedStart) : TimeEdit::EmptyText());
    Form().StoreCutRange(Media().TwoLanguages, c.range);
    EXPECT_EQ(CutWindowFor(Media().TwoLanguages), c.shown);
    // A cut does not shorten the selected length: it stays at 2 even where the range covers one
    // second.
    EXPECT_EQ(Form().SelectedLengthSeconds, 2);
    EXPECT_EQ(Form().VideoAt(0).Settings.Cut, c.range);
  }
}

// When log.txt cannot be written the analysis stops at that save.
TEST_F(ProbeTest, FailedLogSaveStopsTheProbe) {
  // A folder with the log's name stands in the way, so the log cannot be opened for writing.
  ASSERT_TRUE(QDir().mkpath(app.Dir() + "log.txt"));
  // Still true, because the facts are stored before the save that fails.
  ASSERT_TRUE(Probe(Media().TwoLanguages));
  EXPECT_EQ(app.Ui.Errors.size(), 1);  // the save after the close; the last one is never tried
  // The output decisions come after the failed save, so none of them is logged.
  EXPECT_TRUE(Form().ActivityLogLines().Lines().filter(" Output format: ").isEmpty());

  // Cleared so that the next count covers the second analysis alone.
  app.Ui.Errors.clear();
  ASSERT_TRUE(Probe(Media().AudioOnly));
  EXPECT_EQ(app.Ui.Messages.size(), 1);
  EXPECT_EQ(app.Ui.Errors.size(), 1);  // the save of the rejection
  // Stopped at that save: the width box is not disabled.
  EXPECT_TRUE(Control<DropDown>(Form(), "ResizeBox")->isEnabled());
}

// The audio selection of a job: log lines, the keep-all fallback and ListUsed.
TEST_F(ProbeTest, AudioSelectionOfAJob) {
  // The streams are Hungarian, then English. English keeps track 2. French matches neither, so all
  // are kept after all: both patterns are logged and the plan reports the fallback. With the box
  // ticked, the language is not tried and nothing counts as forced. ListUsed silences the log
  // lines but not the fallback.
  struct Case {
    const char* language;
    bool keepAllTicked;
    bool listUsed;
    const char* tracks;
    QStringList lines;
    bool keepAllForced;
  } const cases[] = {
      {"English", false, false, "2", {" AL array: %0100000000%"}, false},
      {"French", false, false, "1,2", {" AL array: %0000000000%", " AL array (keep all): %1100000000%"}, true},
      {"French", true, false, "1,2", {" AL array (keep all): %1100000000%"}, false},
      {"French", false, true, "1,2", {}, true},
  };
  // One analysis serves all rows, since language and box matter only when the job is planned.
  ASSERT_TRUE(Probe(Media().TwoLanguages));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    Control<QCheckBox>(Form(), "KeepAllAudioBox")->setChecked(c.keepAllTicked);
    Control<DropDown>(Form(), "AudioLang")->SetText(QString::fromLatin1(c.language));
    PlanContext context = Form().CurrentPlanContext();
    context.ListUsed = c.listUsed;
    const JobPlan plan = PlanFromPanel(context);
    EXPECT_EQ(plan.Options.AudioStreams, c.tracks);
    EXPECT_EQ(plan.EncodeLog.filter(QRegularExpression(QStringLiteral("^ AL array"))), c.lines);
    EXPECT_EQ(plan.KeepAllAudioForced, c.keepAllForced);
  }

  // A job that kept no stream ticks the box on the panel. The source is too
  // short for a sample, which is refused only after the planning.
  Control<QCheckBox>(Form(), "KeepAllAudioBox")->setChecked(false);
  // Neither stream is French, so planning has to fall back to keeping all.
  Control<DropDown>(Form(), "AudioLang")->SetText(QStringLiteral("French"));
  // The last Probe copied the panel before the loop changed it, so the settings are brought up to
  // date.
  Form().Settings = Form().SettingsView->Read();
  const QByteArray ini = app.ReadIni().toUtf8();
  Form().MakeSampleBtnClick();
  EXPECT_TRUE(Control<QCheckBox>(Form(), "KeepAllAudioBox")->isChecked());
  // The person's setting from now on, until they clear the box.
  EXPECT_TRUE(Form().Settings.KeepAllAudio);
  // Compares the whole file with its text from before the click, so this one key may change and no
  // other.
  EXPECT_EQ(app.ReadIni().toUtf8(), QByteArray(ini).replace("KeepAllAudio=0", "KeepAllAudio=1"));
  EXPECT_EQ(app.Ui.Messages,
            QStringList{"The minimum time of movie to make a sample is 182 seconds! Please choose another one."});
}

}  // namespace
