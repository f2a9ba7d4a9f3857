#include <gtest/gtest.h>
#include <signal.h>

#include <QDir>
#include <QFile>
#include <QProcess>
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
    WriteScript("fake-ssh",
                "#!/bin/sh\n"
                "# Runs the command here; on the host \"bare\" without the program on the PATH.\n"
                "# Each login complains of the locale, as a host that lacks the caller's does,\n"
                "# and has the login shell in SHELL, as sshd sets it: GNU parallel's remote\n"
                "# side runs the command with it.\n"
                "export SHELL=/bin/sh\n"
                "echo \"bash: warning: setlocale: LC_ALL: cannot change locale (de_DE.UTF-8)\" >&2\n"
                "while [ \"${1#-}\" != \"$1\" ]; do case $1 in -o|-p|-l) shift;; esac; shift; done\n"
                "host=$1; shift; [ \"$1\" = -- ] && shift\n"
                "[ \"$host\" = bare ] && PATH=/usr/bin:/bin\n"
                "exec bash -c \"$*\"\n");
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
    QFile::setPermissions(app.path() + "/" + name, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }
  void Write(const QString& name, const QString& text) {
    QFile file(app.path() + "/" + name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text.toUtf8());
  }
  // program is what QUILLVANE names; the program's folder leads the PATH.
  // limit, when given, is each file's time limit in seconds.
  Result Run(const QStringList& hosts, const QStringList& files, const QString& program, const QString& limit = {}) {
    Write("hosts", hosts.join('\n') + '\n');
    Write("files", files.join('\n') + '\n');
    QProcess script;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QUILLVANE", program);
    if (!limit.isEmpty()) env.insert("CONVERT_MANY_LIMIT", limit);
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
  const QString fakeSsh = app.path() + "/fake-ssh";
};

// A host that cannot be reached is left out; one that logs in but lacks
// the program gets its share of files (GNU parallel may drop what that
// attempt printed), which another host then converts.
TEST_F(ConvertMany, EveryFileConvertsHereWhenTheOtherHostsCannot) {
  const QString closed = "ssh -o ConnectTimeout=5 -p 1 127.0.0.1";
  QStringList files = Clips(12);
  const Result result = Run({":", closed, "/" + fakeSsh + " bare"}, files, "quillvane");

  EXPECT_EQ(result.exitCode, 0) << result.messages.toStdString();
  files.sort();
  EXPECT_EQ(Converted(), files);
  EXPECT_EQ(result.summary, "convert-many: 12 of 12 files converted, 0 failed\n"
                            "  this machine (:): 12 converted, 0 failed (1 at a time)\n"
                            "  " + closed + ": could not be reached\n"
                            "  " + fakeSsh + " bare: 0 converted, 0 failed (1 at a time)\n");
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

// What a program prints cannot count a file as converted: a failed file
// whose path holds a line break and "[1/1] done" counts as failed. A folder
// in the list counts as the files found in it.
TEST_F(ConvertMany, AFileCountsAsConvertedOnlyByTheProgramsRecord) {
  const QString folder = media.path() + "/folder";
  ASSERT_TRUE(QDir().mkpath(folder));
  ASSERT_TRUE(MakeClip(folder + "/good.mkv", 2, 160, 90));
  ASSERT_TRUE(QDir().mkpath(folder + "/x\n[1"));
  QFile forged(folder + "/x\n[1/1] done\n.mkv");
  ASSERT_TRUE(forged.open(QIODevice::WriteOnly));
  forged.write("not a video");
  forged.close();
  const Result result = Run({":"}, {folder}, "quillvane");

  EXPECT_EQ(result.exitCode, 1) << result.messages.toStdString();
  EXPECT_EQ(Converted(), QStringList{folder + "/good.mkv"});
  EXPECT_EQ(result.summary, "convert-many: 1 of 2 files converted, 1 failed\n"
                            "  this machine (:): 1 converted, 1 failed (1 at a time)\n");
}

// A host whose program hangs keeps its share only for the share's time
// limit; then the share moves to another host, and the hung program ends.
// So does a host whose one program converts several files at once.
TEST_F(ConvertMany, AShareMovesOnFromAHostWhoseProgramHangs) {
  WriteScript("front",
              "#!/bin/sh\n"
              "here=$(dirname \"$0\")\n"
              "case $PARALLEL_SSHLOGIN in\n"
              "  *stuck) echo $$ >> \"$here/hung\"; exec sleep 1000;;\n"
              "esac\n"
              "exec \"$here/quillvane\" \"$@\"\n");
  const struct {
    QString stuck;
    QString summaryLine;
  } cases[] = {
      {"/" + fakeSsh + " stuck", "  " + fakeSsh + " stuck: 0 converted, 0 failed (1 at a time)\n"},
      {"2*" + fakeSsh + " stuck", "  " + fakeSsh + " stuck: 0 converted, 0 failed (2 at a time, one program)\n"},
  };
  const QStringList clips = Clips(2);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stuck.toStdString());
    QFile::remove(app.path() + "/hung");
    QFile::remove(lib + "args.txt");
    const Result result = Run({":", c.stuck}, clips, app.path() + "/front", "20");

    EXPECT_EQ(result.exitCode, 0) << result.messages.toStdString();
    EXPECT_EQ(Converted(), clips);
    EXPECT_EQ(result.summary, "convert-many: 2 of 2 files converted, 0 failed\n"
                              "  this machine (:): 2 converted, 0 failed (1 at a time)\n" + c.summaryLine);
    QFile hung(app.path() + "/hung");
    ASSERT_TRUE(hung.open(QIODevice::ReadOnly)) << "the stuck host got no share";
    const pid_t pid = hung.readLine().trimmed().toInt();
    EXPECT_NE(::kill(pid, 0), 0) << "the hung program still runs";
    EXPECT_TRUE(result.messages.contains(" did not end on " + fakeSsh + " stuck (lost, or past its time limit); its files move to :\n"))
        << result.messages.toStdString();
  }
}

