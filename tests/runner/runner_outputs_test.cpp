// The output a run writes, from the moment its name is taken: other
// listings leave it out, an end of the program at any phase leaves none
// unfinished, and a name the file system cannot hold fails with that reason.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "encode/BatchRunner.h"
#include "encode/OutputArgs.h"
#include "i18n/InterfaceLanguage.h"
#include "platform/OutputMarks.h"
#include "queue/VideoPaths.h"
#include "settings/IniFile.h"
#include "settings/SettingsFile.h"
#include "settings/StoredSettings.h"
#include "tests/common/FakeEncoder.h"
#include "tests/common/QtPrinters.h"
#include "tests/common/TestMedia.h"

namespace {

// A runner of one batch file, source (a name in its own folder), with this
// stand-in encoder; state is kept in the program's folder.
struct OneFile {
  OneFile(const QString& name, const FakeEncoderOptions& encoder) : source(work.path() + "/" + name) {
    WriteFakeEncoder(program.path() + "/lib/", encoder);
    const FileSettings settings =
        LoadSettings(Ini::JoinLines(SettingsFile::DefaultLines()), TrackLanguageNames(), QStringLiteral("English"));
    runner = std::make_unique<BatchRunner>(
        log, StateDir() + "log.txt", OutputMarks(StateDir()), [this] { return FindEncoder(program.path() + "/"); },
        [this, settings](const QString& file) -> std::optional<ListedFile> {
          if (file != source) return std::nullopt;
          return ListedFile{0, VideoItem{source, settings}};
        });
    QObject::connect(runner.get(), &BatchRunner::Planned, [this](const JobPlan& plan) { output = plan.OutputPath; });
    QObject::connect(runner.get(), &BatchRunner::FileEnded,
                     [this](const QString&, FileOutcome, const QString& why) { reason = why; });
  }
  QString StateDir() const { return program.path() + "/"; }
  void Start() {
    PlanContext context;
    context.ProgramName = QStringLiteral("HandBrakeCLI");
    context.PresetFile = program.path() + "/lib/quillvane-presets.json";
    context.Exists = NameTaken;
    runner->StartBatch({source}, context);
  }
  int Runs() const { return static_cast<int>(FakeEncoderRuns(program.path() + "/lib/").size()); }

  QTemporaryDir work, program;
  QString source;
  ActivityLog log;
  std::unique_ptr<BatchRunner> runner;
  QString output, reason;
};

// Another listing of the folder, made while the run writes (a second
// window, a headless run), does not take the output for a source.
TEST(RunnerOutputs, AReservedOutputIsLeftOutOfAFolderListing) {
  FakeEncoderOptions endless;
  endless.progress = false;
  endless.output = FakeEncoderOptions::Output::None;
  endless.endless = true;
  OneFile run("clip.mov", endless);
  ASSERT_TRUE(MakeClip(run.source, 2, 160, 90));
  run.Start();
  ASSERT_TRUE(QTest::qWaitFor([&] { return run.runner->EncoderRunning(); }, 60000));
  ASSERT_TRUE(QFile::exists(run.output));
  const ExpandedPaths listed = ExpandVideoPaths({run.work.path()}, OutputMarks(run.StateDir()).Test());
  EXPECT_EQ(listed.Files, QStringList{run.source});
  EXPECT_EQ(listed.LeftOut, 1);
  // Not taken for a finished output either: a crash now leaves it to be removed.
  EXPECT_FALSE(OutputMarks(run.StateDir()).FinishedTest()(run.output));
  run.runner->Abort();
  EXPECT_FALSE(QFile::exists(run.output));
}

// The program told to end (SIGTERM) after the encoder ended, while the
// output is measured: the output was not found complete, so it goes.
TEST(RunnerOutputs, AnEndWhileTheOutputIsCheckedRemovesIt) {
  FakeEncoderOptions copy;
  copy.progress = false;
  copy.output = FakeEncoderOptions::Output::Copy;
  copy.sleepMs = 0;
  OneFile run("clip.mov", copy);
  ASSERT_TRUE(MakeClip(run.source, 2, 160, 90));
  bool ended = false;
  // Queued before the measuring is asked for, so it comes first.
  QObject::connect(run.runner.get(), &BatchRunner::EncoderEnded, [&] {
    QMetaObject::invokeMethod(run.runner.get(), [&] { run.runner->Abort(); ended = true; }, Qt::QueuedConnection);
  });
  run.Start();
  ASSERT_TRUE(QTest::qWaitFor([&] { return ended; }, 60000));
  EXPECT_FALSE(run.output.isEmpty());
  EXPECT_FALSE(QFile::exists(run.output));
}

// A source whose name nearly fills what the file system holds: its output,
// with a suffix, does not fit.
TEST(RunnerOutputs, AnOutputNameTooLongForTheFileSystemFailsWithThatReason) {
  FakeEncoderOptions copy;
  copy.progress = false;
  copy.output = FakeEncoderOptions::Output::Copy;
  copy.sleepMs = 0;
  OneFile run(QString(251, QLatin1Char('a')) + ".mkv", copy);
  ASSERT_TRUE(MakeClip(run.source, 2, 160, 90));
  run.Start();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !run.runner->IsBusy(); }, 60000));
  EXPECT_EQ(run.reason, QStringLiteral("the output name is too long for the file system"));
  EXPECT_EQ(run.Runs(), 0);
}

// A lone sample of a source too short for one: refused, and while the
// person reads why, no output name is taken beside the source.
TEST(RunnerOutputs, ASampleThatWillNotRunTakesNoName) {
  FakeEncoderOptions copy;
  OneFile run("clip.mov", copy);
  ASSERT_TRUE(MakeClip(run.source, 2, 160, 90));
  QStringList beside;
  QObject::connect(run.runner.get(), &BatchRunner::Message, [&] {
    beside = QDir(run.work.path()).entryList(QDir::Files);
  });
  PlanContext context;
  context.ProgramName = QStringLiteral("HandBrakeCLI");
  context.PresetFile = run.program.path() + "/lib/quillvane-presets.json";
  context.Exists = NameTaken;
  run.runner->StartSample(VideoItem{run.source, LoadSettings(Ini::JoinLines(SettingsFile::DefaultLines()),
                                                            TrackLanguageNames(), QStringLiteral("English"))},
                          context, std::nullopt);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !run.runner->IsBusy(); }, 60000));
  EXPECT_EQ(beside, QStringList{"clip.mov"});
  EXPECT_EQ(QDir(run.work.path()).entryList(QDir::Files), QStringList{"clip.mov"});
  EXPECT_EQ(run.Runs(), 0);
}

}  // namespace
