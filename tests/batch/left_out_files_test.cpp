#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "app/MainWindow.h"
#include "tests/common/FakeEncoder.h"
#include "tests/common/TestApp.h"
#include "tests/common/TestMedia.h"

// What a folder holds besides videos is left out by name, with why, in the
// window's log and in a headless run's.

namespace {

struct Entry {
  const char* shown;  // the name as the log gives it
  const char* reason;
};

class OddFolder {
 public:
  bool Make() {
    const QByteArray root = QFile::encodeName(dir_.path());
    bool ok = MakeClip(dir_.path() + "/good.mkv", 2, 160, 90);
    ok = ok && ::mkfifo(root + "/pipe.mkv", 0644) == 0;
    ok = ok && ::symlink("/dev/null", root + "/device.mkv") == 0;
    ok = ok && ::symlink(root + "/gone.mkv", root + "/dangling.mkv") == 0;
    // Qt cannot make a name that is not UTF-8: the system call gets the bytes.
    const int fd = ::open(root + "/bad\xFFname.mkv", O_WRONLY | O_CREAT | O_EXCL, 0644);
    ok = ok && fd >= 0;
    if (fd >= 0) ::close(fd);
    return ok;
  }
  ~OddFolder() { ::unlink(QFile::encodeName(dir_.path()) + "/bad\xFFname.mkv"); }
  QString Path() const { return dir_.path(); }

  static constexpr Entry kLeftOut[] = {
      {"dangling.mkv", "no such file"},
      {"device.mkv", "not a regular file"},
      {"pipe.mkv", "not a regular file"},
      {"bad\uFFFDname.mkv", "the name is not UTF-8 text"},
  };

 private:
  QTemporaryDir dir_;
};

TEST(LeftOutFiles, AFoldersOddEntriesAreNamedWithWhyAndItsVideosGoOn) {
  OddFolder folder;
  ASSERT_TRUE(folder.Make());

  TestApp app;
  app.InstallFakeEncoder(0, 20);
  ASSERT_TRUE(app.Start());
  EXPECT_EQ(app.Form().AddVideoPaths({folder.Path()}), 1);
  ASSERT_EQ(app.Form().VideoCount(), 1);
  app.Form().ConvertAll();
  ASSERT_TRUE(app.WaitForBatch());
  const QString windowLog = app.ReadLogFile();
  // The window's output goes, or the headless run would leave its converted
  // source out as converted before.
  for (const QString& output : QDir(folder.Path()).entryList({"good_*.mkv"}, QDir::Files))
    ASSERT_TRUE(QFile::remove(folder.Path() + "/" + output));

  QTemporaryDir headless;
  ASSERT_TRUE(QFile::copy(QV_PROGRAM, headless.path() + "/quillvane"));
  QFile::setPermissions(headless.path() + "/quillvane", QFile::ReadOwner | QFile::ExeOwner);
  WriteFakeEncoder(headless.path() + "/lib/", 0, 20);
  QProcess program;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("HOME", headless.path());
  program.setProcessEnvironment(env);
  program.start(headless.path() + "/quillvane", {"--headless", folder.Path()});
  ASSERT_TRUE(program.waitForFinished(60000));
  const QString said = QString::fromLocal8Bit(program.readAllStandardError());
  // Each odd entry counts as a file that did not convert.
  EXPECT_TRUE(said.contains("1 of 5 files converted, 4 failed")) << said.toStdString();
  QFile log(headless.path() + "/log.txt");
  ASSERT_TRUE(log.open(QIODevice::ReadOnly));
  const QString headlessLog = QString::fromUtf8(log.readAll());

  for (const Entry& entry : OddFolder::kLeftOut) {
    SCOPED_TRACE(entry.shown);
    const QString line = QString::fromUtf8(entry.reason) + ", the file is left out: " + folder.Path() + "/" +
                         QString::fromUtf8(entry.shown);
    EXPECT_EQ(windowLog.count(line), 1) << windowLog.toStdString();
    EXPECT_EQ(headlessLog.count(line), 1);
    EXPECT_EQ(said.count(line), 1);
  }
}

// Qt's own options (-platform, -style) are never read from this program's
// command line: as options they are refused as none of its own, and after
// "--" they are file names: the window starts, and a request to end ends it
// as usual.
TEST(LeftOutFiles, QtOptionsOnTheCommandLineAreFileNames) {
  TestApp app;  // a folder with a stand-in encoder, for the program copied there
  app.InstallFakeEncoder(0, 20);
  ASSERT_TRUE(QFile::copy(QV_PROGRAM, app.Dir() + "quillvane"));
  QFile::setPermissions(app.Dir() + "quillvane", QFile::ReadOwner | QFile::ExeOwner);
  QProcess program;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", "offscreen");
  env.insert("HOME", app.Dir());
  program.setProcessEnvironment(env);
  program.setWorkingDirectory(app.Dir());
  program.start(app.Dir() + "quillvane", {"-platform", "x", "-style", "y"});
  ASSERT_TRUE(program.waitForFinished(60000));
  EXPECT_EQ(program.exitCode(), 2);
  EXPECT_TRUE(program.readAllStandardError().contains("unknown option -platform"));
  program.start(app.Dir() + "quillvane", {"--", "-platform", "x", "-style", "y"});
  ASSERT_TRUE(program.waitForStarted());
  EXPECT_FALSE(program.waitForFinished(3000)) << program.readAllStandardError().toStdString();
  ::kill(static_cast<pid_t>(program.processId()), SIGTERM);
  ASSERT_TRUE(program.waitForFinished(10000));
  EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(program.exitCode(), 0);
}

}  // namespace
