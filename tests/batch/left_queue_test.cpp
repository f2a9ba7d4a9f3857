#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <utility>

#include "app/StatusWindow.h"
#include "app/MainWindow.h"
#include "encode/BatchRunner.h"
#include "queue/QueueFile.h"
#include "queue/WritingNotes.h"
#include "tests/common/FakeEncoder.h"
#include "tests/common/ListControls.h"
#include "tests/common/LockHolder.h"
#include "tests/common/QueuedFiles.h"
#include "tests/common/TestApp.h"
#include "tests/common/TestMedia.h"

// The conversion list survives a batch that never ends: it is kept in the
// settings folder while the batch runs and offered back at the next start.

namespace {

// A stand-in encoder that records its arguments and process id as
// FakeEncoder.h says and then runs until it is ended.
FakeEncoderOptions EndlessEncoder() {
  FakeEncoderOptions options;
  options.progress = false;
  options.output = FakeEncoderOptions::Output::None;
  options.endless = true;
  return options;
}

// True once the endless encoder has started this many times.
bool EncoderStarted(const TestApp& app, int times) { return FakeEncoderPids(app.EncoderDir()).size() == times; }

struct Sources {
  QTemporaryDir dir;
  QString first = dir.path() + QStringLiteral("/first.mkv");
  QString second = dir.path() + QStringLiteral("/second.mkv");
  bool Made() { return MakeClip(first, 2, 160, 90) && MakeClip(second, 2, 160, 90); }
};

// A folder made read-only for its owner too (root included) with the
// immutable flag; given back on destruction. Made() is false where the flag
// cannot be set.
class ReadOnlyFolder {
 public:
  explicit ReadOnlyFolder(QString path) : path_(std::move(path)) {
    made_ = QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), path_}) == 0;
    QFile probe(path_ + QStringLiteral("/probe"));
    if (made_ && probe.open(QIODevice::WriteOnly)) {
      probe.remove();
      made_ = false;
    }
  }
  ~ReadOnlyFolder() { QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), path_}); }
  bool Made() const { return made_; }

 private:
  QString path_;
  bool made_ = false;
};

TEST(LeftQueue, TheFileHoldsTheFilesNotFinishedAndGoesWithTheBatch) {
  enum class End { Finished, Stopped };
  for (const End end : {End::Finished, End::Stopped}) {
    SCOPED_TRACE(end == End::Finished ? "finished" : "stopped");
    Sources sources;
    ASSERT_TRUE(sources.Made());
    TestApp app;
    if (end == End::Finished)
      app.InstallFakeEncoder(0, 100);
    else
      app.InstallFakeEncoder(EndlessEncoder());
    ASSERT_TRUE(app.Start());
    ASSERT_TRUE(app.Form().AddVideoFile(sources.first));
    ASSERT_TRUE(app.Form().AddVideoFile(sources.second));
    app.Form().ConvertAll();
    // Written in the background, before the first encoder has ended.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return QueuedFiles(app.Dir() + QueueFileName()) == QStringList{sources.first, sources.second}; }, 10000));
    if (end == End::Stopped) {
      ASSERT_TRUE(QTest::qWaitFor([&] { return EncoderStarted(app, 1); }, 20000));
      app.Form().Status->findChild<QPushButton*>("skip")->click();
      ASSERT_TRUE(QTest::qWaitFor([&] { return EncoderStarted(app, 2); }, 20000));
      EXPECT_TRUE(QTest::qWaitFor([&] { return QueuedFiles(app.Dir() + QueueFileName()) == QStringList{sources.second}; }, 10000));
      app.Form().Status->findChild<QPushButton*>("stop")->click();
    }
    ASSERT_TRUE(app.WaitForBatch(20000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !QFile::exists(app.Dir() + QueueFileName()); }, 10000));
  }
}

