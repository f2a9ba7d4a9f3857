// The conversion list's model: one line per file, removals of exactly the
// lines asked for, moves the view follows, and what a batch's end leaves.

#include <gtest/gtest.h>

#include <QFile>
#include <QItemSelectionModel>
#include <QTemporaryDir>

#include "queue/VideoListModel.h"
#include "tests/queue/QueueFixture.h"

namespace {

// Works on four real, empty files, because the model answers NotAFile for a path where no file
// exists.
class ListModel : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"a.mkv", "b.mkv", "c.mkv", "d.mkv"}) {
      QFile file(dir.filePath(QLatin1String(name)));
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      // Kept in the order of adding, so paths.at(i) is the file on row i until a test changes the
      // list.
      paths << file.fileName();
      ASSERT_EQ(model.Add(file.fileName(), FileSettings()), VideoListModel::Added::Yes);
    }
  }
  QStringList Names() const {
    QStringList names;
    for (int i = 0; i < model.Count(); ++i) names << QFileInfo(model.At(i).FileName).fileName();
    return names;
  }
  // Declared before the model and so destroyed after it: the files exist for as long as the model
  // does.
  QTemporaryDir dir;
  QStringList paths;
  VideoListModel model;
};

// Row numbers refer to the list as it was before the call, in whatever order they come: {3, 0}
// takes d and a. A repeated row removes one line, and a row past the end is ignored.
TEST_F(ListModel, RemovesExactlyTheRowsAskedFor) {
  const struct {
    QList<int> rows;
    QStringList left;
  } cases[] = {
      {{1}, {"a.mkv", "c.mkv", "d.mkv"}},
      {{3, 0}, {"b.mkv", "c.mkv"}},
      {{2, 2, 9}, {"a.mkv", "b.mkv", "d.mkv"}},
      {{}, {"a.mkv", "b.mkv", "c.mkv", "d.mkv"}},
  };
  for (const auto& c : cases) {
    VideoListModel fresh;
    for (const QString& path : paths) fresh.Add(path, FileSettings());
    fresh.Remove(c.rows);
    QStringList names;
    for (int i = 0; i < fresh.Count(); ++i) names << QFileInfo(fresh.At(i).FileName).fileName();
    EXPECT_EQ(names, c.left);
  }
}

TEST_F(ListModel, AFileIsListedOnceUnderAnyOfItsNames) {
  ASSERT_TRUE(QFile::link(paths.at(0), dir.filePath(QStringLiteral("link.mkv"))));
  // A link counts as the file it points to, so the new name adds no second line.
  EXPECT_EQ(model.Add(dir.filePath(QStringLiteral("link.mkv")), FileSettings()), VideoListModel::Added::AlreadyListed);
  EXPECT_EQ(model.Add(paths.at(1), FileSettings()), VideoListModel::Added::AlreadyListed);
  EXPECT_EQ(model.Add(dir.filePath(QStringLiteral("none.mkv")), FileSettings()), VideoListModel::Added::NotAFile);
  EXPECT_EQ(model.Add(dir.path(), FileSettings()), VideoListModel::Added::NotAFile);
  EXPECT_EQ(model.Count(), 4);
}

TEST_F(ListModel, ASelectionFollowsItsLineThroughAMove) {
  QItemSelectionModel selection(&model);
  selection.select(model.index(3), QItemSelectionModel::Select);
  // Each entry is the old row that moves to that position: 3 comes first, so d.mkv goes from row 3
  // to row 0 and the others move down by one.
  model.Rearrange({3, 0, 1, 2});
  EXPECT_EQ(Names(), QStringList({"d.mkv", "a.mkv", "b.mkv", "c.mkv"}));
  ASSERT_EQ(selection.selectedRows().size(), 1);
  EXPECT_EQ(selection.selectedRows().first().row(), 0);
}

TEST_F(ListModel, ABatchsEndDropsConvertedLinesAndKeepsFailedAndSkippedOnesMarked) {
  model.SetState(paths.at(0), LineState::Done);
  model.SetState(paths.at(1), LineState::Failed);
  model.SetState(paths.at(2), LineState::Skipped);
  model.SetState(paths.at(3), LineState::Converting, 40);
  // Only the finished line is left out; failed, skipped and converting lines still count as to be
  // converted.
  EXPECT_EQ(model.ItemsToConvert().size(), 3);
  model.EndBatch();
  EXPECT_EQ(Names(), QStringList({"b.mkv", "c.mkv", "d.mkv"}));
  EXPECT_EQ(model.index(0).data().toString(), QStringLiteral("b.mkv — failed"));
  EXPECT_EQ(model.index(1).data().toString(), QStringLiteral("c.mkv — skipped"));
  // The line that was converting at 40 % stays in the list but loses its mark.
  EXPECT_EQ(model.index(2).data().toString(), QStringLiteral("d.mkv"));
}

// The Delete key and the "−" button with line 2 of 4 selected.
TEST_F(QueueTest, RemoveTakesTheSelectedLineOnly) {
  const QStringList paths = AddFiles(4);
  // Rows count from 0, so this is the second line.
  SelectLine(1);
  Panel().DeleteFileFromTheListBtnClick();
  EXPECT_EQ(ItemFiles(), QStringList({paths.at(0), paths.at(2), paths.at(3)}));
  EXPECT_EQ(Lines().size(), 3);
}

}  // namespace
