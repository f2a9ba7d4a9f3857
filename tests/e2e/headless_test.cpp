#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cstdlib>

#include "encode/EncoderCapabilities.h"
#include "settings/ProfileNames.h"
#include "tests/common/FakeEncoder.h"
#include "tests/common/ProgramCopy.h"
#include "tests/common/TestMedia.h"

// The program without its window, as a script or a server runs it, with the
// real encoder.

namespace {

struct Result {
  int exitCode = -1;
  QString errors;
};

class Headless : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(CopyProgramTo(app.path() + "/"));
  }
  // Blocks until the program ends, for at most five minutes. A timeout is only an EXPECT failure,
  // so the test goes on with whatever exit code and output there is by then.
  Result Run(const QStringList& arguments) {
    QProcess program;
    program.setProcessEnvironment(ProgramEnvironment(app.path()));
    program.start(app.path() + "/quillvane", arguments);
    EXPECT_TRUE(program.waitForFinished(300000));
    return {program.exitCode(), QString::fromLocal8Bit(program.readAllStandardError())};
  }
  // A missing qv.ini and an empty one both give an empty array, so callers can't tell them apart
  // by this.
  QByteArray Ini() const {
    QFile file(app.path() + "/qv.ini");
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
  QTemporaryDir app, media;
};

TEST_F(Headless, ConvertsEveryFileAndLeavesTheSettingsAlone) {
  for (const char* name : {"one.mp4", "two.mp4"}) ASSERT_TRUE(MakeClip(media.path() + "/" + name, 2, 160, 90));
  // A run without a settings file uses the default settings and creates none.
  ASSERT_EQ(Run({"--headless", media.path() + "/one.mp4"}).exitCode, 0);
  // Without this the leftover output would satisfy the exists check below, and the folder run
  // would leave one.mp4 out as already converted instead of counting 2 of 2.
  QFile::remove(media.path() + "/one.mkv");
  const QByteArray ini = Ini();
  ASSERT_TRUE(ini.isEmpty());

  const Result result = Run({"--headless", "--format", "mkv", media.path()});
  EXPECT_EQ(result.exitCode, 0) << result.errors.toStdString();
  EXPECT_TRUE(QFile::exists(media.path() + "/one.mkv"));
  EXPECT_TRUE(QFile::exists(media.path() + "/two.mkv"));
  EXPECT_TRUE(result.errors.contains("2 of 2 files converted, 0 failed"));
  EXPECT_EQ(Ini(), ini);

  // Each done line shows its source's size and its output's.
  static const QRegularExpression started(QStringLiteral("^\\[(\\d)/2\\] (/.+)$"));
  // A done line carries only the file's number, so its source comes from the start line with the
  // same number: "[1/2] /m/one.mp4" stores 1, and "[1/2] done: ..." looks 1 up. The start pattern
  // wants a slash after the bracket, so it never takes a done line for a path.
  static const QRegularExpression done(QStringLiteral("^\\[(\\d)/2\\] done: (.+) → (.+)$"));
  QHash<QString, QString> sources;  // by number
  int doneLines = 0;
  for (const QString& line : result.errors.split('\n')) {
    if (const QRegularExpressionMatch match = started.match(line); match.hasMatch())
      sources.insert(match.captured(1), match.captured(2));
    const QRegularExpressionMatch match = done.match(line);
    if (!match.hasMatch()) continue;
    ++doneLines;
    const QString source = sources.value(match.captured(1));
    // Fails if a done line comes before the start line of its number, as the lookup then gives an
    // empty string.
    ASSERT_FALSE(source.isEmpty()) << line.toStdString();
    const QString output = source.left(source.lastIndexOf('.')) + ".mkv";
    EXPECT_TRUE(ShowsSize(match.captured(2), QFileInfo(source).size())) << line.toStdString();
    EXPECT_TRUE(ShowsSize(match.captured(3), QFileInfo(output).size())) << line.toStdString();
  }
  // The size checks sit inside the loop and would pass unseen if no line matched the pattern.
  EXPECT_EQ(doneLines, 2) << result.errors.toStdString();
}

