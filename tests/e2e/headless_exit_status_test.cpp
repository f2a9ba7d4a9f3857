/*
 * Runs a copy of the program headless for each row of a fault table and compares its exit code,
 * summary line, failure reasons and number of encoder starts with what the row expects. A row's
 * make function prepares the encoder, files and environment in a fresh folder before the process
 * starts, so it can override the defaults set just before. The clips are shared by the rows, so
 * each pass ends by deleting the .mkv files beside them. A row that this machine cannot set up is
 * skipped with its reason printed.
 */
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <functional>

#include "tests/common/FakeEncoder.h"
#include "tests/common/TestMedia.h"

// What a script meets: a headless run counts a file as converted only when
// its encoder ran, ended well and left a whole output; anything else is a
// failure with its reason, and the exit status says so.

namespace {

struct Fault {
  const char* name;
  int files;
  // Sets the fault up in the program's folder; false when this machine
  // cannot make it (the case is then skipped, with why).
  std::function<bool(const QString& appDir, QProcessEnvironment& env, QString* why)> make;
  const char* summary;
  int exitCode;
  const char* reason;  // said for each failed file; empty when all converted
  // Tells a run that failed before any encoder started (0) from one whose encoder started once for
  // each file and failed there.
  int encoderRuns;
};

// The result is a constant true, so that a make function can end with this call or chain it with
// && after steps that may fail.
bool WithEncoder(const QString& appDir, const FakeEncoderOptions& options) {
  WriteFakeEncoder(appDir + "lib/", options);
  return true;
}

// Progress output and delay are switched off, so the rows differ only in exit code and in what the
// encoder leaves behind.
FakeEncoderOptions Encoder(int exitCode, FakeEncoderOptions::Output output) {
  FakeEncoderOptions options;
  options.exitCode = exitCode;
  options.output = output;
  options.progress = false;
  options.sleepMs = 0;
  return options;
}

// A tmpfs of 64 kB, filled: every write there fails for want of space.
class FullDisk {
 public:
  // A false with *why set makes the caller skip the row; a false with *why still empty, as when
  // the filler cannot be opened, fails the test.
  bool Make(QString* why) {
    if (::geteuid() != 0) {
      *why = "mounting a full file system needs root";
      return false;
    }
    if (::mount("tmpfs", dir_.path().toLocal8Bit().constData(), "tmpfs", 0, "size=64k") != 0) {
      *why = "this machine refuses a tmpfs mount";
      return false;
    }
    // Set right after the mount, so the destructor unmounts even when a later step returns false.
    mounted_ = true;
    // Made before the filler takes the space, so the folder is already there once the disk is
    // full.
    QDir().mkpath(dir_.path() + "/quillvane");
    QFile filler(dir_.path() + "/filler");
    if (!filler.open(QIODevice::WriteOnly)) return false;
    const QByteArray block(4096, 'x');
    // The flush matters: QFile buffers writes, so write() alone could report success after the
    // space has run out. At 4096 bytes a block, 64 kB holds at most 16 of them before a flush
    // fails.
    while (filler.write(block) == block.size() && filler.flush()) {
    }
    return true;
  }
  // This body runs before dir_ is destroyed, so the mount is gone when QTemporaryDir removes the
  // folder. MNT_DETACH works even if something still has a file open there.
  ~FullDisk() {
    if (mounted_) ::umount2(dir_.path().toLocal8Bit().constData(), MNT_DETACH);
  }
  QString Path() const { return dir_.path(); }

