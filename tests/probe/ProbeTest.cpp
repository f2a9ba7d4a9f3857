#include <gtest/gtest.h>

#include <QDir>
#include <QRegularExpression>
#include <memory>

#include "app/widgets/TimeEdit.h"
#include "tests/common/TestApp.h"
#include "tests/probe/LogSaves.h"
#include "tests/probe/ProbeMedia.h"

namespace {

class ProbeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(app.Start());
    Form().AudioLang->SetText(QStringLiteral("English"));
    Form().SubtitleLang->SetText(QStringLiteral("Hungarian"));
    Form().SubtitleGroup->SetItemIndex(0);
    saves = std::make_unique<LogSaves>(app.Dir());
  }

  TForm1& Form() { return app.Form(); }
  // What the last analysis read from its source.
  const MediaFacts& Facts() { return *Form().SelectedFacts; }

  // Analyses the file as a click on its line does. False when the source
  // could not be made.
  bool Probe(const QString& path) {
    if (path.isEmpty()) return false;
    Form().AnalyseFile(path);
    return Form().SelectedFacts.has_value();
  }

  // The job a conversion of the last analysed file with the panel's settings gets.
  JobPlan PlanFromPanel(const PlanContext& context) {
    return PlanJob(Form().SelectedFile, Facts(), Form().ReadPanel(), RunKind::Full, context);
  }
  JobPlan PlanFromPanel() { return PlanFromPanel(Form().CurrentPlanContext()); }

  // The cut window as a double-click on the file's line shows it: "start-stop".
  QString CutWindowFor(const QString& path) {
    Form().AddVideoFile(path);
    const int row = Form().IndexOfVideoFile(path);
    {
      const QSignalBlocker block(Form().lbVideoFiles);
      Form().lbVideoFiles->clearSelection();
      Form().lbVideoFiles->item(row)->setSelected(true);
    }
    QString shown;
    app.Ui.OnModal = [&](QWidget*) { shown = app.Cut().StartEdit->Text() + "-" + app.Cut().StopEdit->Text(); };
    Form().lbVideoFilesDblClick();
    app.Ui.OnModal = nullptr;
    return shown;
  }

  // The probe's own lines: after the start-up banner, up to the output
  // decisions that follow every probe.
  QStringList ProbeLines() {
    QStringList lines = Form().ActivityLogLines().Lines().mid(7);
    const qsizetype output = lines.indexOf(QRegularExpression(QStringLiteral(" Output format: .*")));
    return output < 0 ? lines : lines.mid(0, output);
  }

  QStringList ResizeItems() {
    QStringList items;
    for (int i = 0; i < Form().ResizeBox->count(); ++i) items << Form().ResizeBox->itemText(i);
    return items;
  }

  TestApp app;
  std::unique_ptr<LogSaves> saves;
};

const QStringList kSmallWidths{QStringLiteral("Original")};

