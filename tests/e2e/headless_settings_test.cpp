// The options of a headless run change that run only: qv.ini is read, never
// written, and the next plain run converts with the stored settings. The run
// needs no display and no platform plugin.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "settings/IniFile.h"
#include "settings/SettingsFile.h"
#include "tests/common/FakeEncoder.h"
#include "tests/common/TestMedia.h"

namespace {

// Gives each test its own program folder, with encoder and presets, and one two-second clip. Run
// starts the program there; Ini and LastFormat then read back what that run left in the folder.
class HeadlessSettings : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(QFile::copy(QV_PROGRAM, app.path() + "/quillvane"));
    QFile::setPermissions(app.path() + "/quillvane", QFile::ReadOwner | QFile::ExeOwner);
    WriteFakeEncoder(app.path() + "/lib/", 0, 50);
    ASSERT_TRUE(QFile::copy(QV_PRESET_FILE, app.path() + "/lib/quillvane-presets.json"));
    ASSERT_TRUE(MakeClip(media.path() + "/clip.mp4", 2, 160, 90));
  }
  // The run's exit code; a platform that does not exist shows that none is loaded.
  int Run(QStringList arguments) {
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "no-such-platform");
    env.remove("DISPLAY");
    env.insert("HOME", app.path());
    program.setProcessEnvironment(env);
    // The given options end up between --headless and the clip's path. The list is taken by value,
    // so the caller's table row stays as it was.
    arguments.prepend("--headless");
    arguments << media.path() + "/clip.mp4";
    program.start(app.path() + "/quillvane", arguments);
    EXPECT_TRUE(program.waitForFinished(120000));
    // Checked separately because the exit code means nothing after a crash.
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << program.readAllStandardError().toStdString();
    // Clears the outputs so that the next run starts with the source alone. The second pattern
    // must end in v: it matches clip.mkv and clip.m4v but spares the source, clip.mp4.
    for (const QString& output : QDir(media.path()).entryList({"clip_*", "clip.m*v"})) QFile::remove(media.path() + "/" + output);
    return program.exitCode();
  }
  // Empty when the file is missing or cannot be opened, so a comparison with the stored text also
  // notices a deleted qv.ini.
  QByteArray Ini() const {
    QFile file(app.path() + "/qv.ini");
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
  // The value after -f in the latest recorded encoder run, or an empty string when none is
  // recorded. Run does not clear the record, so a test with several runs has to look at the last
  // entry.
  QString LastFormat() const {
    const QList<QStringList> runs = FakeEncoderRuns(app.path() + "/lib/");
    return runs.isEmpty() ? QString() : RunOption(runs.last(), "-f");
  }
  QTemporaryDir app, media;
};

TEST_F(HeadlessSettings, OptionsChangeOneRunAndNeverTheStoredSettings) {
  const QByteArray stored = Ini::JoinLines(SettingsFile::DefaultLines());
  {
    QFile file(app.path() + "/qv.ini");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(stored);
  }
  // The order counts: the plain run comes last, after two runs that gave mp4, so its mkv shows
  // that neither option was carried over.
  const struct {
    QStringList options;
    const char* format;
  } runs[] = {
      {{"--format", "mp4"}, "mp4"},
      {{"--profile", "iPod"}, "mp4"},
      {{"--profile", "General 1080p"}, "mkv"},  // the preset allows the stored container
      {{}, "mkv"},  // the stored settings again
  };
  for (const auto& run : runs) {
    SCOPED_TRACE(run.options.join(' ').toStdString());
    EXPECT_EQ(Run(run.options), 0);
    // Compared byte for byte after each run, so even a rewrite with the same settings in another
    // layout would fail.
    EXPECT_EQ(Ini(), stored);
    EXPECT_EQ(LastFormat(), QLatin1String(run.format));
  }
}

TEST_F(HeadlessSettings, WithoutASettingsFileTheDefaultsAreUsedAndNoneIsWritten) {
  EXPECT_EQ(Run({}), 0);
  EXPECT_EQ(LastFormat(), QStringLiteral("mkv"));
  EXPECT_FALSE(QFile::exists(app.path() + "/qv.ini"));
}

// Starts the program directly, since Run would add --headless and a clip and does not hand back
// standard output.
TEST_F(HeadlessSettings, HelpAndVersionNeedNoDisplay) {
  const struct {
    const char* option;
    const char* says;
  } cases[] = {{"--help", "Usage: quillvane"}, {"--version", "quillvane 0.9.9.5"}};
  for (const auto& c : cases) {
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "no-such-platform");
    env.remove("DISPLAY");
    program.setProcessEnvironment(env);
    program.start(app.path() + "/quillvane", {QLatin1String(c.option)});
    ASSERT_TRUE(program.waitForFinished(30000));
    EXPECT_EQ(program.exitCode(), 0) << c.option;
    EXPECT_TRUE(program.readAllStandardOutput().contains(c.says)) << c.option;
  }
}

}  // namespace
