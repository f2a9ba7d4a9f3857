#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <cstdlib>
#include <functional>

#include "app/panels/ListPanel.h"
#include "queue/VideoListModel.h"
#include "tests/common/Controls.h"

// The list panel on its own, on a list of four empty files: no window, no
// qv.ini, no media library. Its buttons change the list; a person's choice
// of a line, and the add menu's choices, reach the window by its signals.

namespace {

class ListPanelAlone : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder.isValid());
    for (int i = 0; i < 4; ++i) {
      paths << folder.filePath(QStringLiteral("f%1.mkv").arg(i));
      QFile file(paths.last());
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
  }

  // A list of the four files and its panel, shown (off screen) so that the
  // lines can be clicked.
  void Build() {
    panel.reset();
    list = std::make_unique<VideoListModel>();
    for (const QString& path : paths) ASSERT_EQ(list->Add(path, FileSettings()), VideoListModel::Added::Yes);
    panel = std::make_unique<ListPanel>(*list);
    panel->RefreshButtons();
    panel->show();
  }

  QListView& View() { return *Control<QListView>(*panel, "lbVideoFiles"); }

  QStringList Files() {
    QStringList files;
    for (int i = 0; i < list->Count(); ++i) files << list->At(i).FileName;
    return files;
  }

  int SelectedRow() {
    const QModelIndexList selected = View().selectionModel()->selectedRows();
    return selected.isEmpty() ? -1 : selected.first().row();
  }

  QPoint LineCentre(int row) { return View().visualRect(list->index(row)).center(); }

  // The events of a double click as a widget gets them: a click, then a
  // press that is also a double click.
  void DoubleClick(int row) {
    QWidget* lines = View().viewport();
    QTest::mouseClick(lines, Qt::LeftButton, {}, LineCentre(row));
    QTest::mousePress(lines, Qt::LeftButton, {}, LineCentre(row));
    QTest::mouseDClick(lines, Qt::LeftButton, {}, LineCentre(row));
    QTest::mouseRelease(lines, Qt::LeftButton, {}, LineCentre(row));
  }

  QTemporaryDir folder;
  QStringList paths;
  std::unique_ptr<VideoListModel> list;
  std::unique_ptr<ListPanel> panel;
};

