#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <QFile>
#include <QHash>
#include <QTemporaryDir>

#include "app/MainWindow.h"
#include "probe/MediaProbe.h"
#include "tests/common/FakeEncoder.h"
#include "tests/common/TestApp.h"
#include "tests/common/TestMedia.h"

// A batch reads each source once: the estimate of the time left and the
// file's own turn share one reading, which for a large transport stream
// takes a second.

namespace {

// Counts the opens of files, as the kernel reports them.
class OpenCounter {
 public:
  OpenCounter() : fd_(::inotify_init1(IN_NONBLOCK)) {}
  ~OpenCounter() { ::close(fd_); }
  void Watch(const QString& path) { paths_.insert(::inotify_add_watch(fd_, QFile::encodeName(path), IN_OPEN), path); }
  QHash<QString, int> Take() {
    QHash<QString, int> opens;
    alignas(inotify_event) char buffer[4096];
    ssize_t got;
    while ((got = ::read(fd_, buffer, sizeof buffer)) > 0)
      for (char* at = buffer; at < buffer + got;) {
        const auto* event = reinterpret_cast<const inotify_event*>(at);
        if (event->mask & IN_OPEN) ++opens[paths_.value(event->wd)];
        at += sizeof(inotify_event) + event->len;
      }
    return opens;
  }

 private:
  int fd_;
  QHash<int, QString> paths_;
};

TEST(ReadOnce, ABatchReadsEachSourceOnce) {
  QTemporaryDir media;
  const QString first = media.path() + "/clip1.mkv";
  ASSERT_TRUE(MakeClip(first, 2, 160, 90));
  QStringList files{first};
  for (int i = 2; i <= 3; ++i) {
    files << media.path() + QString("/clip%1.mkv").arg(i);
    ASSERT_TRUE(QFile::copy(first, files.last()));
  }
  TestApp app;
  FakeEncoderOptions encoder;  // writes a text, and never opens the source
  encoder.sleepMs = 50;
  app.InstallFakeEncoder(encoder);
  ASSERT_TRUE(app.Start());  // loads the media library

  OpenCounter counter;
  counter.Watch(first);
  ReadMediaFacts(first);
  const int opensOfOneReading = counter.Take().value(first);
  ASSERT_GT(opensOfOneReading, 0);
  for (const QString& file : files) ASSERT_TRUE(app.Form().AddVideoFile(file));
  for (const QString& file : files) counter.Watch(file);
  app.Form().ConvertAll();
  ASSERT_TRUE(app.WaitForBatch());

  ASSERT_EQ(FakeEncoderRuns(app.EncoderDir()).size(), 3);
  const QHash<QString, int> opens = counter.Take();
  for (const QString& file : files) EXPECT_EQ(opens.value(file), opensOfOneReading) << file.toStdString();
}

}  // namespace
