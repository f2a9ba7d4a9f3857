#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "platform/Platform.h"

TEST(DataDir, ProgramFolderUnlessInstalled) {
  QTemporaryDir app, config;
  qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
  const QString appDir = app.path() + QStringLiteral("/");
  EXPECT_EQ(Platform::DataDir(appDir), appDir);

  QFile marker(appDir + QStringLiteral("quillvane.installed"));
  ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
  marker.close();
  const QString dataDir = Platform::DataDir(appDir);
  EXPECT_TRUE(dataDir.startsWith(config.path())) << dataDir.toStdString();
  EXPECT_TRUE(QDir(dataDir).exists());
  qunsetenv("XDG_CONFIG_HOME");
}

// log.txt of an installed program lies in the XDG state folder; the one an
// earlier version kept in the configuration folder is moved there once.
TEST(StateDir, ProgramFolderUnlessInstalledThenTheStateFolderWithTheOldLogMovedIn) {
  const struct {
    const char* name;
    bool installed;
    const char* stateHome;   // XDG_STATE_HOME: "" unset, "~" a folder of the case
    QByteArray configLog;    // log.txt in the configuration folder before; "" none
    QByteArray stateLog;     // log.txt in the state folder before
    const char* dir;         // expected, below the case's home: "app", "xdg" or ".local/state"
    QByteArray log;          // log.txt there after
    bool configLogKept;
  } cases[] = {
      {"run from the program folder", false, "~", "old", "", "app", "", true},
      {"installed, the old log moves", true, "~", "old", "", "xdg", "old", false},
      {"installed, no XDG_STATE_HOME", true, "", "old", "", ".local/state", "old", false},
      {"installed, a relative XDG_STATE_HOME is ignored", true, "relative/state", "", "", ".local/state", "", false},
      {"installed, the state folder has its own log", true, "~", "old", "new", "xdg", "new", true},
  };
  const QByteArray home = qgetenv("HOME");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QTemporaryDir root;
    const QString appDir = root.path() + "/app/", state = root.path() + "/xdg";
    QDir().mkpath(appDir);
    qputenv("HOME", root.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (root.path() + "/config").toUtf8());
    if (!*c.stateHome)
      qunsetenv("XDG_STATE_HOME");
    else
      qputenv("XDG_STATE_HOME", QByteArray(c.stateHome) == "~" ? state.toUtf8() : QByteArray(c.stateHome));
    const auto write = [](const QString& path, const QByteArray& bytes) {
      QDir().mkpath(QFileInfo(path).path());
      QFile file(path);
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      file.write(bytes);
    };
    const auto read = [](const QString& path) {
      QFile file(path);
      return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    if (c.installed) write(appDir + "quillvane.installed", "");
    const QString configLog = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + "/log.txt";
    ASSERT_TRUE(configLog.startsWith(root.path() + "/config/"));
    const QString expected = QByteArray(c.dir) == "app" ? appDir
                             : QByteArray(c.dir) == "xdg" ? state + "/quillvane/"
                                                           : root.path() + "/" + c.dir + "/quillvane/";
    if (!c.configLog.isEmpty()) write(configLog, c.configLog);
    if (!c.stateLog.isEmpty()) write(expected + "log.txt", c.stateLog);

    EXPECT_EQ(Platform::StateDir(appDir), expected);
    EXPECT_TRUE(QDir(expected).exists());
    EXPECT_EQ(read(expected + "log.txt"), c.log);
    EXPECT_EQ(QFile::exists(configLog), c.configLogKept && !c.configLog.isEmpty());
  }
  qputenv("HOME", home);
  qunsetenv("XDG_CONFIG_HOME");
  qunsetenv("XDG_STATE_HOME");
}

TEST(UserLanguage, PlainCLocaleCountsAsEnglish) {
  // The tests run under LC_ALL=C.UTF-8.
  if (QLocale::system().language() != QLocale::C) GTEST_SKIP() << "not a C locale";
  EXPECT_EQ(Platform::UserLanguageName(), QStringLiteral("English"));
}
