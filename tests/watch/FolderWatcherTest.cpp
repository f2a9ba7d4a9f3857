// FolderWatcher on real folders: what it reports as files are written,
// folders come and go, and roots vanish and return.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include "common/QtPrinters.h"
#include "platform/FolderWatcher.h"

namespace {

// Far above what any of these needs, even under load: a root comes back
// within FolderWatcher::kRootCheckMs.
constexpr int kPatienceMs = 20000;

// One entry per signal, appended in the order the signals come. Closed is filled in for Event
// alone and stays false for the rest; Path is empty for Overflow.
struct Reported {
  enum Kind { Event, Gone, RootGone, RootBack, Overflow } What;
  QString Path;
  bool Closed = false;
};

// Keeps the watched root and an unwatched folder side by side in one temporary folder, so that
// renames and hard links into the root stay within one file system.
class FolderWatcherTest : public ::testing::Test {
 protected:
  // Connects before any call to Watch, so no report is missed. Watch is left to the tests because
  // some need files in place first.
  void SetUp() override {
    ASSERT_TRUE(temp_.isValid());
    root_ = temp_.filePath(QStringLiteral("root"));
    outside_ = temp_.filePath(QStringLiteral("outside"));
    ASSERT_TRUE(QDir().mkpath(root_));
    ASSERT_TRUE(QDir().mkpath(outside_));
    QObject::connect(&watcher_, &FolderWatcher::FileEvent, [this](const QString& path, bool closed) {
      seen_.push_back({Reported::Event, path, closed});
    });
    QObject::connect(&watcher_, &FolderWatcher::FileGone,
                     [this](const QString& path) { seen_.push_back({Reported::Gone, path}); });
    QObject::connect(&watcher_, &FolderWatcher::RootGone,
                     [this](const QString& path) { seen_.push_back({Reported::RootGone, path}); });
    QObject::connect(&watcher_, &FolderWatcher::RootBack,
                     [this](const QString& path) { seen_.push_back({Reported::RootBack, path}); });
    QObject::connect(&watcher_, &FolderWatcher::Overflowed, [this] { seen_.push_back({Reported::Overflow, {}}); });
  }

  void Watch() {
    QString error;
    ASSERT_TRUE(watcher_.Watch(root_, &error)) << error.toStdString();
  }

  // The file closes when the QFile goes out of scope, so on return the create, write and close are
  // all done on disk, though the watcher may not have reported them yet.
  static void Write(const QString& path) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    ASSERT_EQ(file.write("video"), 5);
  }

  // Looks through everything since seen_ was last cleared, so an old report can satisfy it. closed
  // is compared for Event only.
  bool Has(Reported::Kind what, const QString& path, bool closed = false) const {
    for (const Reported& r : seen_)
      if (r.What == what && r.Path == path && (what != Reported::Event || r.Closed == closed)) return true;
    return false;
  }
  // Waits for the report; events come in the order they happened, so all
  // that happened before it has been reported by then.
  bool WaitFor(Reported::Kind what, const QString& path, bool closed = false) {
    // qWaitFor runs the event loop between tries, which lets the watcher's signals come in, and
    // returns at once if the report is already there.
    return QTest::qWaitFor([&] { return Has(what, path, closed); }, kPatienceMs);
  }
  bool WaitForClosed(const QString& path) { return WaitFor(Reported::Event, path, true); }
  // Looks at every kind of report. Finding nothing means something only after a wait for a later
  // event, so the tests wait for a file written afterwards first.
  bool AnyPathHas(const QString& part) const {
    for (const Reported& r : seen_)
      if (r.Path.contains(part)) return true;
    return false;
  }

  // Declared first and so destroyed last: the watcher is gone before the folders it watches are
  // deleted.
  QTemporaryDir temp_;
  QString root_, outside_;
  FolderWatcher watcher_;
  std::vector<Reported> seen_;
};

TEST_F(FolderWatcherTest, AFileWrittenAndClosedIsReportedClosed) {
  Watch();
  Write(root_ + QStringLiteral("/.hidden.mkv"));
  // Built as bytes because the lone 0xE9 is not valid UTF-8; the reported path must equal what
  // QFile::decodeName makes of those bytes.
  const QByteArray odd = QFile::encodeName(root_) + "/caf\xe9.mkv";  // Latin-1, not UTF-8
  const int fd = ::open(odd.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::write(fd, "x", 1), 1);
  ::close(fd);
  // Written last: once its close is reported, the two files before it have had their turn, and the
  // checks below need no wait of their own.
  const QString file = root_ + QStringLiteral("/a.mkv");
  Write(file);
  ASSERT_TRUE(WaitForClosed(file));
  EXPECT_TRUE(Has(Reported::Event, file, false));  // created, written
  EXPECT_TRUE(Has(Reported::Event, QFile::decodeName(odd), true));
  EXPECT_FALSE(AnyPathHas(QStringLiteral(".hidden")));

  ASSERT_TRUE(QFile::rename(file, root_ + QStringLiteral("/b.mkv")));
  ASSERT_TRUE(WaitForClosed(root_ + QStringLiteral("/b.mkv")));
  // Checked without a wait, so the old name has to be reported gone no later than the new name's
  // event.
  EXPECT_TRUE(Has(Reported::Gone, file));
  ASSERT_TRUE(QFile::remove(root_ + QStringLiteral("/b.mkv")));
  EXPECT_TRUE(WaitFor(Reported::Gone, root_ + QStringLiteral("/b.mkv")));
}

