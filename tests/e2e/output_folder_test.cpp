/*
 * Runs a copy of the program as a child process with a scripted encoder and judges it from
 * outside, by exit status, standard error, recorded encoder runs and files left behind. Each test
 * gets fresh temporary folders for the program with its qv.ini, for two source clips and for
 * outputs. Within a test the encoder's record grows from run to run, so counts cover the whole
 * test and the last entry belongs to the latest run. Headless runs are waited for; the watch run
 * lives until its test sends SIGTERM.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>

#include "tests/common/FakeEncoder.h"
#include "tests/common/ProgramCopy.h"
#include "tests/common/TestMedia.h"

// The outputs in a folder of their own, with the real program: named,
// kept apart and never written over as beside their sources, from
// --output-folder or the stored SaveTo, and refused before anything starts
// when the folder cannot take them.

namespace {

struct Result {
  int exitCode = -1;
  QString errors;
};

class OutputFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(CopyProgramTo(app.path() + "/"));
    FakeEncoderOptions encoder;
    // Copy rather than None or Text: the runs must end with status 0, and a second run has to tell
    // from the outputs which sources they came from.
    encoder.output = FakeEncoderOptions::Output::Copy;
    encoder.progress = false;
    encoder.sleepMs = 0;
    WriteFakeEncoder(Lib(), encoder);
    ASSERT_TRUE(MakeClip(media.path() + "/clip.mov", 2, 160, 90));
    ASSERT_TRUE(MakeClip(media.path() + "/film.mkv", 2, 160, 90));
  }
  // A failed ASSERT leaves a test at once, so the watch process may still run here; it has to be
  // gone before its folders are removed.
  void TearDown() override {
    if (watch.state() != QProcess::NotRunning) {
      watch.kill();
      watch.waitForFinished();
    }
  }
  QString Lib() const { return app.path() + "/lib/"; }
  QProcessEnvironment Environment() const {
    return ProgramEnvironment(app.path());
  }
  // Blocks until the program ends, two minutes at most, then reads standard error in one go. The
  // timeout is an EXPECT, since ASSERT cannot be used in a function that returns a value.
  Result Run(const QStringList& arguments) {
    QProcess program;
    program.setProcessEnvironment(Environment());
    program.start(app.path() + "/quillvane", arguments);
    EXPECT_TRUE(program.waitForFinished(120000));
    return {program.exitCode(), QString::fromLocal8Bit(program.readAllStandardError())};
  }
  // Replaces the whole file, as WriteOnly truncates; an empty text leaves an empty qv.ini, not a
  // missing one.
  void WriteIni(const QByteArray& text) {
    QFile ini(app.path() + "/qv.ini");
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write(text);
  }
  // A file that cannot be opened reads as empty, so a check that a key is absent also holds
  // without a qv.ini.
  QByteArray Ini() const {
    QFile file(app.path() + "/qv.ini");
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
  // The encoder's outputs, in the order of its runs.
  QStringList Outputs() const {
    QStringList outputs;
    for (const QStringList& run : FakeEncoderRuns(Lib())) outputs << RunOption(run, "-o");
    return outputs;
  }
  QStringList Files(const QString& folder) const { return QDir(folder).entryList(QDir::Files, QDir::Name); }

  QTemporaryDir app, media, out;
  QProcess watch;
};

TEST_F(OutputFolder, OutputsGoThereNamedAsBesideTheirSourcesAndNothingThereIsWrittenOver) {
  // Someone's file under the first output's name.
  {
    QFile theirs(out.path() + "/clip.mkv");
    ASSERT_TRUE(theirs.open(QIODevice::WriteOnly));
    theirs.write("theirs");
  }
  const Result first = Run({"--headless", "--output-folder", out.path(), media.path()});
  ASSERT_EQ(first.exitCode, 0) << first.errors.toStdString();
  const QStringList outputs = Outputs();
  ASSERT_EQ(outputs.size(), 2);
  // The folder's path is escaped as it goes into a pattern. A taken name gets an underscore and
  // six characters before the extension, as in clip_a1b2c3.mkv.
  EXPECT_TRUE(QRegularExpression("^" + QRegularExpression::escape(out.path()) + "/clip_[a-z0-9]{6}\\.mkv$")
                  .match(outputs.at(0))
                  .hasMatch())
      << outputs.at(0).toStdString();
  EXPECT_EQ(outputs.at(1), out.path() + "/film.mkv");
  QFile theirs(out.path() + "/clip.mkv");
  ASSERT_TRUE(theirs.open(QIODevice::ReadOnly));
  EXPECT_EQ(theirs.readAll(), "theirs");
  EXPECT_EQ(Files(media.path()), (QStringList{"clip.mov", "film.mkv"}));
  // Their clip.mkv, the renamed clip and film.mkv.
  EXPECT_EQ(Files(out.path()).size(), 3);
  EXPECT_FALSE(Ini().contains("SaveTo")) << "the option is for this run";

  // Run again: the outputs there name their sources, which are left out; a
  // run beside the sources does not know of them and converts both there.
  const Result again = Run({"--headless", "--output-folder", out.path(), media.path()});
  EXPECT_EQ(again.exitCode, 0) << again.errors.toStdString();
  // Still the two runs from before, 2 + 0, as the record was not cleared.
  EXPECT_EQ(Outputs().size(), 2);
  EXPECT_TRUE(again.errors.contains("left out: " + media.path() + "/clip.mov")) << again.errors.toStdString();
  EXPECT_TRUE(again.errors.contains("left out: " + media.path() + "/film.mkv")) << again.errors.toStdString();
}

TEST_F(OutputFolder, TheStoredFolderIsUsedAndTheOptionWinsOverIt) {
  QTemporaryDir stored;
  WriteIni("[Quillvane]\r\nSaveTo=" + stored.path().toUtf8() + "\r\n");
  ASSERT_EQ(Run({"--headless", media.path() + "/film.mkv"}).exitCode, 0);
  EXPECT_EQ(Outputs().last(), stored.path() + "/film.mkv");
  // qv.ini still names the stored folder here, so both are given and the option decides.
  ASSERT_EQ(Run({"--headless", "--output-folder", out.path(), media.path() + "/film.mkv"}).exitCode, 0);
  EXPECT_EQ(Outputs().last(), out.path() + "/film.mkv");
  // "beside" is beside the source, as a missing key.
  WriteIni("[Quillvane]\r\nSaveTo=beside\r\n");
  // clip.mov and not film.mkv: beside its source, the output of film.mkv would meet the source's
  // own name, while clip.mkv is free.
  ASSERT_EQ(Run({"--headless", media.path() + "/clip.mov"}).exitCode, 0);
  EXPECT_EQ(Outputs().last(), media.path() + "/clip.mkv");
}

TEST_F(OutputFolder, AFolderThatCannotTakeTheOutputsIsAUsageError) {
  const QString gone = out.path() + "/gone";
  const QString file = media.path() + "/clip.mov";
  QTemporaryDir locked;
  // Can be entered and listed, but no file can be created in it.
  QFile::setPermissions(locked.path(), QFile::ReadOwner | QFile::ExeOwner);
  struct Case {
    const char* why;
    QByteArray ini;
    QStringList arguments;
    const char* said;
  };
  // The option without a value comes last on its command line; placed before the folder, it would
  // take that as its value.
  QList<Case> cases = {
      {"no such folder", "", {"--headless", "--output-folder", gone, media.path()}, "no such folder"},
      {"a file", "", {"--headless", "--output-folder", file, media.path()}, "no such folder"},
      {"no value", "", {"--headless", media.path(), "--output-folder"}, "--output-folder needs a value"},
      {"watch, no such folder", "", {"--watch", "--output-folder", gone, media.path()}, "no such folder"},
      {"stored, gone", "[Quillvane]\r\nSaveTo=" + gone.toUtf8() + "\r\n", {"--headless", media.path()},
       "does not exist; name another with --output-folder DIR"},
      {"stored, gone, watch", "[Quillvane]\r\nSaveTo=" + gone.toUtf8() + "\r\n", {"--watch", media.path()},
       "does not exist; name another with --output-folder DIR"},
  };
  // Root writes in any folder.
  if (::geteuid() != 0) {
    cases.append({"not writable", "", {"--headless", "--output-folder", locked.path(), media.path()}, "cannot write in"});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    // Written for each case, also when empty, so that a SaveTo from the case before does not reach
    // the next one.
    WriteIni(c.ini);
    // A --watch that was not refused would keep running, and the wait in Run would fail.
    const Result result = Run(c.arguments);
    EXPECT_EQ(result.exitCode, 2) << result.errors.toStdString();
    EXPECT_TRUE(result.errors.contains(QLatin1String(c.said))) << result.errors.toStdString();
    EXPECT_TRUE(result.errors.contains("Usage: quillvane")) << result.errors.toStdString();
  }
  EXPECT_TRUE(FakeEncoderRuns(Lib()).isEmpty());
  EXPECT_EQ(Files(media.path()), (QStringList{"clip.mov", "film.mkv"}));
  // Reached even when a case fails, as the checks above are EXPECTs.
  QFile::setPermissions(locked.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST_F(OutputFolder, AWatchedFolderConvertsIntoIt) {
  watch.setProcessEnvironment(Environment());
  watch.start(app.path() + "/quillvane", {"--watch", "--output-folder", out.path(), media.path()});
  ASSERT_TRUE(watch.waitForStarted());
  // Done once each output passed its check: a SIGTERM before removes the one being written.
  QString said;
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        // Each read returns only what is new, so the text is collected until both lines are in it.
        said += QString::fromLocal8Bit(watch.readAllStandardError());
        return said.count("] done: ") == 2;
      },
      120000))
      << said.toStdString();
  ::kill(static_cast<pid_t>(watch.processId()), SIGTERM);
  ASSERT_TRUE(watch.waitForFinished(60000));
  EXPECT_EQ(watch.exitCode(), 0);
  EXPECT_EQ(Files(out.path()), (QStringList{"clip.mkv", "film.mkv"}));
  EXPECT_EQ(Files(media.path()), (QStringList{"clip.mov", "film.mkv"}));
}

}  // namespace
