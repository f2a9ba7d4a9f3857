#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include "app/MainWindow.h"
#include "encode/BatchRunner.h"
#include "tests/common/FakeEncoder.h"
#include "tests/common/ListControls.h"
#include "tests/common/TestApp.h"
#include "tests/common/TestMedia.h"
#include "tests/common/Controls.h"

// A run's decisions belong to that run: what the window does meanwhile, and
// what the run decided for itself, reach no other file and no setting.

namespace {

// This program's media, each file copied in from the shared catalogue at its
// first use; outputs are written beside them.
MediaFolder& Media() {
  static MediaFolder folder{
      {"short.mkv", ClipRecipe(2, 160, 90)},
      {"other.mkv", ClipRecipe(6, 160, 90)},
      // A source at a constant 900 kb/s, and a much richer one.
      {"medium.mp4", FfmpegRecipe("medium.mp4", {"-f", "lavfi", "-i", "testsrc=s=320x180:d=3", "-c:v", "libx264",
                                                 "-b:v", "900k", "-minrate", "900k", "-maxrate", "900k", "-bufsize",
                                                 "450k", "-x264-params", "nal-hrd=cbr"})},
      {"rich.mp4", FfmpegRecipe("rich.mp4", {"-f", "lavfi", "-i", "nullsrc=s=320x180:d=3,geq=random(1)*255:128:128",
                                             "-c:v", "mpeg4", "-q:v", "8"})},
  };
  return folder;
}

// An encoder stand-in whose output is a copy of its input, so the output
// check sees a complete file; it writes the output first, then waits.
FakeEncoderOptions CopyingEncoder() {
  FakeEncoderOptions options;
  options.output = FakeEncoderOptions::Output::Copy;
  options.outputFirst = true;
  options.progress = false;
  options.sleepMs = 0;
  return options;
}

int Count(const QStringList& lines, const QString& text) {
  int n = 0;
  for (const QString& line : lines) n += line.contains(text) ? 1 : 0;
  return n;
}

TEST(RunIsolation, ALineClickedDuringARunDoesNotChangeItsOutputCheck) {
  TestApp app;
  // Each run holds its output until the test lets it end, so the first file's
  // run is still going when the analysis comes in.
  FakeEncoderOptions encoder = CopyingEncoder();
  encoder.waitFor = QStringLiteral("go");
  app.InstallFakeEncoder(encoder);
  ASSERT_TRUE(app.Start());
  ASSERT_TRUE(app.Form().AddVideoFile(Media().Path("short.mkv")));
  ASSERT_TRUE(app.Form().AddVideoFile(Media().Path("other.mkv")));
  QStringList analysed;    // the file of each analysis, as it came in
  QList<bool> duringRun;  // whether the encoder was running then
  QObject::connect(&app.Form().Runner(), &BatchRunner::AnalysisReady, &app.Form(), [&](const JobPlan& plan) {
    analysed << plan.File;
    duringRun << app.Form().Runner().EncoderRunning();
  });
  app.Form().ConvertAll();
  ASSERT_TRUE(QTest::qWaitFor([&] { return app.Form().Runner().EncoderRunning(); }, 20000));
  // The other, longer file is probed while the first one converts.
  ListOf(app.Form()).SelectLine(1);
  ListOf(app.Form()).lbVideoFilesClick();
  ASSERT_TRUE(app.WaitForAnalysis());
  // Choosing the line and clicking it may each ask for it.
  ASSERT_FALSE(analysed.isEmpty());
  EXPECT_EQ(analysed.count(Media().Path("other.mkv")), analysed.size()) << analysed.join(' ').toStdString();
  EXPECT_FALSE(duringRun.contains(false));
  // The first file's run: its record is written by the encoder once it runs.
  EXPECT_TRUE(QTest::qWaitFor([&] { return FakeEncoderRuns(app.EncoderDir()).size() == 1; }, 20000));
  QFile go(app.EncoderDir() + "go");
  ASSERT_TRUE(go.open(QIODevice::WriteOnly));
  go.close();
  ASSERT_TRUE(app.WaitForBatch());

  const QStringList lines = app.ReadLogFile().split("\r\n");
  EXPECT_EQ(Count(lines, ": CONVERT FINISHED."), 2);
  EXPECT_EQ(Count(lines, "ERROR"), 0) << app.ReadLogFile().toStdString();
}

TEST(RunIsolation, TheBitrateCapDecidesOneRunOnly) {
  TestApp app;
  app.InstallFakeEncoder(0, 20);
  ASSERT_TRUE(app.Start());
  Control<QCheckBox>(app.Form(), "AutoBitrateBox")->setChecked(false);
  Control<QCheckBox>(app.Form(), "OriginalBitrateBox")->setChecked(false);
  Control<SpinEdit>(app.Form(), "VBitrateSpin")->setValue(2000);
  ASSERT_TRUE(app.ReadIni().contains("VBitrate=2000\r\n"));
  ASSERT_TRUE(app.Form().AddVideoFile(Media().Path("medium.mp4")));
  ASSERT_TRUE(app.Form().AddVideoFile(Media().Path("rich.mp4")));
  app.Form().ConvertAll();
  ASSERT_TRUE(app.WaitForBatch());

  // The first source's own bitrate is below the setting, so it is used.
  const QRegularExpression original(" Video bitrate \\(original\\): %(\\d+)%");
  const QRegularExpressionMatch first = original.match(app.ReadLogFile());
  ASSERT_TRUE(first.hasMatch());
  ASSERT_LT(first.captured(1).toInt(), 2000);
  const QList<QStringList> runs = FakeEncoderRuns(app.Dir() + "lib/");
  ASSERT_EQ(runs.size(), 2);
  EXPECT_EQ(RunOption(runs.at(0), "-b"), first.captured(1));
  EXPECT_EQ(RunOption(runs.at(1), "-b"), "2000");
  EXPECT_TRUE(app.ReadIni().contains("VBitrate=2000\r\n"));
  EXPECT_EQ(Control<SpinEdit>(app.Form(), "VBitrateSpin")->value(), 2000);
}

TEST(RunIsolation, ClosingTheWindowDuringAConversionEndsIt) {
  TestApp app;
  FakeEncoderOptions encoder = CopyingEncoder();
  encoder.endless = true;
  app.InstallFakeEncoder(encoder);
  ASSERT_TRUE(app.Start());
  QTemporaryDir work;
  const QString source = work.path() + "/clip.mkv";
  ASSERT_TRUE(QFile::copy(Media().Path("short.mkv"), source));
  ASSERT_TRUE(app.Form().AddVideoFile(source));
  ASSERT_TRUE(app.Form().AddVideoFile(Media().Path("other.mkv")));
  app.Form().show();
  app.Form().ConvertAll();
  ASSERT_TRUE(QTest::qWaitFor([&] { return app.Form().Runner().EncoderRunning(); }, 20000));
  // The encoder has begun its output beside the source (the run took the
  // name before the encoder started).
  ASSERT_TRUE(QTest::qWaitFor([&] { return FakeEncoderPids(app.Dir() + "lib/").size() == 1; }, 5000));
  EXPECT_EQ(QDir(work.path()).entryList(QDir::Files).size(), 2);

  app.Form().close();
  EXPECT_FALSE(app.Form().Runner().EncoderRunning());
  EXPECT_FALSE(app.Form().Runner().IsBusy());
  QTest::qWait(500);
  EXPECT_EQ(FakeEncoderRuns(app.Dir() + "lib/").size(), 1);
  // Only the source is left: the output being written is gone.
  EXPECT_EQ(QDir(work.path()).entryList(QDir::Files), QStringList{"clip.mkv"});
}

}  // namespace
