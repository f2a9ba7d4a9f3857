/*
 * Drives a long-running watch process through a temporary inbox: a test starts it, copies or moves
 * things in that folder, and follows what happens through standard error, the program's log, its
 * child processes and the files that appear. The text said since the last start is collected in
 * one string, which the waits search, so steps can be put in order by waiting for a message before
 * the next change. Most tests end with a SIGTERM and expect status 0, even in the middle of a
 * conversion.
 */
#include <gtest/gtest.h>
#include <signal.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <cstdlib>

#include "tests/common/ChildProcesses.h"
#include "tests/common/FakeEncoder.h"
#include "tests/common/ProgramCopy.h"
#include "tests/common/TestMedia.h"

// quillvane --watch with the real HandBrakeCLI: files that arrive in a
// folder convert once each, whole, across restarts, and an end asked for
// leaves nothing half written.

namespace {

constexpr int kTimeoutMs = 180000;
// Longer than the time a file must stay unchanged before it is taken.
constexpr int kQuietAndMoreMs = 6000;

class Watch : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(CopyProgramTo(app.path() + "/"));
    // Clips are made one level up, in media, so the program sees none before a test copies it in.
    inbox = media.path() + "/inbox";
    ASSERT_TRUE(QDir().mkpath(inbox));
  }
  void TearDown() override {
    if (program.state() != QProcess::NotRunning) {
      program.kill();
      program.waitForFinished();
    }
  }
  // Can be called again once the last run has ended. The collected text is cleared, so a message
  // from an earlier run cannot satisfy a wait in this one.
  void Start(const QStringList& folders) {
    said.clear();
    program.setProcessEnvironment(ProgramEnvironment(app.path()));
    program.start(app.path() + "/quillvane", QStringList{"--watch"} + folders);
    ASSERT_TRUE(program.waitForStarted());
  }
  // What the program has said on standard error so far.
  QString Said() {
    said += QString::fromLocal8Bit(program.readAllStandardError());
    return said;
  }
  // Searches all text since Start, so a message said before the call counts too. If the program
  // ends, the wait stops early and the second look tells whether the message still came.
  bool WaitToSay(const QString& text) {
    return QTest::qWaitFor([&] { return Said().contains(text) || program.state() == QProcess::NotRunning; },
                           kTimeoutMs) &&
           Said().contains(text);
  }
  // SIGTERM, as systemctl stop sends it; the exit status.
  int End() {
    ::kill(static_cast<pid_t>(program.processId()), SIGTERM);
    EXPECT_TRUE(program.waitForFinished(kTimeoutMs));
    Said();
    // A crash gives no usable exit code, so it is told apart as -1.
    return program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1;
  }
  // log.txt is kept across restarts, so the count covers all runs of a test; without the file it
  // is 0.
  int Conversions() const {
    QFile log(app.path() + "/log.txt");
    return log.open(QIODevice::ReadOnly) ? static_cast<int>(log.readAll().count("START Converting")) : 0;
  }
  QStringList Outputs() const { return QDir(inbox).entryList({"*.mkv"}, QDir::Files, QDir::Name); }

  QTemporaryDir app, media;
  QString inbox;
  QProcess program;
  QString said;
};