 private:
  QTemporaryDir dir_;
  bool mounted_ = false;
};

TEST(HeadlessExitStatus, CountsOnlyFilesTheEncoderConvertedWhole) {
  QTemporaryDir media;
  ASSERT_TRUE(MakeClip(media.path() + "/clip 1.mp4", 2, 160, 90));
  // A row with files = n converts clips 1 to n, so a row asking for more than three needs more
  // copies here.
  for (int i = 2; i <= 3; ++i)
    ASSERT_TRUE(QFile::copy(media.path() + "/clip 1.mp4", media.path() + QString("/clip %1.mp4").arg(i)));
  // Declared outside the loop because a row's lambda holds it by reference; the mount lasts until
  // the test ends.
  FullDisk full;

  const Fault faults[] = {
      {"every file converts", 2,
       [](const QString& dir, QProcessEnvironment&, QString*) {
         return WithEncoder(dir, Encoder(0, FakeEncoderOptions::Output::Copy));
       },
       "2 of 2 files converted, 0 failed", 0, "", 2},
      // In the state folder: one beside the program sends the state there.
      {"log.txt is a folder", 2,
       [](const QString& dir, QProcessEnvironment&, QString*) {
         // Opening for writing is enough to create the marker, which stays empty.
         QFile installed(dir + "quillvane.installed");
         return installed.open(QIODevice::WriteOnly) && WithEncoder(dir, Encoder(0, FakeEncoderOptions::Output::Copy)) &&
                QDir().mkpath(dir + ".local/state/quillvane/log.txt");
       },
       "0 of 2 files converted, 2 failed", 1, "log.txt could not be written", 0},
      {"the settings and log disk is full", 1,
       [&full](const QString& dir, QProcessEnvironment& env, QString* why) {
         if (!full.Make(why)) return false;
         QFile installed(dir + "quillvane.installed");
         env.insert("XDG_CONFIG_HOME", full.Path());
         env.insert("XDG_STATE_HOME", full.Path());
         return installed.open(QIODevice::WriteOnly) && WithEncoder(dir, Encoder(0, FakeEncoderOptions::Output::Copy));
       },
       "0 of 1 files converted, 1 failed", 1, "log.txt could not be written", 0},
      {"no encoder anywhere", 3,
       [](const QString& dir, QProcessEnvironment& env, QString*) {
         // PATH leads to an empty folder and no encoder is written to lib, so one installed on
         // this machine cannot be found instead.
         env.insert("PATH", dir + "empty");
         return QDir().mkpath(dir + "empty");
       },
       "0 of 3 files converted, 3 failed", 1, "the encoder could not be started", 0},
      {"the encoder fails", 2,
       [](const QString& dir, QProcessEnvironment&, QString*) {
         return WithEncoder(dir, Encoder(1, FakeEncoderOptions::Output::Text));
       },
       "0 of 2 files converted, 2 failed", 1, "the encoder ended with exit code 1", 2},
      {"the encoder ends well without an output", 2,
       [](const QString& dir, QProcessEnvironment&, QString*) {
         return WithEncoder(dir, Encoder(0, FakeEncoderOptions::Output::None));
       },
       "0 of 2 files converted, 2 failed", 1, "the output is incomplete", 2},
  };
  for (const Fault& fault : faults) {
    SCOPED_TRACE(fault.name);
    QTemporaryDir app;
    // The make functions append names directly, so the closing slash has to be part of the path.
    const QString dir = app.path() + "/";
    ASSERT_TRUE(QFile::copy(QV_PROGRAM, dir + "quillvane"));
    QFile::setPermissions(dir + "quillvane", QFile::ReadOwner | QFile::ExeOwner);
    QDir().mkpath(dir + "lib");
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("DISPLAY");
    // With both XDG variables gone, the folders follow from HOME, which is why a row can place its
    // log.txt below .local/state in the program's folder.
    env.remove("XDG_CONFIG_HOME");
    env.remove("XDG_STATE_HOME");
    env.insert("HOME", app.path());
    QString why;
    if (!fault.make(dir, env, &why)) {
      ASSERT_FALSE(why.isEmpty()) << "the fault could not be made";
      std::printf("[  SKIPPED ] %s: %s\n", fault.name, qPrintable(why));
      continue;
    }
    QStringList arguments{"--headless"};
    for (int i = 1; i <= fault.files; ++i) arguments << media.path() + QString("/clip %1.mp4").arg(i);

    QProcess program;
    program.setProcessEnvironment(env);
    program.start(dir + "quillvane", arguments);
    ASSERT_TRUE(program.waitForFinished(120000));
    const QString said = QString::fromLocal8Bit(program.readAllStandardError());
    EXPECT_EQ(program.exitCode(), fault.exitCode) << said.toStdString();
    EXPECT_TRUE(said.contains(QString::fromLatin1(fault.summary) + "\n")) << said.toStdString();
    if (*fault.reason) {
      // Counts the reason once for each file, even when no encoder ran: three files without an
      // encoder must give three such lines.
      EXPECT_EQ(said.count(QString("failed: ") + fault.reason), fault.files) << said.toStdString();
    }
    EXPECT_EQ(FakeEncoderRuns(dir + "lib/").size(), fault.encoderRuns);
    for (int i = 1; i <= fault.files; ++i) QFile::remove(media.path() + QString("/clip %1.mkv").arg(i));
  }
}

}  // namespace
