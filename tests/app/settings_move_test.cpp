// Settings that move to the user's configuration folder keep the values the
// user had in the program folder.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <sys/stat.h>

#include "platform/Platform.h"

namespace {

// A file that cannot be opened gives empty bytes, just as an empty file does, so the test checks
// existence separately with QFile::exists.
QByteArray FileBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A failed open returns only from this helper, and the calling test goes on with the failure
// recorded. The bytes are flushed when the QFile goes out of scope, so the next step can read
// them.
void Write(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

struct MoveCase {
  const char* name;
  bool installed;
  QByteArray programIni;  // empty: no file
  QByteArray configIni;
  QByteArray expected;  // qv.ini in the data folder; empty: no file
  mode_t programIniMode;  // of the program folder's qv.ini
};

TEST(SettingsMove, TheProgramFoldersSettingsAreCopiedWhenTheConfigFolderHasNone) {
  const QByteArray mine = "[Quillvane]\r\nFormat=mp4\r\nPresets=3\r\n";
  const QByteArray kept = "[Quillvane]\r\nFormat=mkv\r\n";
  const MoveCase cases[] = {
      {"installed, settings only beside the program", true, mine, "", mine, 0644},
      {"installed, configuration folder has its own", true, mine, kept, kept, 0644},
      {"installed, no settings anywhere", true, "", "", "", 0644},
      {"run from the program folder", false, mine, "", mine, 0644},
      // Settings someone else could have written are not the user's.
      {"installed, settings beside the program that others may write", true, mine, "", "", 0666},
  };
  for (const MoveCase& c : cases) {
    SCOPED_TRACE(c.name);
    QTemporaryDir app, config;
    // Set before the configuration path is asked for, because QStandardPaths takes the folder from
    // this variable.
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    const QString appDir = app.path() + QStringLiteral("/");
    if (c.installed) Write(appDir + QStringLiteral("quillvane.installed"), "");
    if (!c.programIni.isEmpty()) {
      Write(appDir + QStringLiteral("qv.ini"), c.programIni);
      // The mode is set explicitly because the umask narrows the mode of a new file: with umask
      // 022, the 0666 case would otherwise be tested as 0644.
      ASSERT_EQ(::chmod(QFile::encodeName(appDir + QStringLiteral("qv.ini")).constData(), c.programIniMode), 0);
    }
    const QString configDir = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + QStringLiteral("/");
    // Checked before anything is written there: if the variable had no effect, the lines below
    // would write into the real configuration folder.
    ASSERT_TRUE(configDir.startsWith(config.path())) << configDir.toStdString();
    if (!c.configIni.isEmpty()) {
      ASSERT_TRUE(QDir().mkpath(configDir));
      Write(configDir + QStringLiteral("qv.ini"), c.configIni);
    }

    const QString dataDir = Platform::DataDir(appDir);
    EXPECT_EQ(dataDir, c.installed ? configDir : appDir);
    EXPECT_EQ(QFile::exists(dataDir + QStringLiteral("qv.ini")), !c.expected.isEmpty());
    EXPECT_EQ(FileBytes(dataDir + QStringLiteral("qv.ini")), c.expected);
    // The settings are copied, not moved: the program folder's file must keep its bytes in every
    // case, including the one where it is ignored.
    EXPECT_EQ(FileBytes(appDir + QStringLiteral("qv.ini")), c.programIni);
    if (!c.installed) {
      EXPECT_FALSE(QFile::exists(configDir + QStringLiteral("qv.ini")));
    }
    qunsetenv("XDG_CONFIG_HOME");
  }
}

}  // namespace
