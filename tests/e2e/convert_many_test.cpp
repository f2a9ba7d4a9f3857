#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "tests/common/FakeEncoder.h"
#include "tests/common/QtPrinters.h"
#include "tests/common/TestMedia.h"

// scripts/convert-many with GNU parallel, the real program and a stand-in
// encoder whose output is a copy of its input. Other machines are stand-ins
// too: a fake ssh that runs the command on this machine, and real ssh to a
// port where nothing listens.

namespace {

struct Result {
  int exitCode = -1;
  QString summary;   // standard output
  QString messages;  // standard error
};

class ConvertMany : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(QFile::copy(QV_PROGRAM, app.path() + "/quillvane"));
    QFile::setPermissions(app.path() + "/quillvane", QFile::ReadOwner | QFile::ExeOwner);
    FakeEncoderOptions encoder;
    encoder.output = FakeEncoderOptions::Output::Copy;
    encoder.progress = false;
    encoder.sleepMs = 0;
    WriteFakeEncoder(lib, encoder);
  }
  QStringList Clips(int count) {
    QStringList clips{media.path() + "/clip 0.mkv"};
    EXPECT_TRUE(MakeClip(clips.first(), 2, 160, 90));
    for (int i = 1; i < count; ++i) {
      clips << media.path() + QStringLiteral("/clip %1.mkv").arg(i);
      EXPECT_TRUE(QFile::copy(clips.first(), clips.last()));
    }
    return clips;
  }
  void WriteScript(const QString& name, const QString& text) {
    Write(name, text);
    QFile::setPermissions(app.path() + "/" + name, QFile::ReadOwner | QFile::ExeOwner);
  }
  void Write(const QString& name, const QString& text) {
    QFile file(app.path() + "/" + name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text.toUtf8());
  }
  // program is what QUILLVANE names; the program's folder leads the PATH.
  Result Run(const QStringList& hosts, const QStringList& files, const QString& program) {
    Write("hosts", hosts.join('\n') + '\n');
    Write("files", files.join('\n') + '\n');
    QProcess script;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QUILLVANE", program);
    env.insert("HOME", app.path());
    env.insert("PATH", app.path() + ":" + env.value("PATH"));
    script.setProcessEnvironment(env);
    script.start(QV_SOURCE_DIR "/scripts/convert-many", {app.path() + "/hosts", app.path() + "/files"});
    EXPECT_TRUE(script.waitForFinished(300000));
    return {script.exitCode(), QString::fromUtf8(script.readAllStandardOutput()),
            QString::fromUtf8(script.readAllStandardError())};
  }
  QStringList Converted() const {
    QStringList sources;
    for (const QStringList& run : FakeEncoderRuns(lib)) sources << RunOption(run, "-i");
    sources.sort();
    return sources;
  }
  QTemporaryDir app, media;
  const QString lib = app.path() + "/lib/";
};

