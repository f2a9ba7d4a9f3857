// The record of what a watched run did, read back by the next run.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <sys/stat.h>
#include <unistd.h>

#include "common/QtPrinters.h"
#include "queue/WatchRecord.h"

namespace {

using Outcome = WatchRecord::Outcome;

// The record lies in a fresh folder and does not exist until a test writes it or calls Note.
class WatchRecordTest : public ::testing::Test {
 protected:
  QString RecordPath() const { return dir_.filePath(WatchRecordFileName()); }
  QByteArray RecordBytes() const {
    QFile file(RecordPath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
  void WriteRecord(const QByteArray& bytes) const {
    QFile file(RecordPath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
  }
  QTemporaryDir dir_;
};

TEST_F(WatchRecordTest, WhatIsNotedComesBackOnlyForTheSameStamp) {
  struct Noted {
    QString File;
    FileStamp Stamp;
    Outcome Result;
  };
  // The second name carries a newline followed by a complete record line; written raw, it would
  // read back as a converted /v/forged.mkv of size 1. The third has backslashes before n and t,
  // which must not come back as a newline and a tab.
  const std::vector<Noted> noted = {
      {QStringLiteral("/v/plain.mkv"), {1000, 1700000000123456789}, Outcome::Converted},
      {QStringLiteral("/v/tab\tand\nnew line\nconverted\t1\t2\t/v/forged.mkv"), {5, 6}, Outcome::Failed},
      {QStringLiteral("/v/back\\slash\\n \\t.mkv"), {7, 8}, Outcome::Converted},
      {QStringLiteral("/v/") + QChar(0x2028) + QStringLiteral("sep ") + QChar(0xe4) + QStringLiteral(".mp4"),
       {0, 9},
       Outcome::Failed},
  };
  {
    // In a scope of its own, so the second record below knows only what it reads from disk.
    WatchRecord record(RecordPath());
    QString error;
    ASSERT_TRUE(record.Load(&error)) << error.toStdString();  // missing: empty
    for (const Noted& n : noted) {
      EXPECT_EQ(record.Known(n.File, n.Stamp), std::nullopt);
      ASSERT_TRUE(record.Note(n.File, n.Stamp, n.Result, &error)) << error.toStdString();
      EXPECT_EQ(record.Known(n.File, n.Stamp), n.Result);
    }
  }
  EXPECT_EQ(RecordBytes().count('\n'), static_cast<qsizetype>(noted.size()));  // one line each, none forged

  WatchRecord again(RecordPath());
  QString error;
  ASSERT_TRUE(again.Load(&error)) << error.toStdString();
  for (const Noted& n : noted) {
    SCOPED_TRACE(n.File.toStdString());
    EXPECT_EQ(again.Known(n.File, n.Stamp), n.Result);
    // Each half of the stamp is off by one in turn: either change alone must make the file
    // unknown.
    EXPECT_EQ(again.Known(n.File, FileStamp{n.Stamp.Size + 1, n.Stamp.ChangeTimeNs}), std::nullopt);
    EXPECT_EQ(again.Known(n.File, FileStamp{n.Stamp.Size, n.Stamp.ChangeTimeNs + 1}), std::nullopt);
  }
  EXPECT_EQ(again.Known(QStringLiteral("/v/forged.mkv"), FileStamp{1, 2}), std::nullopt);
}

TEST_F(WatchRecordTest, TheLastLineForAPathCountsAndACutLineIsPassedOver) {
  // A run killed while it wrote left the last line short.
  WriteRecord("converted\t1\t2\t/v/a.mkv\nfailed\t3\t4\t/v/b.mkv\nconverted\t3\t4\t/v/b.mkv\nfailed\t1\t2\t/v/a.mk");
  WatchRecord record(RecordPath());
  QString error;
  ASSERT_TRUE(record.Load(&error)) << error.toStdString();
  // The cut line names /v/a.mk and has no newline, so a.mkv keeps its earlier outcome. For b.mkv
  // the same stamp failed and then converted, and the later line wins.
  EXPECT_EQ(record.Known(QStringLiteral("/v/a.mkv"), FileStamp{1, 2}), Outcome::Converted);
  EXPECT_EQ(record.Known(QStringLiteral("/v/b.mkv"), FileStamp{3, 4}), Outcome::Converted);
  // Added straight after the cut line, the new one would be glued to it and lost; the reload below
  // shows that it can be read.
  ASSERT_TRUE(record.Note(QStringLiteral("/v/a.mkv"), FileStamp{1, 2}, Outcome::Failed, &error));

  WatchRecord again(RecordPath());
  ASSERT_TRUE(again.Load(&error)) << error.toStdString();
  EXPECT_EQ(again.Known(QStringLiteral("/v/a.mkv"), FileStamp{1, 2}), Outcome::Failed);
  EXPECT_EQ(again.Known(QStringLiteral("/v/b.mkv"), FileStamp{3, 4}), Outcome::Converted);
}

TEST_F(WatchRecordTest, OnlyARegularFileIsRead) {
  QFile target(dir_.filePath(QStringLiteral("target")));
  ASSERT_TRUE(target.open(QIODevice::WriteOnly));
  target.write("converted\t1\t2\t/v/a.mkv\n");
  target.close();
  const QByteArray record = QFile::encodeName(RecordPath());
  const struct {
    const char* What;
    std::function<bool()> Make;
  } cases[] = {
      {"link", [&] { return QFile::link(target.fileName(), RecordPath()); }},
      {"FIFO", [&] { return ::mkfifo(record.constData(), 0600) == 0; }},
      {"folder", [&] { return QDir().mkdir(RecordPath()); }},
  };
  // Each case puts something else at the record's path and clears it at the end: unlink takes away
  // the link or the FIFO, rmdir the folder.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    ASSERT_TRUE(c.Make());
    WatchRecord watched(RecordPath());
    QString error;
    // A plain blocking open of a FIFO for reading would wait for a writer, so here Load has to
    // return as well as refuse.
    EXPECT_FALSE(watched.Load(&error));
    EXPECT_TRUE(error.contains(RecordPath())) << error.toStdString();
    // After a refused Load, Note has to refuse too.
    EXPECT_FALSE(watched.Note(QStringLiteral("/v/b.mkv"), FileStamp{1, 2}, Outcome::Converted, &error));
    ::unlink(record.constData());
    ::rmdir(record.constData());
  }
  ASSERT_TRUE(target.open(QIODevice::ReadOnly));
  EXPECT_EQ(target.readAll(), QByteArray("converted\t1\t2\t/v/a.mkv\n"));  // not written through the link
}

TEST_F(WatchRecordTest, ALongRecordOfFewPathsIsCompactedToTheLastOutcomes) {
  const struct {
    int Lines;
    int Paths;
    qsizetype LinesAfter;
  } cases[] = {
      {1500, 10, 10},      // many outcomes of few files: one line per path
      {1500, 1000, 1500},  // under twice the paths: left as it is
      {900, 10, 900},      // short: left as it is
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Lines);
    QByteArray bytes;
    // Line i is for path i % Paths with size i, and is a failure when 3 divides i. So no two lines
    // share a stamp, and the last Paths lines hold each path once.
    for (int i = 0; i < c.Lines; ++i)
      bytes += (i % 3 ? "converted\t" : "failed\t") + QByteArray::number(i) + "\t7\t/v/" +
               QByteArray::number(i % c.Paths) + ".mkv\n";
    WriteRecord(bytes);
    WatchRecord record(RecordPath());
    QString error;
    ASSERT_TRUE(record.Load(&error)) << error.toStdString();
    // Load does the compacting itself: nothing has been noted here.
    EXPECT_EQ(RecordBytes().count('\n'), c.LinesAfter);

    WatchRecord again(RecordPath());
    ASSERT_TRUE(again.Load(&error)) << error.toStdString();
    // With 1500 lines and 10 paths, i runs from 1490 to 1499. For 1490 the file is /v/0.mkv,
    // converted because 1490 % 3 is 2; size 1480, from that path's line before, must no longer be
    // known.
    for (int i = c.Lines - c.Paths; i < c.Lines; ++i) {
      const QString file = QStringLiteral("/v/%1.mkv").arg(i % c.Paths);
      EXPECT_EQ(again.Known(file, FileStamp{i, 7}), i % 3 ? Outcome::Converted : Outcome::Failed) << i;
      EXPECT_EQ(again.Known(file, FileStamp{i - c.Paths, 7}), std::nullopt) << i;
    }
  }
}

}  // namespace
