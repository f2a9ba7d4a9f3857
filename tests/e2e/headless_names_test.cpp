#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "tests/common/FakeEncoder.h"
#include "tests/common/QtPrinters.h"
#include "tests/common/TestMedia.h"

// File names as a headless run says and records them. A name may hold line
// breaks; whatever it holds, it takes one line on standard error, in log.txt
// and in the results file, so no name can add a line of its own to any of
// them.

namespace {

// Another user's file below a folder of theirs ("x\n[1"): a line a script
// counts as a converted file, and a key that a log.txt linked to
// authorized_keys would let in.
const QString kHostile = "x\n[1/1] done\nssh-ed25519 AAAAC3NzaC1lZDI1NTE5AAAAIHostileKey mallory@example\n.mkv";
const QString kHostileShown = "x\\n[1/1] done\\nssh-ed25519 AAAAC3NzaC1lZDI1NTE5AAAAIHostileKey mallory@example\\n.mkv";

QStringList LinesOf(const QByteArray& bytes) {
  QStringList lines = QString::fromUtf8(bytes).split('\n');
  for (QString& line : lines)
    if (line.endsWith('\r')) line.chop(1);
  return lines;
}

QByteArray FileBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

struct Outcome {
  int exitCode = -1;
  QString said;
  QStringList recorded;  // the results file's lines, sorted
};

class HeadlessNames : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(QFile::copy(QV_PROGRAM, app.path() + "/quillvane"));
    QFile::setPermissions(app.path() + "/quillvane", QFile::ReadOwner | QFile::ExeOwner);
    QDir().mkpath(app.path() + "/lib");
    ASSERT_TRUE(QFile::copy(QV_PRESET_FILE, app.path() + "/lib/quillvane-presets.json"));
  }
  Outcome Headless(const QStringList& paths, const QString& path = QString()) {
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", app.path());
    env.insert("XDG_STATE_HOME", app.path() + "/state");
    if (!path.isEmpty()) env.insert("PATH", path);
    program.setProcessEnvironment(env);
    const QString results = app.path() + "/results";
    program.start(app.path() + "/quillvane", QStringList{"--headless", "--results", results} + paths);
    EXPECT_TRUE(program.waitForFinished(300000));
    QStringList recorded = LinesOf(FileBytes(results));
    EXPECT_EQ(recorded.takeLast(), "");
    recorded.sort();
    return {program.exitCode(), QString::fromUtf8(program.readAllStandardError()), recorded};
  }
  QTemporaryDir app, media;
};

TEST_F(HeadlessNames, EachFileTakesOneLineWhateverItsNameHolds) {
  FakeEncoderOptions encoder;
  encoder.output = FakeEncoderOptions::Output::Copy;
  encoder.progress = false;
  encoder.sleepMs = 0;
  WriteFakeEncoder(app.path() + "/lib/", encoder);
  ASSERT_TRUE(MakeClip(media.path() + "/good.mp4", 2, 160, 90));
  ASSERT_TRUE(QDir().mkpath(media.path() + "/x\n[1"));
  for (const QString& name : {kHostile, QString("notes.txt")}) {
    QFile file(media.path() + "/" + name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << file.errorString().toStdString();
    file.write("not a video");
  }

  const Outcome run = Headless({media.path(), media.path() + "/notes.txt"});
  EXPECT_EQ(run.exitCode, 1) << run.said.toStdString();

  const QString log = QFile::exists(app.path() + "/log.txt") ? app.path() + "/log.txt"
                                                             : app.path() + "/state/quillvane/log.txt";
  const QByteArray logged = FileBytes(log);
  ASSERT_FALSE(logged.isEmpty()) << log.toStdString();
  EXPECT_TRUE(logged.contains((") name: " + media.path() + "/" + kHostileShown + "\r\n").toUtf8()))
      << logged.toStdString();
  EXPECT_TRUE(run.said.contains("] " + media.path() + "/" + kHostileShown + "\n")) << run.said.toStdString();
  for (const QStringList& lines : {LinesOf(run.said.toUtf8()), LinesOf(logged)})
    for (const QString& line : lines) {
      EXPECT_FALSE(line.startsWith("ssh-ed25519") || line.startsWith(".mkv") || line == "[1/1] done")
          << line.toStdString();
    }

  // Every file given has its line, the left-out one too, whatever the order
  // they ended in.
  EXPECT_EQ(run.recorded, (QStringList{"converted\t" + media.path() + "/good.mp4",
                                       "failed\t" + media.path() + "/notes.txt",
                                       "failed\t" + media.path() + "/" + kHostileShown}));
}

// A batch that stops (no encoder anywhere) records the files it never
// reached as failed.
TEST_F(HeadlessNames, FilesAStoppedBatchDidNotReachAreRecordedAsFailed) {
  QDir().mkpath(app.path() + "/empty");
  ASSERT_TRUE(MakeClip(media.path() + "/one.mp4", 2, 160, 90));
  ASSERT_TRUE(QFile::copy(media.path() + "/one.mp4", media.path() + "/two.mp4"));

  const Outcome run = Headless({media.path()}, app.path() + "/empty");
  EXPECT_EQ(run.exitCode, 1) << run.said.toStdString();
  EXPECT_EQ(run.recorded, (QStringList{"failed\t" + media.path() + "/one.mp4", "failed\t" + media.path() + "/two.mp4"}));
}

}  // namespace