TEST(LeftQueue, ABatchThatNeverEndedIsOfferedAtTheNextStart) {
  for (const bool accepted : {true, false}) {
    SCOPED_TRACE(accepted ? "accepted" : "declined");
    Sources sources;
    ASSERT_TRUE(sources.Made());
    QByteArray left;
    {
      // The program goes away in the middle of its batch, as in a crash.
      TestApp crashed;
      crashed.InstallFakeEncoder(EndlessEncoder());
      ASSERT_TRUE(crashed.Start());
      ASSERT_TRUE(crashed.Form().AddVideoFile(sources.first));
      ASSERT_TRUE(crashed.Form().AddVideoFile(sources.second));
      crashed.Form().StoreCutRange(sources.second, CutRange{1, 2});
      crashed.Form().ConvertAll();
      QFile file(crashed.Dir() + QueueFileName());
      // The file is written in the background, whole or not at all.
      ASSERT_TRUE(QTest::qWaitFor([&] { return EncoderStarted(crashed, 1) && file.exists(); }, 20000));
      ASSERT_TRUE(file.open(QIODevice::ReadOnly));
      left = file.readAll();
    }

    TestApp next;
    QFile file(next.Dir() + QueueFileName());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(left);
    file.close();
    next.Ui.NextAnswer = accepted;
    ASSERT_TRUE(next.Start());
    next.Form().OfferLeftQueue();

    ASSERT_EQ(next.Ui.Questions.size(), 1);
    EXPECT_TRUE(next.Ui.Questions.at(0).contains(sources.second)) << next.Ui.Questions.at(0).toStdString();
    EXPECT_FALSE(QFile::exists(next.Dir() + QueueFileName()));
    if (!accepted) {
      EXPECT_EQ(next.Form().VideoCount(), 0);
      continue;
    }
    ASSERT_EQ(next.Form().VideoCount(), 2);
    EXPECT_EQ(next.Form().VideoAt(0).FileName, sources.first);
    EXPECT_FALSE(next.Form().VideoAt(0).Settings.Cut);
    EXPECT_EQ(next.Form().VideoAt(1).FileName, sources.second);
    EXPECT_EQ(next.Form().VideoAt(1).Settings.Cut, (CutRange{1, 2}));
    EXPECT_EQ(LinesOf(next.Form()).model()->rowCount(), 2);
  }
}

