#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "queue/QueueFile.h"
#include "queue/QueueFileWriter.h"

// The queue file written in the background ends in the state asked for
// last, and a refused write is reported.

namespace {

std::vector<VideoItem> Items(const QString& name) { return {VideoItem{QLatin1Char('/') + name, FileSettings()}}; }

// The names in the file, without the leading "/".
QStringList FilesIn(const QString& path) {
  const QueueFileRules rules{FileSettings(), [](int) { return true; }, [](const QString&) { return true; }};
  QStringList files;
  for (const VideoItem& item : ReadQueueFile(path, rules).Items) files << item.FileName.mid(1);
  return files;
}

}  // namespace

TEST(QueueFileWriter, TheFileEndsAsAskedLast) {
  struct Case {
    const char* name;
    std::vector<const char*> asks;  // a file name to write, or nullptr to remove
    QStringList files;              // in the file after the writer has gone
    bool exists;
  };
  const Case cases[] = {
      {"writes, the last one wins", {"a", "b", "c"}, {"c"}, true},
      {"removed after a write", {"a", nullptr}, {}, false},
      {"written again after a removal", {"a", nullptr, "b"}, {"b"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("queue.json"));
    {
      QueueFileWriter writer(path);
      for (const char* ask : c.asks) {
        if (ask)
          writer.Write(Items(QString::fromLatin1(ask)));
        else
          writer.Remove();
      }
    }
    EXPECT_EQ(QFile::exists(path), c.exists);
    EXPECT_EQ(FilesIn(path), c.files);
  }
}

TEST(QueueFileWriter, TheCallerGoesOnAndHearsOfARefusedWrite) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("queue.json"));
  QueueFileWriter writer(path);
  writer.Write(Items(QStringLiteral("a")));
  ASSERT_TRUE(QTest::qWaitFor([&] { return FilesIn(path) == QStringList{"a"}; }, 10000));

  QueueFileWriter refused(dir.filePath(QStringLiteral("no-such-folder/queue.json")));
  QStringList errors;  // heard on this thread
  QObject::connect(&refused, &QueueFileWriter::WriteFailed, &refused, [&](const QString& error) { errors << error; });
  refused.Write(Items(QStringLiteral("a")));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !errors.isEmpty(); }, 10000));
  EXPECT_TRUE(errors.at(0).contains(QStringLiteral("no-such-folder/queue.json")));
}
