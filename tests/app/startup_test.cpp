/*
 * Checks how language names are capitalised, then what a program start leaves behind in the log,
 * the message boxes and the video list. Each start test builds its own TestApp, puts any files it
 * needs into Dir() before calling Start(), and reads the result through Form() and Ui. That order
 * matters, since the library and the command line are dealt with during Start().
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <QDir>
#include <QFile>

#include "app/MainWindow.h"
#include "i18n/InterfaceLanguage.h"
#include "tests/common/TestApp.h"
#include "tests/common/Controls.h"

// Only a space begins a new word, so the letter after a hyphen stays small. The other letters are
// lowered, which turns "bOKMAL" into "Bokmal".
TEST(TitleCase, CapitalisesWordStartsOnly) {
  EXPECT_EQ(TitleCase(QStringLiteral("german")), QStringLiteral("German"));
  EXPECT_EQ(TitleCase(QStringLiteral("GERMAN")), QStringLiteral("German"));
  EXPECT_EQ(TitleCase(QStringLiteral("norwegian bOKMAL")), QStringLiteral("Norwegian Bokmal"));
  EXPECT_EQ(TitleCase(QStringLiteral("serbo-croatian")), QStringLiteral("Serbo-croatian"));
  EXPECT_EQ(TitleCase(QString()), QString());
}

TEST(Startup, LogHoldsTheBannerAndNoFileIsWritten) {
  TestApp app;
  ASSERT_TRUE(app.Start());
  const QStringList lines = app.Form().ActivityLogLines().Lines();
  // Fatal, because the at() calls below need these lines to exist.
  ASSERT_EQ(lines.size(), 7);
  EXPECT_EQ(lines.at(0), QStringLiteral(" -------------------------------------------"));
  EXPECT_EQ(lines.at(2), QStringLiteral("             Quillvane 0.9.9.5"));
  EXPECT_EQ(lines.at(3), QStringLiteral("                HCLI svn5020"));
  EXPECT_EQ(lines.at(4), QStringLiteral("                MIDLL 0.7.60"));
  EXPECT_TRUE(app.ReadLogFile().isEmpty());
  EXPECT_EQ(Control<QLabel>(app.Form(), "VersionLbl")->text(), QStringLiteral("0.9.9.5"));
}

// The media library is loaded once per process, so this runs in a fresh one.
TEST(StartupDeathTest, MissingMediaLibraryEndsTheProgramBeforeTheCommandLine) {
  // The threadsafe style runs the test binary again for the child instead of only forking, so a
  // library loaded by an earlier test is not inherited.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // Failed expectations inside the child would not reach the parent, so every condition is folded
  // into one bool and reported as the exit code. The video count of 0 shows that the clip on the
  // command line was not added.
  EXPECT_EXIT(
      {
        TestApp app;
        QDir().mkpath(app.Dir() + "lib");
        QFile broken(app.Dir() + "lib/libmediainfo.so.0");
        broken.open(QIODevice::WriteOnly);
        broken.write("not a library");
        broken.close();
        QFile video(app.Dir() + "clip.mkv");
        video.open(QIODevice::WriteOnly);
        video.close();
        const bool started = app.Start({app.Dir() + "clip.mkv"});
        const bool ok = !started &&
                        app.Ui.Messages ==
                            QStringList{"ERROR while loading " + app.Dir() + "lib/libmediainfo.so.0. The program abort."} &&
                        app.Form().ActivityLogLines().Lines().last() ==
                            " ERROR while loading " + app.Dir() + "lib/libmediainfo.so.0" &&
                        app.Form().VideoCount() == 0;
        _exit(ok ? 0 : 1);  // no clean-up: the process only reports
      },
      ::testing::ExitedWithCode(0), "");
}

TEST(Startup, RelativeCommandLinePathsBecomeAbsolute) {
  TestApp app;
  QFile video(app.Dir() + "clip.mkv");
  ASSERT_TRUE(video.open(QIODevice::WriteOnly));
  video.close();
  const QString before = QDir::currentPath();
  QDir::setCurrent(app.Dir());
  const bool started = app.Start({"clip.mkv"});
  // Restored before the first assertion, so a failure cannot leave later tests in a temporary
  // folder that is already deleted.
  QDir::setCurrent(before);
  ASSERT_TRUE(started);
  ASSERT_EQ(app.Form().VideoCount(), 1);
  EXPECT_EQ(app.Form().VideoAt(0).FileName, QDir(app.Dir()).absoluteFilePath("clip.mkv"));
}
