// A write of qv.ini that the system refuses. Root may write read-only files,
// so when the suite runs as root this test runs itself again in a child
// process that has dropped to the unprivileged user "nobody" before starting;
// there the permissions bite exactly as they do for a user.

#include <gtest/gtest.h>
#include <grp.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "settings/IniFile.h"
#include "tests/common/FakeEncoder.h"
#include "tests/common/TestApp.h"
#include "tests/common/TestMedia.h"
#include "tests/common/SettingsTestSupport.h"
#include "tests/common/Controls.h"

using namespace SettingsTest;

namespace {

constexpr uid_t kNobody = 65534;

// Takes the write permissions away and gives them back when it ends.
class ReadOnly {
 public:
  ReadOnly(const QString& path, bool active) : path_(path), active_(active) {
    if (active_) saved_ = QFile::permissions(path_);
    if (active_) QFile::setPermissions(path_, saved_ & ~(QFile::WriteOwner | QFile::WriteUser | QFile::WriteGroup | QFile::WriteOther));
  }
  ~ReadOnly() { Restore(); }
  void Restore() {
    if (active_) QFile::setPermissions(path_, saved_);
    active_ = false;
  }

 private:
  QString path_;
  bool active_;
  QFile::Permissions saved_;
};

void RunAsUnprivilegedUser(const QString& testFilter) {
  QProcess child;
  child.setProgram(QCoreApplication::applicationFilePath());
  child.setArguments({QStringLiteral("--gtest_filter=") + testFilter});
  child.setProcessChannelMode(QProcess::MergedChannels);
  child.setChildProcessModifier([] {
    if (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(97);
  });
  child.start();
  ASSERT_TRUE(child.waitForFinished(120000));
  const QString output = QString::fromLocal8Bit(child.readAll());
  EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << output.toStdString();
  EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
  EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ] 1 test"))) << output.toStdString();
}

struct ReadOnlyCase {
  const char* name;
  bool fileReadOnly;
  bool folderReadOnly;
  bool refused;
};

TEST(ReadOnlySettings, ARefusedWriteIsShownAndChangesNothing) {
  if (geteuid() == 0) {
    RunAsUnprivilegedUser(QStringLiteral("ReadOnlySettings.ARefusedWriteIsShownAndChangesNothing"));
    return;
  }
  const ReadOnlyCase cases[] = {
      {"read-only file", true, false, true},
      {"read-only file in a read-only folder", true, true, true},
      {"writable file in a read-only folder is written in place", false, true, false},
  };
  for (const ReadOnlyCase& c : cases) {
    SCOPED_TRACE(c.name);
    TestApp app;
    ASSERT_TRUE(app.Start());
    MainWindow& f = app.Form();
    const QString path = app.Dir() + QStringLiteral("qv.ini");
    const QByteArray before = IniBytes(app);
    ReadOnly folder(app.Dir(), c.folderReadOnly);
    ReadOnly file(path, c.fileReadOnly);

    Click(Control<QCheckBox>(f, "DecombBox"));
    EXPECT_FALSE(Control<QCheckBox>(f, "DecombBox")->isChecked());
    EXPECT_TRUE(app.Ui.Errors.isEmpty());
    if (c.refused) {
      ASSERT_EQ(app.Ui.Notices.size(), 1);
      EXPECT_TRUE(app.Ui.Notices.at(0).contains(path)) << app.Ui.Notices.at(0).toStdString();
      EXPECT_EQ(IniBytes(app), before);
    } else {
      EXPECT_TRUE(app.Ui.Notices.isEmpty());
      EXPECT_EQ(IniValue(app, QStringLiteral("Decomb")), QStringLiteral("0"));
    }

    // Writable again: the next change is stored and every other key kept.
    file.Restore();
    folder.Restore();
    Click(Control<QCheckBox>(f, "NoCropBox"));
    QStringList expected{QStringLiteral("Noautocrop=1"), QStringLiteral("KeepAllAudio=1")};
    if (!c.refused) expected << QStringLiteral("Decomb=0");
    EXPECT_EQ(IniBytes(app), Ini::JoinLines(DefaultIniWith(expected)));
    EXPECT_EQ(app.Ui.Notices.size(), c.refused ? 1 : 0);
  }
}

// A batch shows each file's settings on the panel, which writes them: the
// refused writes are told once, by a notice that does not wait.
TEST(ReadOnlySettings, AReadOnlyFileDoesNotHoldUpABatch) {
  if (geteuid() == 0) {
    RunAsUnprivilegedUser(QStringLiteral("ReadOnlySettings.AReadOnlyFileDoesNotHoldUpABatch"));
    return;
  }
  QTemporaryDir work;
  const QString first = work.path() + QStringLiteral("/first.mkv"), second = work.path() + QStringLiteral("/second.mkv");
  ASSERT_TRUE(MakeClip(first, 2, 160, 90));
  ASSERT_TRUE(QFile::copy(first, second));
  TestApp app;
  app.InstallFakeEncoder(0, 20);
  ASSERT_TRUE(app.Start());
  MainWindow& f = app.Form();
  ASSERT_TRUE(f.AddVideoFile(first));
  ASSERT_TRUE(f.AddVideoFile(second));
  // Each file differs from the panel, and from the other.
  FileSettings one = f.VideoAt(0).Settings, two = f.VideoAt(1).Settings;
  one.Decomb = !Control<QCheckBox>(f, "DecombBox")->isChecked();
  two.NoCrop = !Control<QCheckBox>(f, "NoCropBox")->isChecked();
  f.List.SetSettings(first, one);
  f.List.SetSettings(second, two);
  const QString path = app.Dir() + QStringLiteral("qv.ini");
  const QByteArray before = IniBytes(app);
  ReadOnly file(path, true);

  f.ConvertAll();
  ASSERT_TRUE(app.WaitForBatch());
  EXPECT_EQ(FakeEncoderRuns(app.Dir() + QStringLiteral("lib/")).size(), 2);
  // Showing each file's settings writes nothing, so nothing is refused.
  EXPECT_TRUE(app.Ui.Notices.isEmpty());
  EXPECT_TRUE(app.Ui.Errors.isEmpty());
  EXPECT_TRUE(app.Ui.Messages.isEmpty());
  EXPECT_EQ(IniBytes(app), before);
}

// Closing the window stores its place; a refused write of it is told to
// nobody, also when the close stops a batch.
TEST(ReadOnlySettings, ClosingDuringABatchTellsNobody) {
  if (geteuid() == 0) {
    RunAsUnprivilegedUser(QStringLiteral("ReadOnlySettings.ClosingDuringABatchTellsNobody"));
    return;
  }
  QTemporaryDir work;
  const QString clip = work.path() + QStringLiteral("/clip.mkv");
  ASSERT_TRUE(MakeClip(clip, 2, 160, 90));
  TestApp app;
  app.InstallFakeEncoder(0, 60000);
  ASSERT_TRUE(app.Start());
  MainWindow& f = app.Form();
  ASSERT_TRUE(f.AddVideoFile(clip));
  f.show();
  f.move(30, 40);
  const QString path = app.Dir() + QStringLiteral("qv.ini");
  const QByteArray before = IniBytes(app);
  ReadOnly file(path, true);

  f.ConvertAll();
  ASSERT_TRUE(QTest::qWaitFor([&] { return f.Runner().EncoderRunning(); }, 20000));
  f.close();
  EXPECT_TRUE(app.Ui.Notices.isEmpty());
  EXPECT_TRUE(app.Ui.Errors.isEmpty());
  EXPECT_TRUE(app.Ui.Messages.isEmpty());
  EXPECT_EQ(IniBytes(app), before);
}

}  // namespace