// What could not be put back is said: in the log and to the person, who is
// asked about the rest or, with nothing to put back, told.
TEST(LeftQueue, WhatCannotBePutBackIsNamed) {
  Sources sources;
  ASSERT_TRUE(sources.Made());
  const QString gone = sources.dir.path() + QStringLiteral("/gone.mkv");
  const auto queue = [](const QStringList& files) {
    std::vector<VideoItem> items;
    for (const QString& file : files) items.push_back(VideoItem{file, FileSettings()});
    return QueueFileText(items);
  };
  struct Case {
    const char* name;
    QByteArray text;
    QString asked;  // in the question; empty: none asked
    QString told;   // in the notice; empty: none shown
    QString logged;
  };
  const Case cases[] = {
      {"damaged", queue({sources.first}).left(40), QString(), "cannot be read", "cannot be read"},
      {"larger than any list", QByteArray(kMaxQueueFileSize + 1, ' '), QString(), "larger than", "larger than"},
      {"one file gone", queue({sources.first, gone}), "Left out:\n" + gone, QString(), gone},
      {"every file gone", queue({gone}), QString(), gone, gone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestApp app;
    QFile file(app.Dir() + QueueFileName());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(c.text);
    file.close();
    ASSERT_TRUE(app.Start());
    app.Form().OfferLeftQueue();

    ASSERT_EQ(app.Ui.Questions.size(), c.asked.isEmpty() ? 0 : 1);
    if (!c.asked.isEmpty()) {
      EXPECT_TRUE(app.Ui.Questions.at(0).contains(c.asked)) << app.Ui.Questions.at(0).toStdString();
    }
    ASSERT_EQ(app.Ui.Notices.size(), c.told.isEmpty() ? 0 : 1);
    if (!c.told.isEmpty()) {
      EXPECT_TRUE(app.Ui.Notices.at(0).contains(c.told)) << app.Ui.Notices.at(0).toStdString();
    }
    EXPECT_TRUE(app.Form().ActivityLogLines().Lines().join('\n').contains(c.logged));
    EXPECT_FALSE(QFile::exists(app.Dir() + QueueFileName()));
  }
}


// A second window on the same settings folder (its start could not reach
// the first's socket) finds the queue file of the first's batch: while the
// first lives it is not offered again, nor cleaned, nor is the output
// named beside it removed; once its owner is gone it is a crash's.
TEST(LeftQueue, AQueueWhoseOwnerLivesIsLeftToIt) {
  Sources sources;
  ASSERT_TRUE(sources.Made());
  TestApp app;
  const QString queue = app.Dir() + QueueFileName();
  const QString output = sources.dir.path() + QStringLiteral("/first_a1b2c3.mkv");
  QFile written(output);
  ASSERT_TRUE(written.open(QIODevice::WriteOnly));
  written.close();
  QString error;
  ASSERT_TRUE(WriteQueueFile(queue, {VideoItem{sources.first}, VideoItem{sources.second}}, &error));
  ASSERT_TRUE(NoteWritingOutput(WritingFilePath(queue), WritingNote{sources.first, output, {}}, &error));
  std::unique_ptr<QProcess> owner = HoldLock(app.Dir() + QStringLiteral("queue.lock"));
  ASSERT_TRUE(owner);
  app.Ui.NextAnswer = true;
  ASSERT_TRUE(app.Start());
  app.Form().OfferLeftQueue();
  EXPECT_TRUE(app.Ui.Questions.isEmpty());
  EXPECT_EQ(app.Form().VideoCount(), 0);
  EXPECT_TRUE(QFile::exists(queue));
  EXPECT_TRUE(QFile::exists(WritingFilePath(queue)));
  EXPECT_TRUE(QFile::exists(output));

  owner->kill();
  owner->waitForFinished();
  app.Form().OfferLeftQueue();
  EXPECT_EQ(app.Ui.Questions.size(), 1);
  EXPECT_EQ(app.Form().VideoCount(), 2);
  EXPECT_FALSE(QFile::exists(queue));
}

// The window that could not take the queue keeps no queue file of its own:
// it would mix its batch into the living owner's. It says so once.
TEST(LeftQueue, AWindowThatDoesNotOwnTheQueueKeepsNone) {
  Sources sources;
  ASSERT_TRUE(sources.Made());
  TestApp app;
  app.InstallFakeEncoder(EndlessEncoder());
  std::unique_ptr<QProcess> owner = HoldLock(app.Dir() + QStringLiteral("queue.lock"));
  ASSERT_TRUE(owner);
  ASSERT_TRUE(app.Start());
  ASSERT_TRUE(app.Form().AddVideoFile(sources.first));
  app.Form().ConvertAll();
  ASSERT_TRUE(QTest::qWaitFor([&] { return EncoderStarted(app, 1); }, 20000));
  // The output's line is written before the encoder starts, and the list
  // once a second at most.
  EXPECT_FALSE(QFile::exists(WritingFilePath(app.Dir() + QueueFileName())));
  app.Form().Status->findChild<QPushButton*>("stop")->click();
  ASSERT_TRUE(app.WaitForBatch(20000));
  EXPECT_FALSE(QFile::exists(app.Dir() + QueueFileName()));
  const QString log = app.Form().ActivityLogLines().Lines().join('\n');
  EXPECT_EQ(log.count(QStringLiteral("queue.lock")), 1) << log.toStdString();
}


// The settings folder is read-only: the queue file of a batch that never
// ended cannot be removed once answered, and is not asked about again.
TEST(LeftQueue, AQueueThatCannotBeRemovedIsAskedAboutOnce) {
  Sources sources;
  ASSERT_TRUE(sources.Made());
  QTemporaryDir config, state;
  qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
  qputenv("XDG_STATE_HOME", state.path().toUtf8());
  const QString settingsDir = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + QStringLiteral("/");
  ASSERT_TRUE(QDir().mkpath(settingsDir));
  QString error;
  ASSERT_TRUE(WriteQueueFile(settingsDir + QueueFileName(), {VideoItem{sources.first}}, &error));
  QFile ini(settingsDir + QStringLiteral("qv.ini"));
  ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
  ini.close();
  {
    ReadOnlyFolder readOnly(settingsDir);
    if (!readOnly.Made()) {
      qunsetenv("XDG_CONFIG_HOME");
      qunsetenv("XDG_STATE_HOME");
      GTEST_SKIP() << "the immutable flag cannot be set here (chattr +i)";
    }
    for (const int start : {1, 2}) {
      SCOPED_TRACE(start);
      TestApp app;  // installed: its settings are in the configuration folder
      QFile installed(app.Dir() + QStringLiteral("quillvane.installed"));
      ASSERT_TRUE(installed.open(QIODevice::WriteOnly));
      installed.close();
      app.Ui.NextAnswer = false;
      ASSERT_TRUE(app.Start());
      ASSERT_EQ(app.Form().DataDir, settingsDir);
      app.Form().OfferLeftQueue();
      EXPECT_EQ(app.Ui.Questions.size(), start == 1 ? 1 : 0);
      EXPECT_TRUE(app.Form().ActivityLogLines().Lines().join('\n').contains(settingsDir + QueueFileName()));
    }
  }
  qunsetenv("XDG_CONFIG_HOME");
  qunsetenv("XDG_STATE_HOME");
}

}  // namespace