// A copy that writes half the file, pauses, then writes the rest: taken
// once, whole, after the second half; its output is never taken as a
// source, and a restart converts nothing again.
TEST_F(Watch, AFileWrittenInTwoHalvesConvertsOnceAndARestartConvertsNothingAgain) {
  const QString clip = media.path() + "/clip.mp4";
  ASSERT_TRUE(MakeClip(clip, 4, 320, 180));
  QFile whole(clip);
  ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
  const QByteArray bytes = whole.readAll();
  Start({inbox});
  const QString arriving = inbox + "/clip.mp4";
  QFile copy(arriving);
  ASSERT_TRUE(copy.open(QIODevice::WriteOnly));
  // Of 1001 bytes this writes 500, and the append below the other 501.
  copy.write(bytes.left(bytes.size() / 2));
  copy.close();
  // Has to be shorter than the time a file must stay unchanged, or the half would be taken as a
  // whole file.
  QTest::qWait(1000);
  ASSERT_TRUE(copy.open(QIODevice::Append));
  copy.write(bytes.mid(bytes.size() / 2));
  copy.close();
  ASSERT_TRUE(WaitToSay("[1] done")) << Said().toStdString();
  // Its line shows the whole source's size and its output's.
  static const QRegularExpression done(QStringLiteral("\\[1\\] done: (.+) → (.+)\n"));
  QRegularExpressionMatch line;
  // The start of the line may have been read before its rest; the pattern ends in a newline, so
  // this waits for both sizes in full.
  ASSERT_TRUE(QTest::qWaitFor([&] { return (line = done.match(Said())).hasMatch(); }, kTimeoutMs)) << Said().toStdString();
  EXPECT_TRUE(ShowsSize(line.captured(1), bytes.size())) << line.captured(0).toStdString();
  EXPECT_TRUE(ShowsSize(line.captured(2), QFileInfo(inbox + "/clip.mkv").size())) << line.captured(0).toStdString();
  // Long enough for clip.mkv, the output in the same folder, to be taken if it counted as a
  // source.
  QTest::qWait(kQuietAndMoreMs);
  EXPECT_EQ(Conversions(), 1) << Said().toStdString();
  EXPECT_FALSE(Said().contains("[2]")) << Said().toStdString();
  EXPECT_EQ(Outputs(), QStringList{"clip.mkv"});
  EXPECT_EQ(End(), 0) << Said().toStdString();

  Start({inbox});
  QTest::qWait(kQuietAndMoreMs);
  EXPECT_EQ(End(), 0);
  EXPECT_FALSE(Said().contains("[1]")) << Said().toStdString();
  EXPECT_EQ(Conversions(), 1);
  EXPECT_EQ(Outputs(), QStringList{"clip.mkv"});
}

TEST_F(Watch, AFileThatArrivesWhileAnotherConvertsWaitsItsTurn) {
  // Twenty seconds each, so that first.mp4 is still converting when second.mp4 arrives.
  for (const char* name : {"first.mp4", "second.mp4"}) ASSERT_TRUE(MakeClip(media.path() + "/" + name, 20, 640, 360));
  Start({inbox});
  ASSERT_TRUE(QFile::copy(media.path() + "/first.mp4", inbox + "/first.mp4"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !EncoderChildren(program.processId()).isEmpty(); }, kTimeoutMs))
      << Said().toStdString();
  ASSERT_TRUE(QFile::copy(media.path() + "/second.mp4", inbox + "/second.mp4"));
  int most = 0;
  EXPECT_TRUE(QTest::qWaitFor(
      [&] {
        // Sampled at each poll. The peak must be exactly 1, so a run in which no encoder was seen
        // fails as well.
        most = std::max(most, static_cast<int>(EncoderChildren(program.processId()).size()));
        return Said().contains("[2] done") || Said().contains("[2] failed") || program.state() == QProcess::NotRunning;
      },
      kTimeoutMs));
  EXPECT_TRUE(Said().contains("[1] done") && Said().contains("[2] done")) << Said().toStdString();
  EXPECT_EQ(most, 1);
  EXPECT_EQ(Outputs(), (QStringList{"first.mkv", "second.mkv"}));
  EXPECT_EQ(End(), 0);
}