// Each file that does not convert is named with why.
TEST_F(Headless, FilesThatCannotConvertFailWithTheirReasonsAndTheOthersConvert) {
  ASSERT_TRUE(MakeClip(media.path() + "/good.mp4", 2, 160, 90));
  // Both hold the same text, but broken.mp4 passes the extension check and fails only when it is
  // read, while notes.txt is turned away by its extension.
  for (const char* name : {"broken.mp4", "notes.txt"}) {
    QFile text(media.path() + "/" + name);
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    ASSERT_GT(text.write("not a video"), 0);
  }
  const Result result =
      Run({"--headless", media.path() + "/good.mp4", media.path() + "/broken.mp4", media.path() + "/notes.txt"});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_TRUE(QFile::exists(media.path() + "/good.mkv"));
  const QString said = result.errors;
  EXPECT_TRUE(said.contains("quillvane: an unsupported extension, the file is left out: " + media.path() + "/notes.txt\n"))
      << said.toStdString();
  // The numbering counts the two files that got past the extension check, hence 2/2, while the
  // summary below counts all three given.
  EXPECT_TRUE(said.contains("[2/2] " + media.path() + "/broken.mp4\n[2/2] failed: not a video the media library can read\n"))
      << said.toStdString();
  EXPECT_FALSE(said.contains("extension is not supported"));
  EXPECT_TRUE(said.contains("1 of 3 files converted, 2 failed")) << said.toStdString();
}

TEST_F(Headless, UsageErrorsEndWithStatusTwo) {
  // Empty strings pad the rows to three and are dropped below, so the last row is --headless with
  // no file at all.
  const char* const bad[][3] = {{"--headless", "--bogus", "x"}, {"--headless", "--format", "avi"}, {"--headless", "", ""}};
  for (const auto& arguments : bad) {
    QStringList args;
    for (const char* a : arguments)
      if (*a) args << a;
    const Result result = Run(args);
    EXPECT_EQ(result.exitCode, 2) << args.join(' ').toStdString();
    EXPECT_TRUE(result.errors.contains("Usage: quillvane")) << args.join(' ').toStdString();
  }
}

TEST_F(Headless, AHardwareProfileWhoseEncoderTheRealEncoderLacksIsRefused) {
  const QStringList offered = AskVideoEncoders("HandBrakeCLI");
  // Walks up from the first built-in preset profile to the first one whose encoder is not offered.
  // Reaching kProfileCount means none is lacking, and there is nothing to refuse on this machine.
  int lacking = Profiles::kFirstBuiltInPreset;
  while (lacking < Profiles::kProfileCount && MissingEncoder(lacking, offered).isEmpty()) ++lacking;
  if (lacking == Profiles::kProfileCount) GTEST_SKIP() << "this machine offers every hardware encoder";
  ASSERT_TRUE(MakeClip(media.path() + "/clip.mp4", 2, 160, 90));
  const Result result = Run({"--headless", "--profile", Profiles::StableName(lacking), media.path()});
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_TRUE(result.errors.contains("needs the video encoder " + MissingEncoder(lacking, offered)))
      << result.errors.toStdString();
  // The source alone in the folder shows that the refusal came before any output was created.
  EXPECT_EQ(QDir(media.path()).entryList(QDir::Files), QStringList{"clip.mp4"});
}

// An installed program logs in the user's state folder; the log an earlier
// version kept with the settings moves there.
TEST_F(Headless, AnInstalledProgramKeepsItsLogInTheStateFolder) {
  WriteFakeEncoder(app.path() + "/lib/", 0, 0);
  // The temporary QFile creates an empty marker and closes it at the end of the statement; the
  // marker's presence makes the program count as installed.
  QFile(app.path() + "/quillvane.installed").open(QIODevice::WriteOnly);
  const QString oldLog = app.path() + "/.config/quillvane/log.txt";
  QDir().mkpath(app.path() + "/.config/quillvane");
  QFile(oldLog).open(QIODevice::WriteOnly);
  ASSERT_TRUE(MakeClip(media.path() + "/clip.mp4", 2, 160, 90));

  ASSERT_EQ(Run({"--headless", media.path() + "/clip.mp4"}).exitCode, 0);
  QFile log(app.path() + "/.local/state/quillvane/log.txt");
  ASSERT_TRUE(log.open(QIODevice::ReadOnly));
  // The old log was created empty, so this text can only come from the run above.
  EXPECT_TRUE(log.readAll().contains("CONVERT FINISHED."));
  EXPECT_FALSE(QFile::exists(oldLog));
  EXPECT_FALSE(QFile::exists(app.path() + "/log.txt"));
}

