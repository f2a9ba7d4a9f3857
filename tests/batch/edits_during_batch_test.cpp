// What a person does while a batch runs: an edit reaches every file still
// waiting and holds all its effects; closing the window is a Stop; the
// program's own change of "Keep every audio" is stored.

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

#include "app/MainWindow.h"
#include "encode/BatchRunner.h"
#include "queue/QueueFile.h"
#include "tests/common/FakeEncoder.h"
#include "tests/common/QueuedFiles.h"
#include "tests/common/TestApp.h"
#include "tests/common/TestMedia.h"
#include "tests/common/SettingsTestSupport.h"
#include "tests/common/Controls.h"

using namespace SettingsTest;

namespace {

// The value after "-f" in an encoder run's arguments.
QString ContainerOf(const QStringList& run) {
  // An absent "-f" gives -1, and one at the very end has nothing after it; both come back as an
  // empty string, which fails the comparison with "mkv" or "mp4" instead of reading past the list.
  const int at = static_cast<int>(run.indexOf(QStringLiteral("-f")));
  return at >= 0 && at + 1 < run.size() ? run.at(at + 1) : QString();
}

class EditsDuringBatch : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(media.isValid()); }
  // EXPECT and not ASSERT, which needs a function returning void; the path is returned even when
  // the clip could not be made.
  QString Clip(const char* name, int seconds = 2) {
    const QString path = media.path() + QLatin1Char('/') + QLatin1String(name);
    EXPECT_TRUE(MakeClip(path, seconds, 160, 90));
    return path;
  }
  // Starts with qv.ini changed so and the files listed; the fake encoder
  // takes encoderMs for each run.
  void Start(const QStringList& ini, const QStringList& files, int encoderMs) {
    // The settings file and the encoder are put in place first, so that both are there when the
    // program starts.
    app.WriteIni(DefaultIniWith(ini));
    app.InstallFakeEncoder(0, encoderMs);
    ASSERT_TRUE(app.Start());
    for (const QString& file : files) ASSERT_TRUE(app.Form().AddVideoFile(file));
    app.Form().RefreshFileList();
  }
  // Runs act once, from the event loop, when the encoder starts its nth run.
  void AtRun(int n, std::function<void()> act) {
    // The handler copies its captures and outlives this call, so the count sits behind a shared
    // pointer. Each AtRun counts for itself: with AtRun(1) and AtRun(2) in one test, both see
    // every start and each acts at its own number.
    auto started = std::make_shared<int>(0);
    QObject::connect(&app.Form().Runner(), &BatchRunner::EncoderStarted, &app.Form(), [=] {
      // Queued, act waits for the event loop instead of running inside the runner's signal, just
      // as a person's click would.
      if (++*started == n) QMetaObject::invokeMethod(&app.Form(), act, Qt::QueuedConnection);
    });
  }
  QList<QStringList> Runs() const { return FakeEncoderRuns(app.EncoderDir()); }

  // Members are destroyed in reverse order, so the window is gone before the folder that holds its
  // clips.
  QTemporaryDir media;
  TestApp app;
};

TEST_F(EditsDuringBatch, AContainerChosenDuringTheFirstFileReachesTheFilesWaiting) {
  // Each run lasts 1500 ms, so the click queued at the first start lands while a.mkv still
  // converts and the other two wait.
  Start({"Format=mkv", "KeepAllAudio=1"}, {Clip("a.mkv"), Clip("b.mp4"), Clip("c.mkv")}, 1500);
  AtRun(1, [this] { ClickItem(Control<RadioGroup>(app.Form(), "FormatGroupBox"), 1); });
  app.Form().ConvertBtnClick();
  ASSERT_TRUE(app.WaitForBatch());

  const QList<QStringList> runs = Runs();
  ASSERT_EQ(runs.size(), 3);
  EXPECT_EQ(ContainerOf(runs.at(0)), QStringLiteral("mkv"));  // it started with MKV
  EXPECT_EQ(ContainerOf(runs.at(1)), QStringLiteral("mp4"));
  // The source is an MKV file, so "mp4" here can come only from the edit and not from the source's
  // own extension.
  EXPECT_EQ(ContainerOf(runs.at(2)), QStringLiteral("mp4"));
  EXPECT_EQ(IniValue(app, "Format"), QStringLiteral("mp4"));
}