TEST_F(ListPanelAlone, ButtonsMoveAndRemoveTheSelectedLinesWithoutChoosingALine) {
  const struct {
    const char* name;
    int selected;  // before the click; -1: none
    const char* button;
    QList<int> order;  // files by number, top to bottom, afterwards
    int selectedAfter;
  } cases[] = {
      {"first line up: unchanged", 0, "btUp", {0, 1, 2, 3}, 0},
      {"third line up", 2, "btUp", {0, 2, 1, 3}, 1},
      {"second line down", 1, "btDown", {0, 2, 1, 3}, 2},
      {"last line down: unchanged", 3, "btDown", {0, 1, 2, 3}, 3},
      {"third line to the top", 2, "btFirst", {2, 0, 1, 3}, -1},
      {"second line to the bottom", 1, "btLast", {0, 2, 3, 1}, -1},
      {"a move with no line selected", -1, "btFirst", {0, 1, 2, 3}, -1},
      {"the second line removed", 1, "DeleteFileFromTheListBtn", {0, 2, 3}, -1},
      {"a removal with no line selected", -1, "DeleteFileFromTheListBtn", {0, 1, 2, 3}, -1},
      {"every line removed", 2, "DeleteAllFileFromTheListBtn", {}, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Build();
    if (c.selected >= 0) panel->SelectLine(c.selected);
    QSignalSpy chosen(panel.get(), &ListPanel::LineChosen);
    QSignalSpy opened(panel.get(), &ListPanel::LineOpened);
    Control<QPushButton>(*panel, c.button)->click();
    QStringList expected;
    for (int i : c.order) expected << paths.at(i);
    EXPECT_EQ(Files(), expected);
    EXPECT_EQ(SelectedRow(), c.selectedAfter);
    // The program's changes of the selection choose no line.
    EXPECT_EQ(chosen.count(), 0);
    EXPECT_EQ(opened.count(), 0);
    // Delete works from one line on, delete-all from two.
    EXPECT_EQ(Control<QPushButton>(*panel, "DeleteFileFromTheListBtn")->isEnabled(), expected.size() >= 1);
    EXPECT_EQ(Control<QPushButton>(*panel, "DeleteAllFileFromTheListBtn")->isEnabled(), expected.size() >= 2);
  }
}

TEST_F(ListPanelAlone, APersonsChoicesReachTheWindowByTheSignals) {
  enum Signal { Chosen, Opened, AddFiles, AddFolder };
  const struct {
    const char* name;
    std::function<void()> act;
    Signal signal;
    int file;  // the file the signal names; -1: none (empty)
  } cases[] = {
      {"a click on a line", [&] { QTest::mouseClick(View().viewport(), Qt::LeftButton, {}, LineCentre(2)); }, Chosen, 2},
      {"a line selected as a click does", [&] { panel->SelectLine(1); }, Chosen, 1},
      {"the selection gone", [&] { View().clearSelection(); }, Chosen, -1},
      {"a double click on a line", [&] { DoubleClick(3); }, Opened, 3},
      {"the add menu's files", [&] { Control<QAction>(*panel, "AddFilesAction")->trigger(); }, AddFiles, -1},
      {"the add menu's folder", [&] { Control<QAction>(*panel, "AddFolderAction")->trigger(); }, AddFolder, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Build();
    if (c.signal == Chosen && c.file < 0) {
      const QSignalBlocker block(View().selectionModel());
      panel->SelectLine(0);
    }
    QSignalSpy chosen(panel.get(), &ListPanel::LineChosen);
    QSignalSpy opened(panel.get(), &ListPanel::LineOpened);
    QSignalSpy addFiles(panel.get(), &ListPanel::AddFilesAsked);
    QSignalSpy addFolder(panel.get(), &ListPanel::AddFolderAsked);
    c.act();
    const QString file = c.file >= 0 ? paths.at(c.file) : QString();
    // A double click's first press chooses the line as well.
    const bool choosing = c.signal == Chosen || c.signal == Opened;
    ASSERT_EQ(chosen.count(), choosing ? 1 : 0);
    if (choosing) {
      EXPECT_EQ(chosen.at(0).at(0).toString(), file);
    }
    ASSERT_EQ(opened.count(), c.signal == Opened ? 1 : 0);
    if (c.signal == Opened) {
      EXPECT_EQ(opened.at(0).at(0).toString(), file);
    }
    EXPECT_EQ(addFiles.count(), c.signal == AddFiles ? 1 : 0);
    EXPECT_EQ(addFolder.count(), c.signal == AddFolder ? 1 : 0);
    // Nothing the panel tells changes the list.
    EXPECT_EQ(Files(), paths);
  }
}

TEST_F(ListPanelAlone, EveryControlHasItsNameAndOneForScreenReadersThatFollowsTheLanguage) {
  Build();
  EXPECT_EQ(panel->objectName(), "FileListPanel");
  for (const char* name : {"FileListImg", "CListLbl", "AddFileBtn", "AddMenu", "DeleteFileFromTheListBtn",
                           "DeleteAllFileFromTheListBtn", "btFirst", "btUp", "btDown", "btLast", "lbVideoFiles"}) {
    const QWidget* control = Control<QWidget>(*panel, name);
    ASSERT_NE(control, nullptr) << name;
    EXPECT_FALSE(control->accessibleName().isEmpty()) << name;
  }
  for (const char* name : {"AddFilesAction", "AddFolderAction"})
    EXPECT_FALSE(Control<QAction>(*panel, name)->text().isEmpty()) << name;

  // A text given replaces the one shown, on the screen and for the screen
  // reader; a text left out keeps it.
  const QString upHint = Control<QPushButton>(*panel, "btUp")->toolTip();
  ListPanel::Texts texts;
  texts.Caption = QStringLiteral("Umwandlungsliste");
  texts.FirstHint = QStringLiteral("Nach oben");
  texts.AddFolder = QStringLiteral("Ordner hinzufügen...");
  panel->Retranslate(texts);
  EXPECT_EQ(Control<QLabel>(*panel, "CListLbl")->text(), "Umwandlungsliste");
  EXPECT_EQ(View().accessibleName(), "Umwandlungsliste");
  EXPECT_EQ(Control<QPushButton>(*panel, "btFirst")->toolTip(), "Nach oben");
  EXPECT_EQ(Control<QPushButton>(*panel, "btFirst")->accessibleName(), "Nach oben");
  EXPECT_EQ(Control<QPushButton>(*panel, "btUp")->toolTip(), upHint);
  EXPECT_EQ(Control<QAction>(*panel, "AddFolderAction")->text(), "Ordner hinzufügen...");
  EXPECT_EQ(Control<QAction>(*panel, "AddFilesAction")->text(), "Add files...");
  // The caption stays in the middle of the panel.
  const QLabel& caption = *Control<QLabel>(*panel, "CListLbl");
  EXPECT_LE(std::abs(caption.geometry().center().x() - panel->width() / 2), 1);
}

}  // namespace