// A file linked in whole has no close to wait for; an empty one just
// created has.
TEST_F(FolderWatcherTest, AFileLinkedInWholeIsReportedClosed) {
  const QString whole = temp_.filePath(QStringLiteral("whole.mkv")), linked = root_ + QStringLiteral("/linked.mkv");
  Write(whole);
  Watch();
  ASSERT_EQ(::link(QFile::encodeName(whole).constData(), QFile::encodeName(linked).constData()), 0);
  EXPECT_TRUE(WaitForClosed(linked));
  const QString empty = root_ + QStringLiteral("/empty.mkv");
  // The descriptor stays open to keep the file unclosed during the checks; closing it must then
  // bring the closed report though nothing was written.
  const int fd = ::open(QFile::encodeName(empty).constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
  ASSERT_GE(fd, 0);
  ASSERT_TRUE(WaitFor(Reported::Event, empty, false));
  EXPECT_FALSE(Has(Reported::Event, empty, true));
  ::close(fd);
  EXPECT_TRUE(WaitForClosed(empty));
}

TEST_F(FolderWatcherTest, AFolderCreatedAfterwardsIsWatched) {
  Watch();
  const QString sub = root_ + QStringLiteral("/sub");
  ASSERT_TRUE(QDir().mkdir(sub));
  // There is no wait after the mkdir, so this file may exist before sub has a watch. It must be
  // reported either way.
  Write(sub + QStringLiteral("/first.mkv"));
  ASSERT_TRUE(WaitForClosed(sub + QStringLiteral("/first.mkv")));
  // By now sub's watch is in place: what follows reaches it through the watch.
  ASSERT_TRUE(QDir().mkdir(sub + QStringLiteral("/deeper")));
  Write(sub + QStringLiteral("/deeper/second.mkv"));
  EXPECT_TRUE(WaitForClosed(sub + QStringLiteral("/deeper/second.mkv")));
  // Removed, then made again: reported once more, under the same path.
  ASSERT_TRUE(QDir(sub).removeRecursively());
  ASSERT_TRUE(WaitFor(Reported::Gone, sub + QStringLiteral("/deeper/second.mkv")));
  seen_.clear();
  ASSERT_TRUE(QDir().mkpath(sub + QStringLiteral("/deeper")));
  Write(sub + QStringLiteral("/deeper/third.mkv"));
  ASSERT_TRUE(WaitForClosed(sub + QStringLiteral("/deeper/third.mkv")));
}

TEST_F(FolderWatcherTest, AFolderMovedInReportsTheFilesInside) {
  Watch();
  const QString made = outside_ + QStringLiteral("/season");
  // The tree is filled before it moves, so the root sees one folder arrive and no event for the
  // files; the watcher has to look inside, at each depth, to find them.
  ASSERT_TRUE(QDir().mkpath(made + QStringLiteral("/disc 2")));
  ASSERT_TRUE(QDir().mkpath(made + QStringLiteral("/.thumbnails")));
  Write(made + QStringLiteral("/e1.mkv"));
  Write(made + QStringLiteral("/disc 2/e2.mkv"));
  Write(made + QStringLiteral("/.thumbnails/t.mkv"));
  const QString moved = root_ + QStringLiteral("/season");
  ASSERT_TRUE(QDir().rename(made, moved));
  ASSERT_TRUE(WaitForClosed(moved + QStringLiteral("/e1.mkv")));
  ASSERT_TRUE(WaitForClosed(moved + QStringLiteral("/disc 2/e2.mkv")));
  // Written after the move, to show that the nested folder is now watched and was not merely
  // listed once.
  Write(moved + QStringLiteral("/disc 2/e3.mkv"));
  ASSERT_TRUE(WaitForClosed(moved + QStringLiteral("/disc 2/e3.mkv")));
  EXPECT_FALSE(AnyPathHas(QStringLiteral("thumbnails")));
}

TEST_F(FolderWatcherTest, ARenamedFolderReportsUnderItsNewPathAndNothingOnceMovedOut) {
  ASSERT_TRUE(QDir().mkpath(root_ + QStringLiteral("/a/b")));
  Write(root_ + QStringLiteral("/a/b/old.mkv"));
  Watch();
  ASSERT_TRUE(QDir().rename(root_ + QStringLiteral("/a"), root_ + QStringLiteral("/c")));
  ASSERT_TRUE(WaitForClosed(root_ + QStringLiteral("/c/b/old.mkv")));
  Write(root_ + QStringLiteral("/c/b/new.mkv"));
  ASSERT_TRUE(WaitForClosed(root_ + QStringLiteral("/c/b/new.mkv")));
  // The slashes limit this to paths below the old folder. No kind of report may name one, not even
  // a Gone for old.mkv.
  EXPECT_FALSE(AnyPathHas(QStringLiteral("/a/")));

  // Moved out of the root, then written in: its watches are given up.
  ASSERT_TRUE(QDir().rename(root_ + QStringLiteral("/c"), outside_ + QStringLiteral("/c")));
  Write(outside_ + QStringLiteral("/c/b/late.mkv"));
  // Written after late.mkv, so a report of late.mkv would be in before this one's.
  Write(root_ + QStringLiteral("/marker.mkv"));
  ASSERT_TRUE(WaitForClosed(root_ + QStringLiteral("/marker.mkv")));
  EXPECT_FALSE(AnyPathHas(QStringLiteral("late.mkv")));
}

TEST_F(FolderWatcherTest, ARootThatGoesIsLookedForUntilItIsBack) {
  ASSERT_TRUE(QDir().mkpath(root_ + QStringLiteral("/sub")));
  Watch();
  // Each pass loses the root and makes it again, so the second starts from the folder the first
  // one put back, sub included.
  const struct {
    const char* How;
    std::function<bool()> Take;
  } ways[] = {
      {"removed", [&] { return QDir(root_).removeRecursively(); }},
      {"moved away",
       [&] { return QDir().rename(root_, outside_ + QStringLiteral("/away")); }},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.How);
    // Without this, the first pass's RootGone and RootBack would satisfy the second pass's waits.
    seen_.clear();
    ASSERT_TRUE(way.Take());
    // Waited for before the folder is remade, so that the loss is noticed while the path is still
    // missing.
    ASSERT_TRUE(WaitFor(Reported::RootGone, root_));
    // Only the moved root still has a folder to write in. Its sub was watched under the old path,
    // so a watch that outlived the move would report unseen.mkv.
    if (QDir(outside_ + QStringLiteral("/away")).exists()) Write(outside_ + QStringLiteral("/away/sub/unseen.mkv"));
    ASSERT_TRUE(QDir().mkpath(root_ + QStringLiteral("/sub")));
    ASSERT_TRUE(WaitFor(Reported::RootBack, root_));
    Write(root_ + QStringLiteral("/sub/back.mkv"));
    ASSERT_TRUE(WaitForClosed(root_ + QStringLiteral("/sub/back.mkv")));
    EXPECT_FALSE(AnyPathHas(QStringLiteral("unseen")));
    int gone = 0;
    for (const Reported& r : seen_) gone += r.What == Reported::RootGone;
    EXPECT_EQ(gone, 1);
  }
}