TEST_F(ProbeTest, TwoLanguagesWithThreeSubtitles) {
  ASSERT_TRUE(Probe(Media().TwoLanguages));
  const JobState& job = Job();
  EXPECT_EQ(job.FileExtension, "mkv");
  EXPECT_EQ(job.VideoStreamCount, 1);
  EXPECT_EQ(job.AudioStreamCount, 2);
  EXPECT_EQ(job.TextStreamCount, 3);
  EXPECT_EQ(job.VideoId[1], "1");
  EXPECT_EQ(job.AudioId[1], "2");
  EXPECT_EQ(job.AudioId[2], "3");
  EXPECT_EQ(job.AudioFormat[1], "AAC");
  EXPECT_EQ(job.AudioLanguage[1], "Hungarian");
  EXPECT_EQ(job.AudioLanguage[2], "English");
  EXPECT_TRUE(job.AudioLanguage[3].isEmpty());
  EXPECT_EQ(job.VideoLength, "00:00:02");
  EXPECT_EQ(job.GlobalStartTime, "00:00:00");
  EXPECT_EQ(job.StartBaseline, "00:00:00");
  EXPECT_EQ(app.Cut().StopEdit->Text(), "00:00:02");
  // mkv video streams carry no bitrate of their own: the overall one is used.
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+$")).match(job.VideoBitrateArg).hasMatch())
      << job.VideoBitrateArg.toStdString();
  EXPECT_TRUE(job.StreamBitrate.isEmpty());
  EXPECT_EQ(job.FrameRate, "5.000");
  EXPECT_EQ(job.FrameRateArg, "-r 5");
  EXPECT_EQ(job.VideoStandard, "");
  EXPECT_EQ(job.SourceWidth, "160");
  EXPECT_EQ(job.SourceHeight, "90");
  EXPECT_EQ(job.SubtitleTrackArg, "2");
  EXPECT_EQ(job.JobCancelled, 0);
  QStringList langs{"English", "Hungarian", "Hungarian"}, formats{"UTF-8", "UTF-8", "UTF-8"};
  while (langs.size() < 20) langs << QString(), formats << QString();
  EXPECT_EQ(Form().TextLang, langs);
  EXPECT_EQ(Form().TextFormat, formats);
  EXPECT_EQ(ResizeItems(), kSmallWidths);
  EXPECT_TRUE(Form().ResizeBox->isEnabled());

  const QStringList expected{" File name: %" + job.CurrentFile + "%",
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
                             " Video bitrate (overall): %" + job.VideoBitrateArg + "%",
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
  EXPECT_EQ(app.ReadLogFile(), Form().ActivityLogLines().Lines().join("\r\n") + "\r\n");
  EXPECT_TRUE(app.Ui.Messages.isEmpty());
}

TEST_F(ProbeTest, SubtitleChoiceFollowsTheGroupAndLanguage) {
  struct Case {
    int choice;
    const char* language;
    const char* tracks;
  } const cases[] = {
      {0, "Hungarian", "2"}, {0, "English", "1"}, {0, "German", ""}, {1, "German", "1,2,3"}, {2, "Hungarian", ""}};
  for (const Case& c : cases) {
    Form().SubtitleGroup->SetItemIndex(c.choice);
    Form().SubtitleLang->SetText(QString::fromUtf8(c.language));
    ASSERT_TRUE(Probe(Media().TwoLanguages));
    EXPECT_EQ(Job().SubtitleTrackArg, c.tracks) << c.choice << " " << c.language;
    EXPECT_EQ(Form().ActivityLogLines().Lines().filter(QRegularExpression("^ Valid Text Stream: ")).last(),
              QStringLiteral(" Valid Text Stream: %") + c.tracks + "%");
  }
}

TEST_F(ProbeTest, TwelveAudioStreamsRecordTheFirstTen) {
  ASSERT_TRUE(Probe(Media().TwelveAudio));
  EXPECT_EQ(Job().AudioStreamCount, 12);
  EXPECT_EQ(Job().AudioLanguage[10], "English");
  EXPECT_FALSE(Job().AudioId[10].isEmpty());
  const QStringList lines = ProbeLines();
  EXPECT_TRUE(lines.contains(" Audio Language 10: %English%"));
  EXPECT_FALSE(lines.filter(QRegularExpression(QStringLiteral("^ Audio (ID|Codec|Language )1[12]"))).size());

  Form().KeepAllAudioBox->setChecked(false);
  Form().AudioLang->SetText(QStringLiteral("English"));
  Form().SelectAudioTracks();
  EXPECT_EQ(Job().AudioKeepPattern, "1111111111");
  EXPECT_EQ(Form().ActivityLogLines().Lines().last(), " AL array: %1111111111%");
}

TEST_F(ProbeTest, TwentyFiveSubtitlesListTwenty) {
  Form().SubtitleGroup->SetItemIndex(1);
  ASSERT_TRUE(Probe(Media().TwentyFiveSubtitles));
  EXPECT_EQ(Job().TextStreamCount, 25);
  EXPECT_EQ(Form().TextLang, QStringList(20, QStringLiteral("French")));
  EXPECT_EQ(Form().TextFormat.size(), 20);
  const QStringList lines = ProbeLines();
  EXPECT_TRUE(lines.contains(" Text Lang 20: %French%"));
  EXPECT_TRUE(lines.filter(" Text Lang 21").isEmpty());
  QStringList all;
  for (int n = 1; n <= 25; ++n) all << QString::number(n);
  EXPECT_EQ(Job().SubtitleTrackArg, all.join(","));
}

// A source without a video width: message, error line, log saved at the
// rejection, after the close and at the end; no width choice, job cancelled.
TEST(ProbeRejection, SourcesWithoutPicture) {
  for (const QString& path : {Media().AudioOnly, Media().Missing}) {
    SCOPED_TRACE(path.toStdString());
    TestApp fresh;
    ASSERT_TRUE(fresh.Start());
    fresh.Form().Job.AnalyseOnly = 1;
    LogSaves freshSaves(fresh.Dir());
    ASSERT_FALSE(path.isEmpty());
    fresh.Form().Job.CurrentFile = path;
    fresh.Form().ProbeCurrentFile();
    const JobState& job = fresh.Form().Job;
    EXPECT_EQ(fresh.Ui.Messages, QStringList{"Error: the extension is not supported."});
    EXPECT_EQ(freshSaves.Count(), 3);
    EXPECT_EQ(job.JobCancelled, 1);
    EXPECT_FALSE(fresh.Form().ResizeBox->isEnabled());
    EXPECT_EQ(job.VideoStreamCount, 0);
    EXPECT_TRUE(job.SourceWidth.isEmpty());
    // The error line follows the subtitle line; the output decisions come after.
    const QStringList lines = fresh.Form().ActivityLogLines().Lines();
    const qsizetype error = lines.indexOf(QRegularExpression(".*: ERROR - the extension is not supported\\."));
    ASSERT_GT(error, 0);
    EXPECT_FALSE(lines.at(error).startsWith(" "));
    EXPECT_EQ(lines.at(error - 1), " Valid Text Stream: %%");
    EXPECT_EQ(lines.at(error + 1), " Output format: %mkv%");
    EXPECT_TRUE(fresh.ReadLogFile().endsWith(lines.last() + "\r\n"));
  }
}

TEST_F(ProbeTest, AudioOnlyFileStillReportsItsAudio) {
  ASSERT_TRUE(Probe(Media().AudioOnly));
  EXPECT_EQ(Job().FileExtension, "m4a");
  EXPECT_EQ(Job().AudioStreamCount, 1);
  EXPECT_EQ(Job().AudioFormat[1], "AAC");
  EXPECT_EQ(Job().VideoLength, "00:00:01");  // from the container's duration
}

TEST_F(ProbeTest, NtscDvdClip) {
  ASSERT_TRUE(Probe(Media().Ntsc));
  EXPECT_EQ(Job().FrameRate, "29.970");
  EXPECT_EQ(Job().FrameRateArg, "-r 29.97");
  EXPECT_EQ(Job().VideoStandard, "NTSC");
  EXPECT_EQ(Job().SourceWidth, "720");
  EXPECT_EQ(Job().SourceHeight, "480");
  EXPECT_EQ(Job().AudioFormat[1], "AC-3");
  // Its video stream has a bitrate of its own.
  EXPECT_FALSE(Job().StreamBitrate.isEmpty());
  EXPECT_EQ(Job().StreamBitrate, Job().VideoBitrateArg);
  EXPECT_TRUE(ProbeLines().contains(" Video bitrate (original): %" + Job().VideoBitrateArg + "%"));
  EXPECT_TRUE(ProbeLines().contains(" Video standard %NTSC%"));
  EXPECT_TRUE(ProbeLines().contains(" Video frame rate %29.970%"));
  EXPECT_EQ(ResizeItems(), (QStringList{"Original", "240 px", "320 px", "640 px", "720 px"}));
}

TEST_F(ProbeTest, OneHourClipGivesItsFullLength) {
  ASSERT_TRUE(Probe(Media().OneHour));
  EXPECT_EQ(Job().VideoLength, "01:02:05");
  EXPECT_EQ(app.Cut().StopEdit->Text(), "01:02:05");
  const QStringList lines = ProbeLines();
  EXPECT_TRUE(lines.contains(" Video hours: %1%"));
  EXPECT_TRUE(lines.contains(" Video minutes: %2%"));
  EXPECT_TRUE(lines.contains(" Video seconds: %5%"));
  EXPECT_EQ(ResizeItems(), kSmallWidths);
}

TEST_F(ProbeTest, MenuIdsAreReducedToTheirInnerPart) {
  ASSERT_TRUE(Probe(Media().TransportStream));
  EXPECT_EQ(Job().AudioMenuId[1], "0x1");
  EXPECT_EQ(Job().VideoMenuId[1], "0x1");
  EXPECT_TRUE(ProbeLines().contains(" Audio Menu ID1: %0x1%"));
  EXPECT_TRUE(ProbeLines().contains(" Video Menu ID1: %0x1%"));
}

TEST_F(ProbeTest, PathWithAccentsAndBlanks) {
  ASSERT_TRUE(Probe(Media().NonAsciiName));
  EXPECT_EQ(ProbeLines().first(), " File name: %" + Media().NonAsciiName + "%");
  EXPECT_EQ(Job().AudioLanguage[1], "Hungarian");
  EXPECT_EQ(Job().SourceWidth, "160");
}

TEST_F(ProbeTest, WidthChosenByTheUserIsKept) {
  Form().FillResizeChoices(1920);
  EXPECT_EQ(ResizeItems(), (QStringList{"Original", "240 px", "320 px", "640 px", "720 px", "1280 px", "1920 px"}));
  Form().ResizeBox->SetItemIndex(4);
  Job().ResizeChanged = 1;
  ASSERT_TRUE(Probe(Media().TwoLanguages));
  EXPECT_EQ(ResizeItems().size(), 7);
  EXPECT_EQ(Form().ResizeBox->currentText(), "720 px");
}

TEST_F(ProbeTest, FieldsOfAnEarlierSourceDoNotSurvive) {
  ASSERT_TRUE(Probe(Media().Ntsc));
  ASSERT_TRUE(Probe(Media().TwoLanguages));
  EXPECT_TRUE(Job().StreamBitrate.isEmpty());
  EXPECT_EQ(Job().VideoStandard, "");
  EXPECT_EQ(Job().AudioFormat[1], "AAC");
  EXPECT_EQ(Job().VideoId[1], "1");
}

// The cut window after the probe: the full length, unless a range was chosen
// for this file, which then replaces it once.
TEST_F(ProbeTest, CutRangeReachesTheCutWindow) {
  struct Case {
    const char* typedStart;
    const char* rangeStart;
    const char* rangeStop;
    const char* baseline;
    const char* start;
    const char* stop;
  } const cases[] = {
      {"", "", "", "00:00:00", "  :  :  ", "00:00:02"},
      {"", "00:00:01", "00:00:02", "00:00:00", "00:00:01", "00:00:02"},
      {"", "", "00:00:01", "00:00:00", "00:00:00", "00:00:01"},
      {"", "00:00:01", "", "00:00:00", "  :  :  ", "00:00:02"},
      {"00:00:01", "", "", "00:00:01", "00:00:01", "00:00:02"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.rangeStart) + "-" + c.rangeStop);
    app.Cut().StartEdit->SetText(*c.typedStart ? QString::fromLatin1(c.typedStart) : TimeEdit::EmptyText());
    Job().CutRangeStart = c.rangeStart;
    Job().CutRangeStop = c.rangeStop;
    ASSERT_TRUE(Probe(Media().TwoLanguages));
    EXPECT_EQ(Job().StartBaseline, c.baseline);
    EXPECT_EQ(app.Cut().StartEdit->Text(), c.start);
    EXPECT_EQ(app.Cut().StopEdit->Text(), c.stop);
    EXPECT_EQ(Job().VideoLength, "00:00:02");
    EXPECT_TRUE(Job().CutRangeStart.isEmpty());
    EXPECT_TRUE(Job().CutRangeStop.isEmpty());
  }
}