// "N/host" runs N programs at once there, here and on another machine, and
// ":" listed twice runs two. The program is started through a front that
// waits (a while at most) until N have started, and records how many it saw.
TEST_F(ConvertMany, AHostRunsAsManyProgramsAtOnceAsItsSlots) {
  const struct {
    QStringList hosts;
    int programs;
    QString summaryLine;
  } cases[] = {
      {{"2/:"}, 2, "  this machine (:): 6 converted, 0 failed (2 at a time)\n"},
      {{":", "# the same machine again", ":"}, 2, "  this machine (:): 6 converted, 0 failed (2 at a time)\n"},
      // More slots than this machine has threads, which GNU parallel's host
      // check would put in their place.
      {{"3/" + fakeSsh + " twin"}, 3, "  " + fakeSsh + " twin: 6 converted, 0 failed (3 at a time)\n"},
  };
  const QStringList clips = Clips(6);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.hosts.join(' ').toStdString());
    WriteScript("front",
                QStringLiteral("#!/bin/sh\n"
                               "here=$(dirname \"$0\")\n"
                               "echo $$ >> \"$here/starts\"\n"
                               "i=0\n"
                               "while [ \"$(wc -l < \"$here/starts\")\" -lt %1 ] && [ $i -lt 600 ]; do\n"
                               "  sleep 0.1; i=$((i + 1))\n"
                               "done\n"
                               "wc -l < \"$here/starts\" >> \"$here/seen\"\n"
                               "exec \"$here/quillvane\" \"$@\"\n")
                    .arg(c.programs));
    QFile::remove(app.path() + "/starts");
    QFile::remove(app.path() + "/seen");
    QFile::remove(lib + "args.txt");
    const Result result = Run(c.hosts, clips, app.path() + "/front");
    EXPECT_EQ(result.exitCode, 0) << result.messages.toStdString();
    EXPECT_EQ(Converted(), clips);
    QFile seen(app.path() + "/seen");
    ASSERT_TRUE(seen.open(QIODevice::ReadOnly));
    const QString eachSaw = QString::number(c.programs) + '\n';
    EXPECT_EQ(QString::fromLatin1(seen.readAll()), eachSaw.repeated(c.programs));
    EXPECT_TRUE(result.summary.contains(c.summaryLine)) << result.summary.toStdString();
  }
}