// The queue file keeps what the converting file started with, so that a
// crash after the edit still finds the output it was writing; the files
// waiting take the edit.
TEST_F(EditsDuringBatch, TheQueueFileKeepsTheConvertingFilesOwnSettings) {
  FakeEncoderOptions endless;
  endless.endless = true;
  endless.outputFirst = true;
  app.WriteIni(DefaultIniWith({"Format=mkv", "KeepAllAudio=1"}));
  app.InstallFakeEncoder(endless);
  ASSERT_TRUE(app.Start());
  const QString first = Clip("a.mkv"), second = Clip("b.mkv");
  for (const QString& file : {first, second}) ASSERT_TRUE(app.Form().AddVideoFile(file));
  app.Form().RefreshFileList();
  app.Form().ConvertBtnClick();
  // The edit must come after the first file has started; made earlier, it would belong to that
  // file too.
  ASSERT_TRUE(QTest::qWaitFor([&] { return app.Form().Runner().EncoderRunning(); }, 60000));
  ClickItem(Control<RadioGroup>(app.Form(), "FormatGroupBox"), 1);
  const QString queue = app.Dir() + QueueFileName();
  // Reads the queue file anew at each call, so a poll sees every rewrite; a file not listed gives
  // a default VideoItem.
  const auto entryOf = [&](const QString& file) {
    for (const VideoItem& item : ReadQueueAsWritten(queue).Items)
      if (item.FileName == file) return item;
    return VideoItem();
  };
  // The second file's new format shows that the queue was rewritten after the click. Only then
  // does a 0 in the first file's entry prove that the edit passed it by; read sooner, it could be
  // the entry from before the edit.
  EXPECT_TRUE(QTest::qWaitFor([&] { return entryOf(second).Settings.FileFormat == 1; }, 20000));
  const VideoItem converting = entryOf(first);
  EXPECT_EQ(converting.Settings.FileFormat, 0);
  EXPECT_TRUE(QFileInfo::exists(converting.PartialOutput)) << converting.PartialOutput.toStdString();
  // The endless encoder does not end by itself, so the batch has to be stopped before it can be
  // waited for.
  app.Form().Runner().StopBatch();
  ASSERT_TRUE(app.WaitForBatch());
}

// The format goes from 1 (MP4) to 0 (MKV) during the first file and back to 1 with the preset
// picked during the second. The later edit must win in the settings, the control, the ini file and
// the third file's run.
TEST_F(EditsDuringBatch, EditsMadeWhileABatchFileIsShownKeepTheirEffects) {
  Start({"Format=mp4", "KeepAllAudio=1"}, {Clip("a.mkv"), Clip("b.mkv"), Clip("c.mkv")}, 1500);
  AtRun(1, [this] { ClickItem(Control<RadioGroup>(app.Form(), "FormatGroupBox"), 0); });
  AtRun(2, [this] { Pick(Control<DropDown>(app.Form(), "PresetsBox"), 2); });  // iPod: MP4, locked
  app.Form().ConvertBtnClick();
  ASSERT_TRUE(app.WaitForBatch());

  const FileSettings& person = app.Form().Settings;
  EXPECT_EQ(person.Presets, 2);
  EXPECT_EQ(person.FileFormat, 1);
  EXPECT_EQ(Control<RadioGroup>(app.Form(), "FormatGroupBox")->ItemIndex(), 1);
  EXPECT_EQ(IniValue(app, "Format"), QStringLiteral("mp4"));
  EXPECT_EQ(IniValue(app, "Presets"), QStringLiteral("2"));
  const QList<QStringList> runs = Runs();
  ASSERT_EQ(runs.size(), 3);
  EXPECT_EQ(ContainerOf(runs.at(2)), QStringLiteral("mp4"));
}

