// A start after a crash: the files of the batch that never ended come back
// to wait for Convert, the unfinished output the crash left goes, and a file
// whose conversion ended is not offered again.

#include <gtest/gtest.h>

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "app/MainWindow.h"
#include "encode/BatchRunner.h"
#include "queue/QueueFile.h"
#include "tests/common/TestApp.h"
#include "tests/common/TestMedia.h"

namespace {

class RecoveryMedia : public ::testing::Environment {
 public:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    for (const char* name : {"first.mkv", "second.mkv"}) ASSERT_TRUE(MakeClip(Path(name), 2, 160, 90));
  }
  static QString Path(const char* name) { return dir.path() + QLatin1Char('/') + QLatin1String(name); }
  static QTemporaryDir dir;
};
QTemporaryDir RecoveryMedia::dir;
const auto* const kRecoveryMedia = ::testing::AddGlobalTestEnvironment(new RecoveryMedia);

QStringList QueuedFiles(const QString& appDir) {
  QStringList files;
  for (const VideoItem& item : ReadQueueFile(appDir + QueueFileName())) files << item.FileName;
  return files;
}

TEST(Recovery, PutBackFilesWaitForConvertAndTheUnfinishedOutputGoes) {
  TestApp app;
  app.InstallFakeEncoder(0, 100);
  const QString partial = RecoveryMedia::Path("first_unfinished.mkv");
  {
    QFile file(partial);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("half a movie");
  }
  VideoItem writing{RecoveryMedia::Path("first.mkv"), FileSettings(), partial};
  writing.Settings.Cut = CutRange{0, 1};
  QString error;
  ASSERT_TRUE(WriteQueueFile(app.Dir() + QueueFileName(), {writing, VideoItem{RecoveryMedia::Path("second.mkv"), {}, {}}},
                             &error));
  app.Ui.NextAnswer = true;
  ASSERT_TRUE(app.Start());
  app.Form().OfferLeftQueue();
  app.Form().ConvertCommandLineFiles();  // what start-up does next
  QTest::qWait(100);

  EXPECT_FALSE(app.Form().Runner().IsBusy());
  ASSERT_EQ(app.Form().VideoCount(), 2);
  EXPECT_EQ(app.Form().VideoAt(0).Settings.Cut, (CutRange{0, 1}));
  EXPECT_FALSE(QFile::exists(partial));
  EXPECT_FALSE(QFile::exists(app.Dir() + QueueFileName()));
}

TEST(Recovery, AFileWhoseConversionEndedLeavesTheQueueFileAtOnce) {
  TestApp app;
  app.InstallFakeEncoder(0, 1500);
  ASSERT_TRUE(app.Start());
  for (const char* name : {"first.mkv", "second.mkv"}) ASSERT_TRUE(app.Form().AddVideoFile(RecoveryMedia::Path(name)));
  QSignalSpy ended(&app.Form().Runner(), &BatchRunner::FileEnded);
  app.Form().ConvertAll();
  ASSERT_TRUE(ended.wait(20000));
  // The second file's run is under way; a crash now offers it alone.
  EXPECT_TRUE(QTest::qWaitFor(
      [&] { return QueuedFiles(app.Dir()) == QStringList{RecoveryMedia::Path("second.mkv")}; }, 5000))
      << QueuedFiles(app.Dir()).join(' ').toStdString();
  ASSERT_TRUE(app.WaitForBatch());
  // The file is removed on the writer's thread.
  EXPECT_TRUE(QTest::qWaitFor([&] { return !QFile::exists(app.Dir() + QueueFileName()); }, 5000));
}

}  // namespace
