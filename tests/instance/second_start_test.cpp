#include <gtest/gtest.h>
#include <fcntl.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTest>
#include <algorithm>
#include <csignal>
#include <memory>
#include <vector>

#include "tests/instance/ProgramFolders.h"

// Later starts hand their files to the window of their settings folder,
// each file once, kept in the queue file before the start ends.

namespace {

using Folders = ProgramFolders;

FakeEncoderOptions QuickEncoder() {
  FakeEncoderOptions encoder;
  encoder.sleepMs = 20;
  encoder.output = FakeEncoderOptions::Output::Copy;
  return encoder;
}

TEST(SecondStart, HandsItsFilesToTheRunningWindow) {
  Folders folders;
  ASSERT_TRUE(folders.Make(QuickEncoder()));
  const QByteArray badName = "bad\xFFname.mkv";
  // Qt can neither make nor remove such a name: the system calls get the bytes.
  const QByteArray badPath = QFile::encodeName(folders.Work()) + badName;
  const int fd = ::open(badPath.constData(), O_WRONLY | O_CREAT, 0644);
  ASSERT_GE(fd, 0);
  ::close(fd);
  struct Unlink {
    QByteArray path;
    ~Unlink() { ::unlink(path.constData()); }
  } removeBad{badPath};

  const auto window = folders.Start(QString());
  ASSERT_TRUE(QTest::qWaitFor([&] { return folders.WindowListens(); }, 30000));

  // "Open with" again: the files go to the window, which converts them, and
  // a name that is not UTF-8 is refused there.
  const auto second = folders.Start(QStringLiteral("clip.mkv \"$(printf 'bad\\377name.mkv')\""));
  EXPECT_TRUE(EndsWith(*second, 0)) << second->readAllStandardError().toStdString();
  ASSERT_TRUE(QTest::qWaitFor([&] { return folders.Log().contains(QStringLiteral(": CONVERT FINISHED.")); }, 30000));
  ASSERT_EQ(folders.Runs().size(), 1);
  EXPECT_EQ(RunOption(folders.Runs().at(0), QStringLiteral("-i")), folders.Work() + QStringLiteral("clip.mkv"));
  EXPECT_TRUE(folders.Log().contains(QStringLiteral("ERROR - the name is not UTF-8 text, the file is left out: ") +
                                     folders.Work() + QString::fromLocal8Bit(badName)))
      << folders.Log().toStdString();

  // A start without files only brings the window forward.
  const auto plain = folders.Start(QString());
  EXPECT_TRUE(EndsWith(*plain, 0));

  // A headless run converts by itself and leaves the window as it was.
  const auto headless = folders.Start(QStringLiteral("--headless other.mkv"));
  ASSERT_TRUE(headless->waitForFinished(30000));
  EXPECT_TRUE(headless->readAllStandardError().contains("of 1 files converted"));
  ASSERT_EQ(folders.Runs().size(), 2);
  EXPECT_EQ(RunOption(folders.Runs().at(1), QStringLiteral("-i")), folders.Work() + QStringLiteral("other.mkv"));
  EXPECT_TRUE(folders.WindowListens());
  EXPECT_EQ(window->state(), QProcess::Running);

  // A window killed outright leaves its socket behind; the next start is
  // the window then.
  window->kill();
  ASSERT_TRUE(window->waitForFinished(30000));
  const auto next = folders.Start(QStringLiteral("other.mkv"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return folders.Runs().size() == 3; }, 30000));
  EXPECT_TRUE(folders.WindowListens());
  ::kill(static_cast<pid_t>(next->processId()), SIGTERM);
  EXPECT_TRUE(next->waitForFinished(30000));
}

// A start that gave up on a stopped window is not taken when the window
// goes on: its user was told nothing was handed over, and may start again.
TEST(SecondStart, AStartThatGaveUpIsNotTakenWhenTheWindowWakes) {
  Folders folders;
  ASSERT_TRUE(folders.Make(QuickEncoder()));
  const auto window = folders.Start(QString());
  ASSERT_TRUE(QTest::qWaitFor([&] { return folders.WindowListens(); }, 30000));

  const auto pid = static_cast<pid_t>(window->processId());
  ::kill(pid, SIGSTOP);
  const auto gaveUp = folders.Start(QStringLiteral("clip.mkv"));
  EXPECT_TRUE(EndsWith(*gaveUp, 1));
  EXPECT_TRUE(gaveUp->readAllStandardError().contains("did not answer"));
  ::kill(pid, SIGCONT);

  // The stale request came first; the next one is converted, and alone.
  const auto next = folders.Start(QStringLiteral("other.mkv"));
  EXPECT_TRUE(EndsWith(*next, 0)) << next->readAllStandardError().toStdString();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !folders.QueueFileExists(); }, 30000));
  EXPECT_EQ(folders.Inputs(), QStringList{folders.Work() + QStringLiteral("other.mkv")});
  window->terminate();
  EXPECT_TRUE(window->waitForFinished(30000));
}