// A folder of phone clips run again and again, as a scheduled job would:
// the first run converts the two clips, the later ones convert only a clip
// that arrived since, never an output of the runs before, and name the
// clips converted before on standard error without counting them as failed
// or writing them in the results. A file named on its own is converted
// whatever it is.
TEST_F(Headless, AFolderRunAgainConvertsOnlyWhatHasNoOutputOfOursYet) {
  FakeEncoderOptions encoder;
  encoder.output = FakeEncoderOptions::Output::Copy;
  encoder.progress = false;
  encoder.sleepMs = 0;
  const QString lib = app.path() + "/lib/";
  WriteFakeEncoder(lib, encoder);
  // The second clip is itself an .mkv, so the extension alone can't tell a source from an output.
  const QStringList clips{media.path() + "/IMG_2001.mov", media.path() + "/VID_20240701.mkv"};
  for (const QString& clip : clips) ASSERT_TRUE(MakeClip(clip, 2, 160, 90));
  const QString results = app.path() + "/results.txt";
  const auto resultLines = [&] {
    QFile file(results);
    // Keeps a missing results file apart from an empty one: a run that converts nothing must still
    // leave an empty file.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString("(none)");
  };
  const QString arrived = media.path() + "/IMG_2002.mov";

  // The rows build on each other in one media folder, so their order matters: each row's known
  // list is what the rows before it converted.
  const struct {
    const char* run;
    bool newClip;
    QStringList converted;  // the sources the encoder is given
    QStringList known;      // named as converted before
    const char* summary;
  } runs[] = {
      {"first", false, clips, {}, "2 of 2 files converted, 0 failed"},
      {"again", false, {}, clips, "0 of 0 files converted, 0 failed"},
      {"with a new clip", true, {arrived}, clips, "1 of 1 files converted, 0 failed"},
      {"once more", false, {}, {clips.first(), arrived, clips.last()}, "0 of 0 files converted, 0 failed"},
  };
  // The recorded runs add up over the whole test, so each pass looks only at those past this
  // count. In the third pass the list has grown from 2 to 3, and only index 2 is read.
  int encoderRuns = 0;
  for (const auto& r : runs) {
    SCOPED_TRACE(r.run);
    if (r.newClip) {
      ASSERT_TRUE(MakeClip(arrived, 2, 160, 90));
    }
    const Result result = Run({"--headless", "--results", results, media.path()});
    EXPECT_EQ(result.exitCode, 0) << result.errors.toStdString();
    EXPECT_TRUE(result.errors.contains(r.summary)) << result.errors.toStdString();
    QStringList sources;
    const QList<QStringList> all = FakeEncoderRuns(lib);
    for (int i = encoderRuns; i < all.size(); ++i) sources << RunOption(all.at(i), "-i");
    encoderRuns = static_cast<int>(all.size());
    EXPECT_EQ(sources, r.converted);
    for (const QString& known : r.known) {
      EXPECT_TRUE(result.errors.contains("quillvane: already converted (an output of ours is there), left out: " +
                                         known + "\n"))
          << result.errors.toStdString();
    }
    QString expected;
    for (const QString& file : r.converted) expected += "converted\t" + file + "\n";
    EXPECT_EQ(resultLines(), expected);
    EXPECT_FALSE(result.errors.contains("failed:")) << result.errors.toStdString();
  }
  // Three clips and one output for each; an output converted again would make more.
  EXPECT_EQ(QDir(media.path()).entryList(QDir::Files).size(), 6);

  // A clip that already has its output, then that output itself: both would be left out of a
  // folder run.
  for (const QString& named : {clips.first(), media.path() + "/IMG_2001.mkv"}) {
    SCOPED_TRACE(named.toStdString());
    EXPECT_EQ(Run({"--headless", named}).exitCode, 0);
    // The last recorded run before this loop was for IMG_2002.mov and the two names differ, so a
    // pass that started no encoder would fail here.
    EXPECT_EQ(RunOption(FakeEncoderRuns(lib).last(), "-i"), named);
  }
}

}  // namespace
