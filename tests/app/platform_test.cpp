#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLocale>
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

TEST(UserLanguage, PlainCLocaleCountsAsEnglish) {
  // The tests run under LC_ALL=C.UTF-8.
  if (QLocale::system().language() != QLocale::C) GTEST_SKIP() << "not a C locale";
  EXPECT_EQ(Platform::UserLanguageName(), QStringLiteral("English"));
}