// "N*host" runs one program there that converts N files at once (--jobs N);
// its lines add up with the host's other lines. Each file converts once and
// counts on the host whose program was given it. Beside a host of one file
// at a time, the one program comes back for more shares, none larger than
// the smaller host's fair part (6 files over 3 encoders).
TEST_F(ConvertMany, AHostOfOneProgramConvertsSeveralFilesAtOnce) {
  const QString twin = fakeSsh + " twin";
  const struct {
    QStringList hosts;
    QList<std::pair<QString, QString>> jobs;  // each host in order, and what --jobs its programs get ("-" none)
    bool oneProgramEach;
    int mostFiles;  // that one program is given
  } cases[] = {
      {{"2*:"}, {{":", "2"}}, true, 6},
      {{":", "# the same machine again", "2*:"}, {{":", "3"}}, true, 6},
      {{"3*" + twin}, {{twin, "3"}}, true, 6},
      {{"2*:", "/" + twin}, {{":", "2"}, {twin, "-"}}, false, 2},
  };
  // The front records each program start: its host, its --jobs and how many
  // files it was given.
  WriteScript("front",
              "#!/bin/sh\n"
              "here=$(dirname \"$0\") jobs=- files=0 skip=\n"
              "for a; do\n"
              "  case $skip$a in\n"
              "    jobs*) jobs=$a skip=;; results*) skip=;;\n"
              "    --jobs) skip=jobs;; --results) skip=results;; --headless) ;;\n"
              "    *) files=$((files + 1));;\n"
              "  esac\n"
              "done\n"
              "printf '%s\\t%s\\t%s\\n' \"$PARALLEL_SSHLOGIN\" $jobs $files >> \"$here/starts\"\n"
              "exec \"$here/quillvane\" \"$@\"\n");
  const QStringList clips = Clips(6);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.hosts.join(' ').toStdString());
    QFile::remove(app.path() + "/starts");
    QFile::remove(lib + "args.txt");
    const Result result = Run(c.hosts, clips, app.path() + "/front");

    EXPECT_EQ(result.exitCode, 0) << result.messages.toStdString();
    EXPECT_EQ(Converted(), clips);
    QFile startsFile(app.path() + "/starts");
    ASSERT_TRUE(startsFile.open(QIODevice::ReadOnly));
    const QStringList starts = QString::fromUtf8(startsFile.readAll()).split('\n', Qt::SkipEmptyParts);
    QString summary = "convert-many: 6 of 6 files converted, 0 failed\n";
    for (const auto& [login, jobs] : c.jobs) {
      int programs = 0, given = 0;
      for (const QString& start : starts) {
        const QStringList fields = start.split('\t');
        ASSERT_EQ(fields.size(), 3) << start.toStdString();
        if (fields[0] != login) continue;
        ++programs;
        given += fields[2].toInt();
        EXPECT_EQ(fields[1], jobs) << login.toStdString();
        EXPECT_LE(fields[2].toInt(), c.mostFiles) << login.toStdString();
      }
      EXPECT_GE(programs, 1) << login.toStdString();
      if (c.oneProgramEach) {
        EXPECT_EQ(programs, 1) << login.toStdString();
      }
      summary += QStringLiteral("  %1: %2 converted, 0 failed (%3 at a time%4)\n")
                     .arg(login == ":" ? QStringLiteral("this machine (:)") : login)
                     .arg(given)
                     .arg(jobs == "-" ? QStringLiteral("1") : jobs, jobs == "-" ? QString() : QStringLiteral(", one program"));
    }
    EXPECT_EQ(result.summary, summary) << starts.join('\n').toStdString();
  }
}

}  // namespace