TEST_F(FolderWatcherTest, WhatIsNoReadableFolderIsRefused) {
  const QString file = temp_.filePath(QStringLiteral("file.mkv"));
  Write(file);
  const struct {
    QString Path;
    int Reason;
  } cases[] = {
      {temp_.filePath(QStringLiteral("missing")), ENOENT},
      {file, ENOTDIR},
      {file + QStringLiteral("/below"), ENOTDIR},
  };
  // A refusal must name the path and carry the system's own text for the reason: ENOTDIR covers
  // both a plain file and a path that goes on below one.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Path.toStdString());
    QString error;
    EXPECT_FALSE(watcher_.Watch(c.Path, &error));
    EXPECT_TRUE(error.contains(c.Path)) << error.toStdString();
    EXPECT_TRUE(error.contains(QString::fromLocal8Bit(std::strerror(c.Reason)))) << error.toStdString();
  }
}

TEST_F(FolderWatcherTest, EventsTheKernelDroppedAreOverflow) {
  QFile limitFile(QStringLiteral("/proc/sys/fs/inotify/max_queued_events"));
  ASSERT_TRUE(limitFile.open(QIODevice::ReadOnly));
  const int limit = limitFile.readAll().trimmed().toInt();
  // toInt gives 0 for text that is no number, which skips the test too. Above 100000 the loop
  // would have to make more than 50000 files.
  if (limit <= 0 || limit > 100000) GTEST_SKIP() << "queue limit " << limit;
  Watch();
  // Each file is created and closed: two events, none read meanwhile.
  const QByteArray dir = QFile::encodeName(root_);
  // With a limit of 16384 this makes 8292 files and so 16584 events, 200 more than the queue
  // holds.
  for (int i = 0; i < limit / 2 + 100; ++i) {
    const QByteArray name = dir + "/f" + QByteArray::number(i);
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    ::close(fd);
  }
  const auto overflowed = [&] {
    return std::any_of(seen_.begin(), seen_.end(), [](const Reported& r) { return r.What == Reported::Overflow; });
  };
  EXPECT_TRUE(QTest::qWaitFor(overflowed, kPatienceMs));
}

}  // namespace