// A host that cannot be reached is left out; one that logs in but lacks
// the program gets its share of files, which another host then converts.
TEST_F(ConvertMany, EveryFileConvertsOnceOnTheHostsThatCanConvert) {
  WriteScript("fake-ssh",
              "#!/bin/sh\n"
              "# Runs the command here; on the host \"bare\" without the program on the PATH.\n"
              "while [ \"${1#-}\" != \"$1\" ]; do case $1 in -o|-p|-l) shift;; esac; shift; done\n"
              "host=$1; shift; [ \"$1\" = -- ] && shift\n"
              "[ \"$host\" = bare ] && PATH=/usr/bin:/bin\n"
              "exec bash -c \"$*\"\n");
  const QString fakeSsh = app.path() + "/fake-ssh";
  const QString closed = "ssh -o ConnectTimeout=5 -p 1 127.0.0.1";
  QStringList files = Clips(12);
  const Result result = Run({":", closed, "/" + fakeSsh + " twin", "/" + fakeSsh + " bare"}, files, "quillvane");

  EXPECT_EQ(result.exitCode, 0) << result.messages.toStdString();
  files.sort();
  EXPECT_EQ(Converted(), files);
  EXPECT_TRUE(result.messages.contains("convert-many: quillvane is not installed on " + fakeSsh + " bare"))
      << result.messages.toStdString();
  const QString said = result.summary;
  EXPECT_TRUE(said.startsWith("convert-many: 12 of 12 files converted, 0 failed\n")) << said.toStdString();
  EXPECT_TRUE(said.contains(QRegularExpression("\n  this machine \\(:\\): [1-9][0-9]* converted, 0 failed"))) << said.toStdString();
  EXPECT_TRUE(said.contains(QRegularExpression("\n  " + QRegularExpression::escape(fakeSsh) + " twin: [1-9][0-9]* converted, 0 failed")))
      << said.toStdString();
  EXPECT_TRUE(said.contains("\n  " + closed + ": could not be reached\n")) << said.toStdString();
  EXPECT_TRUE(said.contains("\n  " + fakeSsh + " bare: 0 converted, 0 failed")) << said.toStdString();
}

// The exit status counts the files that did not convert, whatever made them
// fail; a missing file fails alone, not the files given to the same program.
TEST_F(ConvertMany, ExitsWithTheNumberOfFilesThatFailed) {
  const QStringList clips = Clips(2);
  for (const char* name : {"broken.mkv", "notes.txt"}) {
    QFile text(media.path() + "/" + name);
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a video");
  }
  const QStringList files{clips[0], media.path() + "/broken.mkv", media.path() + "/gone.mkv", "",
                          media.path() + "/notes.txt", clips[1]};
  const Result result = Run({":"}, files, app.path() + "/quillvane");

  EXPECT_EQ(result.exitCode, 3) << result.messages.toStdString();
  EXPECT_EQ(Converted(), clips);
  EXPECT_TRUE(result.messages.contains("convert-many: no such file: " + media.path() + "/gone.mkv"))
      << result.messages.toStdString();
  EXPECT_EQ(result.summary, "convert-many: 2 of 5 files converted, 3 failed\n"
                            "  this machine (:): 2 converted, 3 failed (1 at a time)\n");
}

// "2/:" runs two programs at once here, and so does ":" listed twice. The
// program is started through a front that waits (a while at most) until
// two have started, and records how many it saw.
TEST_F(ConvertMany, AHostRunsAsManyProgramsAtOnceAsItsSlots) {
  WriteScript("front",
              "#!/bin/sh\n"
              "here=$(dirname \"$0\")\n"
              "echo $$ >> \"$here/starts\"\n"
              "i=0\n"
              "while [ \"$(wc -l < \"$here/starts\")\" -lt 2 ] && [ $i -lt 200 ]; do sleep 0.1; i=$((i + 1)); done\n"
              "wc -l < \"$here/starts\" >> \"$here/seen\"\n"
              "exec \"$here/quillvane\" \"$@\"\n");
  const QStringList clips = Clips(4);
  for (const QStringList& hosts : {QStringList{"2/:"}, QStringList{":", "# the same machine again", ":"}}) {
    SCOPED_TRACE(hosts.join(' ').toStdString());
    QFile::remove(app.path() + "/starts");
    QFile::remove(app.path() + "/seen");
    QFile::remove(lib + "args.txt");
    const Result result = Run(hosts, clips, app.path() + "/front");
    EXPECT_EQ(result.exitCode, 0) << result.messages.toStdString();
    EXPECT_EQ(Converted(), clips);
    QFile seen(app.path() + "/seen");
    ASSERT_TRUE(seen.open(QIODevice::ReadOnly));
    EXPECT_EQ(seen.readAll(), "2\n2\n");
    EXPECT_TRUE(result.summary.contains("  this machine (:): 4 converted, 0 failed (2 at a time)\n"))
        << result.summary.toStdString();
  }
}

}  // namespace
