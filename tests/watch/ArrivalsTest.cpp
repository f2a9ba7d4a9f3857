// When a file arriving in a watched folder is whole: scripts of writes,
// closes and renames on a pretend disk, with the files each check takes.

#include <gtest/gtest.h>

#include <QMap>
#include <QStringList>

#include "common/QtPrinters.h"
#include "queue/Arrivals.h"

namespace {

// One step a line: "AT write F" (a write, file left open), "AT close F",
// "AT found F" (there at the start), "AT rename F G", "AT vanish F" (gone
// with no event seen), "AT touch F" (changed with no event seen), and
// "AT ready [F ...]": the files a check at AT takes, in name order.
struct Script {
  const char* Name;
  std::vector<const char*> Steps;
};

class Disk {
 public:
  void Change(const QString& file, qint64 atMs) {
    FileStamp& stamp = stamps_[file];
    stamp.Size += 100;
    stamp.ChangeTimeNs = atMs * 1000000 + (++changes_);
  }
  void Rename(const QString& from, const QString& to, qint64 atMs) {
    stamps_[to] = stamps_.take(from);
    stamps_[to].ChangeTimeNs = atMs * 1000000 + (++changes_);
  }
  void Remove(const QString& file) { stamps_.remove(file); }
  FileStamp Of(const QString& file) const { return stamps_.value(file); }
  std::optional<FileStamp> Stat(const QString& file) const {
    if (!stamps_.contains(file)) return std::nullopt;
    return stamps_.value(file);
  }

 private:
  QMap<QString, FileStamp> stamps_;
  qint64 changes_ = 0;
};

class ArrivalScripts : public ::testing::TestWithParam<Script> {};

TEST_P(ArrivalScripts, TakeEachFileOnceWhenWhole) {
  Arrivals arrivals;
  Disk disk;
  const auto stat = [&disk](const QString& file) { return disk.Stat(file); };
  for (const char* step : GetParam().Steps) {
    SCOPED_TRACE(step);
    QStringList words = QString::fromLatin1(step).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const qint64 at = words.takeFirst().toLongLong();
    const QString what = words.takeFirst();
    if (what == QLatin1String("write")) {
      disk.Change(words[0], at);
      arrivals.Seen(words[0], disk.Of(words[0]), false, at);
    } else if (what == QLatin1String("close")) {
      arrivals.Seen(words[0], disk.Of(words[0]), true, at);
    } else if (what == QLatin1String("found")) {
      disk.Change(words[0], at);
      arrivals.Seen(words[0], disk.Of(words[0]), true, at);
    } else if (what == QLatin1String("rename")) {
      disk.Rename(words[0], words[1], at);
      arrivals.Gone(words[0]);
      arrivals.Seen(words[1], disk.Of(words[1]), true, at);
    } else if (what == QLatin1String("vanish")) {
      disk.Remove(words[0]);
    } else if (what == QLatin1String("touch")) {
      disk.Change(words[0], at);
    } else if (what == QLatin1String("ready")) {
      EXPECT_EQ(arrivals.Ready(at, stat), words);
      for (const QString& taken : words) EXPECT_FALSE(arrivals.Waiting(taken));
    } else {
      FAIL() << "unknown step";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Arrivals, ArrivalScripts,
    ::testing::Values(
        // Two halves, each closed, 1.9 s apart: the first close is not the end.
        Script{"TwoHalves",
               {"0 write a", "100 close a", "2000 ready", "2000 write a", "2100 close a", "5099 ready",
                "5100 ready a", "60000 ready"}},
        // Written and never closed: never taken, however quiet.
        Script{"LeftOpen", {"0 write a", "500 write a", "10000 ready", "100000 ready"}},
        // Closed, then opened and written again: waits for the second close.
        Script{"WrittenAgainAfterClose",
               {"0 write a", "100 close a", "200 write a", "10000 ready", "10000 close a", "13000 ready a"}},
        Script{"FoundAtStart", {"0 found a", "2999 ready", "3000 ready a", "9000 ready"}},
        // Written under a temporary name, renamed into place once whole.
        Script{"RenamedIntoPlace",
               {"0 write a.part", "100 close a.part", "1000 rename a.part a", "3500 ready", "4000 ready a",
                "9000 ready"}},
        // Changed behind our back: quiet again from the check that saw it.
        Script{"StampChangeResetsWait", {"0 found a", "2000 touch a", "3000 ready", "5999 ready", "6000 ready a"}},
        Script{"VanishedGoes", {"0 found a", "1000 vanish a", "3000 ready", "4000 found a", "7000 ready a"}},
        Script{"EachFileOnItsOwnClock",
               {"0 found b", "1000 found a", "1500 write c", "3000 ready b", "4000 ready a", "9000 ready"}}),
    [](const ::testing::TestParamInfo<Script>& script) { return std::string(script.param.Name); });

TEST(Arrivals, NextCheckIsTheEarliestClosedFilesQuietEnd) {
  Arrivals arrivals(1000);
  const FileStamp stamp{10, 20};
  const auto same = [&stamp](const QString&) { return std::optional<FileStamp>(stamp); };
  EXPECT_EQ(arrivals.NextCheckMs(), std::nullopt);
  arrivals.Seen(QStringLiteral("open"), stamp, false, 0);
  EXPECT_EQ(arrivals.NextCheckMs(), std::nullopt);  // waits for its close, not a time
  arrivals.Seen(QStringLiteral("b"), stamp, true, 500);
  arrivals.Seen(QStringLiteral("a"), stamp, true, 200);
  EXPECT_EQ(arrivals.NextCheckMs(), 1200);
  EXPECT_EQ(arrivals.Ready(1200, same), QStringList{QStringLiteral("a")});
  EXPECT_EQ(arrivals.NextCheckMs(), 1500);
  EXPECT_EQ(arrivals.Ready(1500, same), QStringList{QStringLiteral("b")});
  EXPECT_EQ(arrivals.NextCheckMs(), std::nullopt);
  EXPECT_TRUE(arrivals.Waiting(QStringLiteral("open")));
}

}  // namespace