// systemctl stop during a conversion: the encoder ends, its output goes,
// and the run counts as having done its job.
TEST_F(Watch, AnEndAskedForDuringAConversionLeavesNoOutputAndNoEncoder) {
  ASSERT_TRUE(MakeClip(media.path() + "/long.mp4", 60, 640, 360));
  Start({inbox});
  ASSERT_TRUE(QFile::copy(media.path() + "/long.mp4", inbox + "/long.mp4"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !EncoderChildren(program.processId()).isEmpty(); }, kTimeoutMs))
      << Said().toStdString();
  // Noted before the end, as they are looked up through the program's process, which is then gone.
  const QList<qint64> encoders = EncoderChildren(program.processId()).keys();
  EXPECT_EQ(End(), 0) << Said().toStdString();
  EXPECT_TRUE(Outputs().isEmpty()) << Outputs().join(", ").toStdString();
  for (qint64 encoder : encoders)
    EXPECT_TRUE(QTest::qWaitFor([&] { return ProcessState(encoder).isNull(); }, kTimeoutMs));
}

TEST_F(Watch, AFolderThatGoesIsWatchedAgainOnceItIsBack) {
  ASSERT_TRUE(MakeClip(media.path() + "/clip.mp4", 2, 160, 90));
  Start({inbox});
  ASSERT_TRUE(WaitToSay("watching")) << Said().toStdString();
  // A new folder is made at the same path, so it is the path that is watched, not the folder that
  // moved. Without the wait for each message, the change could be over before the program noticed
  // it.
  ASSERT_TRUE(QDir().rename(inbox, media.path() + "/away"));
  ASSERT_TRUE(WaitToSay("is gone")) << Said().toStdString();
  ASSERT_TRUE(QDir().mkpath(inbox));
  ASSERT_TRUE(WaitToSay("is back")) << Said().toStdString();
  ASSERT_TRUE(QFile::copy(media.path() + "/clip.mp4", inbox + "/clip.mp4"));
  EXPECT_TRUE(WaitToSay("[1] done")) << Said().toStdString();
  EXPECT_EQ(End(), 0);
}

// SIGHUP reads qv.ini again: files taken after it convert with what it says
// now; the run goes on.
TEST_F(Watch, SighupReadsTheSettingsAgain) {
  WriteFakeEncoder(app.path() + "/lib/", 0, 0);
  ASSERT_TRUE(MakeClip(media.path() + "/clip.mp4", 2, 160, 90));
  Start({inbox});
  ASSERT_TRUE(WaitToSay("watching")) << Said().toStdString();
  ASSERT_TRUE(QFile::copy(media.path() + "/clip.mp4", inbox + "/first.mp4"));
  ASSERT_TRUE(WaitToSay("[1] done")) << Said().toStdString();
  QFile ini(app.path() + "/qv.ini");
  ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
  ini.write("[Quillvane]\r\nFormat=mp4\r\n");
  // Closed first, so that the whole text is in the file when the signal makes the program read it.
  ini.close();
  ::kill(static_cast<pid_t>(program.processId()), SIGHUP);
  ASSERT_TRUE(WaitToSay("settings read again")) << Said().toStdString();
  // Named .mkv so that its output, second.mp4, does not meet the source's own name.
  ASSERT_TRUE(QFile::copy(media.path() + "/clip.mp4", inbox + "/second.mkv"));
  ASSERT_TRUE(WaitToSay("[2] done")) << Said().toStdString();
  EXPECT_TRUE(QFile::exists(inbox + "/first.mkv"));
  EXPECT_TRUE(QFile::exists(inbox + "/second.mp4"));
  EXPECT_EQ(End(), 0);
}

// One bad folder refuses the whole run, even next to a good one: a missing path and a plain file
// both end it with status 2.
TEST_F(Watch, AFolderThatCannotBeWatchedIsAnErrorAtTheStart) {
  ASSERT_TRUE(MakeClip(media.path() + "/clip.mp4", 2, 160, 90));
  for (const QString& folder : {media.path() + "/missing", media.path() + "/clip.mp4"}) {
    SCOPED_TRACE(folder.toStdString());
    Start({inbox, folder});
    ASSERT_TRUE(program.waitForFinished(kTimeoutMs));
    EXPECT_EQ(program.exitCode(), 2) << Said().toStdString();
  }
}

}  // namespace
