// The records headless runs keep of the outputs they write: a living run's
// is left alone; an ended run's outputs go (only what it created and did not
// finish), and then its record.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <memory>

#include "platform/CreatedFiles.h"
#include "platform/OutputMarks.h"
#include "session/RunRecord.h"
#include "tests/common/LockHolder.h"

namespace {

TEST(RunRecords, ALivingRunsRecordIsLeftAndAnEndedRunsUnfinishedOutputsGo) {
  QTemporaryDir state, videos;
  const QString stateDir = state.path() + "/";
  const OutputMarks marks(stateDir);
  // Each output as its run created it: the one half written, the one
  // finished, and one whose file was replaced by the user's since.
  const auto create = [&](const QString& name) {
    const QString path = videos.path() + "/" + name;
    int error = 0;
    std::optional<CreatedFile> created = CreateNewFile(path, &error);
    EXPECT_TRUE(created);
    if (!created) return WritingNote();
    created->Marked = marks.MarkWriting(path, videos.path() + "/clip.mkv");
    return WritingNote{videos.path() + "/clip.mkv", path, *created};
  };
  const WritingNote unfinished = create("clip_a1b2c3.mkv"), finished = create("clip.mp4"),
                    replaced = create("clip_sample.mkv");
  QString error;
  ASSERT_TRUE(marks.Mark(finished.Output, finished.File, &error));
  ASSERT_TRUE(QFile::remove(replaced.Output));
  QFile users(replaced.Output);
  ASSERT_TRUE(users.open(QIODevice::WriteOnly));
  users.close();
  const QString record = stateDir + "headless-4242-x.writing";
  for (const WritingNote& note : {unfinished, finished, replaced}) ASSERT_TRUE(NoteWritingOutput(record, note, &error));

  std::unique_ptr<QProcess> living = HoldLock(record);
  ASSERT_TRUE(living);
  EXPECT_EQ(ClearEndedRuns(stateDir, marks), QStringList());
  EXPECT_TRUE(QFile::exists(unfinished.Output));
  EXPECT_TRUE(QFile::exists(record));

  living->kill();
  living->waitForFinished();
  const QStringList lines = ClearEndedRuns(stateDir, marks);
  EXPECT_FALSE(QFile::exists(unfinished.Output));
  EXPECT_TRUE(QFile::exists(finished.Output));
  EXPECT_TRUE(QFile::exists(replaced.Output));
  EXPECT_FALSE(QFile::exists(record));
  EXPECT_EQ(lines.filter(unfinished.Output).size(), 1) << lines.join('\n').toStdString();
  EXPECT_EQ(lines.filter(replaced.Output).size(), 1) << lines.join('\n').toStdString();
}

}  // namespace
