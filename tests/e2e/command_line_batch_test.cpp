/*
 * Sets up a throwaway program folder (the binary, its lib folder and preset file) and two clips in
 * a temporary folder, starts the program on them and judges it only by what it leaves on disk. The
 * finish lines in log.txt decide when the program is killed. After that, mediainfo measures the
 * converted files.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include "tests/common/TestMedia.h"

// The real program, started offscreen with two files on its command line,
// converts both with the real HandBrakeCLI.

namespace {

// mediainfo prints milliseconds, so "3000" becomes 3.0. If it prints nothing, the result is 0,
// which is outside the 0.5 s tolerance of both checks below.
double DurationSeconds(const QString& path) {
  QProcess mediainfo;
  mediainfo.start(QStringLiteral("mediainfo"), {QStringLiteral("--Inform=General;%Duration%"), path});
  mediainfo.waitForFinished();
  return QString::fromUtf8(mediainfo.readAllStandardOutput()).trimmed().toDouble() / 1000.0;
}

TEST(CommandLineBatch, ConvertsEveryFileNamedOnTheCommandLine) {
  QTemporaryDir root;
  const QString appDir = root.path() + QStringLiteral("/app dir/");
  const QString videos = root.path() + QStringLiteral("/videos/");
  QDir().mkpath(appDir + QStringLiteral("lib"));
  QDir().mkpath(videos);
  ASSERT_TRUE(QFile::copy(QStringLiteral(QV_PROGRAM), appDir + QStringLiteral("quillvane")));
  QFile::setPermissions(appDir + QStringLiteral("quillvane"), QFile::ReadOwner | QFile::ExeOwner | QFile::WriteOwner);
  ASSERT_TRUE(QFile::copy(QStringLiteral(QV_PRESET_FILE), appDir + QStringLiteral("lib/quillvane-presets.json")));
  ASSERT_TRUE(MakeClip(videos + QStringLiteral("first clip.mp4"), 3, 160, 90));
  ASSERT_TRUE(MakeClip(videos + QStringLiteral("second.mkv"), 4, 160, 90));

  QProcess program;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  program.setProcessEnvironment(env);
  program.start(appDir + QStringLiteral("quillvane"),
                {videos + QStringLiteral("first clip.mp4"), videos + QStringLiteral("second.mkv")});
  ASSERT_TRUE(program.waitForStarted());

  // The program stays open after its batch: wait for the second finish line.
  QElapsedTimer clock;
  clock.start();
  QString log;
  // The whole log is read again every 200 ms. A failed open keeps the previous text, and after
  // five minutes the loop gives up, so that the count check below fails and shows the log.
  while (clock.elapsed() < 300000 && log.count(QStringLiteral(": CONVERT FINISHED.")) < 2) {
    QThread::msleep(200);
    QFile file(appDir + QStringLiteral("log.txt"));
    if (file.open(QIODevice::ReadOnly)) log = QString::fromUtf8(file.readAll());
  }
  program.kill();
  program.waitForFinished();

  EXPECT_EQ(log.count(QStringLiteral(": CONVERT FINISHED.")), 2) << log.toStdString();
  EXPECT_FALSE(log.contains(QStringLiteral(" ERROR"))) << log.toStdString();
  // Both outputs beside their sources, as MKV (the default container).
  EXPECT_NEAR(DurationSeconds(videos + QStringLiteral("first clip.mkv")), 3.0, 0.5);
  QStringList outputs = QDir(videos).entryList({QStringLiteral("second_*.mkv")});
  ASSERT_EQ(outputs.size(), 1) << "second.mkv exists, so the output gets a random suffix";
  // The suffix is random, so only the length is checked: 7 characters of "second_", 6 of suffix
  // and 4 of ".mkv" make 17.
  EXPECT_EQ(outputs.first().size(), QStringLiteral("second_abcdef.mkv").size());
  EXPECT_NEAR(DurationSeconds(videos + outputs.first()), 4.0, 0.5);
  EXPECT_TRUE(QFileInfo::exists(appDir + QStringLiteral("qv.ini")));
}

}  // namespace