// When log.txt cannot be written the probe stops at that save.
TEST_F(ProbeTest, FailedLogSaveStopsTheProbe) {
  ASSERT_TRUE(QDir().mkpath(app.Dir() + "log.txt"));
  ASSERT_TRUE(Probe(Media().TwoLanguages));
  EXPECT_EQ(app.Ui.Errors.size(), 1);  // the save after the close; the last one is never tried

  app.Ui.Errors.clear();
  ASSERT_TRUE(Probe(Media().AudioOnly));
  EXPECT_EQ(app.Ui.Messages.size(), 1);
  EXPECT_EQ(app.Ui.Errors.size(), 1);  // the save of the rejection
  EXPECT_EQ(Job().JobCancelled, 0);
  EXPECT_TRUE(Form().ResizeBox->isEnabled());
}

// The window's selection: log lines, the keep-all fallback and ListUsed.
TEST_F(ProbeTest, SelectAudioTracks) {
  struct Case {
    const char* language;
    bool keepAllTicked;
    Flag listUsed;
    const char* pattern;
    QStringList lines;
    bool boxAfter;
  } const cases[] = {
      {"English", false, 0, "0100000000", {" AL array: %0100000000%"}, false},
      {"French", false, 0, "1100000000", {" AL array: %0000000000%", " AL array (keep all): %1100000000%"}, true},
      {"French", true, 0, "1100000000", {" AL array (keep all): %1100000000%"}, true},
      {"French", false, 1, "1100000000", {}, true},
  };
  ASSERT_TRUE(Probe(Media().TwoLanguages));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    Form().KeepAllAudioBox->setChecked(c.keepAllTicked);
    Form().AudioLang->SetText(QString::fromLatin1(c.language));
    Job().ListUsed = c.listUsed;
    const int before = Form().ActivityLogLines().Lines().size();
    Form().SelectAudioTracks();
    EXPECT_EQ(Job().AudioKeepPattern, c.pattern);
    EXPECT_EQ(Job().AudioKeep[1], c.pattern[0] == '1');
    EXPECT_EQ(Job().AudioKeep[2], c.pattern[1] == '1');
    EXPECT_EQ(Form().ActivityLogLines().Lines().mid(before), c.lines);
    EXPECT_EQ(Form().KeepAllAudioBox->isChecked(), c.boxAfter);
  }
}

}  // namespace