// Many starts at once (a file manager opening files one program each): one
// is the window, every other hands over, and each file is converted once.
TEST(SecondStart, StartsAtOnceConvertEachFileOnce) {
  constexpr int kStarts = 20;
  Folders folders;
  ASSERT_TRUE(folders.Make(QuickEncoder(), kStarts));
  std::vector<std::unique_ptr<QProcess>> starts;
  QStringList files;
  for (int i = 0; i < kStarts; ++i) {
    starts.push_back(folders.Start(QStringLiteral("clip%1.mkv").arg(i)));
    files << folders.Work() + QStringLiteral("clip%1.mkv").arg(i);
  }
  const auto ended = [&] {
    return std::count_if(starts.begin(), starts.end(),
                         [](const auto& start) { return start->state() == QProcess::NotRunning; });
  };
  ASSERT_TRUE(QTest::qWaitFor([&] { return ended() == kStarts - 1; }, 300000));
  QProcess* window = nullptr;
  for (const auto& start : starts) {
    if (start->state() != QProcess::NotRunning)
      window = start.get();
    else
      EXPECT_TRUE(EndsWith(*start, 0)) << start->readAllStandardError().toStdString();
  }
  ASSERT_NE(window, nullptr);

  // Every start was told only once its file was in the queue file: the
  // file gone, no batch is left.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !folders.QueueFileExists(); }, 300000));
  files.sort();
  EXPECT_EQ(folders.Inputs(), files) << folders.Log().toStdString();
  window->terminate();
  EXPECT_TRUE(window->waitForFinished(30000));
}

// The start ends only once the window keeps its file for after a crash.
TEST(SecondStart, AFileHandedOverDuringABatchIsInTheQueueFileWhenTheStartEnds) {
  Folders folders;
  FakeEncoderOptions held = QuickEncoder();
  held.waitFor = QStringLiteral("go");
  ASSERT_TRUE(folders.Make(held));
  const auto window = folders.Start(QStringLiteral("clip.mkv"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return folders.Runs().size() == 1; }, 30000));

  const auto second = folders.Start(QStringLiteral("other.mkv"));
  EXPECT_TRUE(EndsWith(*second, 0)) << second->readAllStandardError().toStdString();
  EXPECT_TRUE(folders.QueuedFiles().contains(folders.Work() + QStringLiteral("other.mkv")))
      << folders.QueuedFiles().join(QLatin1Char(' ')).toStdString();

  QFile go(folders.App() + QStringLiteral("lib/go"));
  ASSERT_TRUE(go.open(QIODevice::WriteOnly));
  go.close();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !folders.QueueFileExists(); }, 30000));
  EXPECT_EQ(folders.Inputs(),
            QStringList({folders.Work() + QStringLiteral("clip.mkv"), folders.Work() + QStringLiteral("other.mkv")}));
  window->terminate();
  EXPECT_TRUE(window->waitForFinished(30000));
}

// The socket's place follows the settings folder, not the session a start
// comes from: a start over ssh or su, without the desktop's runtime folder,
// still finds the window, and the other way round.
TEST(SecondStart, AStartWithOrWithoutARuntimeFolderFindsTheWindowOfItsSettingsFolder) {
  const struct {
    const char* name;
    QStringList windowUnsets, startUnsets;
  } cases[] = {
      {"the window in a desktop session, the start without XDG_RUNTIME_DIR", {}, {QStringLiteral("XDG_RUNTIME_DIR")}},
      {"the window without XDG_RUNTIME_DIR, the start in a desktop session", {QStringLiteral("XDG_RUNTIME_DIR")}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Folders folders;
    ASSERT_TRUE(folders.Make(QuickEncoder()));
    const auto window = folders.Start(QString(), c.windowUnsets);
    ASSERT_TRUE(QTest::qWaitFor([&] { return folders.WindowListens(); }, 30000));

    const auto second = folders.Start(QStringLiteral("clip.mkv"), c.startUnsets);
    EXPECT_TRUE(EndsWith(*second, 0)) << second->readAllStandardError().toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return folders.Runs().size() == 1; }, 30000));
    EXPECT_EQ(folders.Inputs(), QStringList{folders.Work() + QStringLiteral("clip.mkv")});
    window->terminate();
    EXPECT_TRUE(window->waitForFinished(30000));
    second->kill();  // only when it became a second window
    second->waitForFinished(30000);
  }
}

}  // namespace