TEST_F(EditsDuringBatch, ClosingTheWindowStopsTheBatchAndARequestToEndKeepsIt) {
  for (const bool requested : {false, true}) {
    SCOPED_TRACE(requested ? "a request to end" : "the person's close");
    // Each pass ends its window, so it needs a program of its own; the fixture's app is not
    // started here.
    TestApp one;
    one.WriteIni(DefaultIniWith({"KeepAllAudio=1"}));
    // At 20000 ms a run, the only file is still converting when the window is told to end.
    one.InstallFakeEncoder(0, 20000);
    ASSERT_TRUE(one.Start());
    ASSERT_TRUE(one.Form().AddVideoFile(Clip(requested ? "e.mkv" : "d.mkv")));
    one.Form().RefreshFileList();
    bool started = false;
    QObject::connect(&one.Form().Runner(), &BatchRunner::EncoderStarted, &one.Form(), [&] { started = true; });
    one.Form().ConvertBtnClick();
    ASSERT_TRUE(QTest::qWaitFor([&] { return started; }, 60000));
    const QString queue = one.Form().DataDir + QStringLiteral("queue.json");
    // The queue file must have been there, or finding it gone after the close would prove nothing.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(queue); }, 10000));

    if (requested)
      one.Form().EndOnRequest();
    else
      one.Form().close();

    // Checked without waiting: both ways of ending must have finished with the batch by the time
    // they return.
    EXPECT_FALSE(one.Form().Runner().IsBusy());
    const QString log = one.ReadLogFile();
    if (requested) {
      EXPECT_TRUE(log.contains(QStringLiteral("Ended by a request to end the program"))) << log.toStdString();
      // Leaves 200 ms for a late removal in the background to show itself before the file is
      // checked.
      QTest::qWait(200);
      EXPECT_TRUE(QFile::exists(queue));
    } else {
      EXPECT_TRUE(log.contains(QStringLiteral(" Stopped by the user."))) << log.toStdString();
      EXPECT_TRUE(QTest::qWaitFor([&] { return !QFile::exists(queue); }, 10000));
    }
  }
}

// No audio track in the chosen language: every track is kept, and from then
// on "Keep every audio" is the person's setting.
TEST_F(EditsDuringBatch, TheAudioFallbackTicksKeepEveryAudioForGood) {
  const QString clip = media.path() + QStringLiteral("/two-voices.mkv");
  // The two audio tracks are marked hun and ger, so the French asked for below matches neither of
  // them.
  ASSERT_TRUE(RunFfmpeg({"-f", "lavfi", "-i", "testsrc=size=160x90:rate=10:duration=2", "-f", "lavfi", "-i",
                         "sine=duration=2", "-f", "lavfi", "-i", "sine=frequency=600:duration=2", "-map", "0", "-map",
                         "1", "-map", "2", "-c:v", "libx264", "-c:a", "aac", "-metadata:s:a:0", "language=hun",
                         "-metadata:s:a:1", "language=ger"},
                        clip));
  Start({"KeepAllAudio=0", "DefaultAudioLang=French"}, {clip}, 100);
  // Unticked before the batch, so the tick found afterwards is the batch's own doing.
  ASSERT_FALSE(Control<QCheckBox>(app.Form(), "KeepAllAudioBox")->isChecked());
  app.Form().ConvertBtnClick();
  ASSERT_TRUE(app.WaitForBatch());

  EXPECT_TRUE(app.Form().Settings.KeepAllAudio);
  EXPECT_TRUE(Control<QCheckBox>(app.Form(), "KeepAllAudioBox")->isChecked());
  // With every track kept there is no language left to choose, so the list is disabled along with
  // the tick.
  EXPECT_FALSE(Control<DropDown>(app.Form(), "AudioLang")->isEnabled());
  EXPECT_EQ(IniValue(app, "KeepAllAudio"), QStringLiteral("1"));
}

}  // namespace
