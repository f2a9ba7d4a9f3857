#include <QAction>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QFontMetrics>
#include <QMimeData>
#include <QItemSelectionModel>
#include <QMenu>
#include <QSignalBlocker>
#include <QTimer>
#include <QUrl>

#include "log/ActivityLog.h"
#include "app/CutDialog.h"
#include "app/ListLines.h"
#include "app/MainWindow.h"
#include "encode/BatchRunner.h"
#include "queue/FileCaption.h"
#include "queue/ListMoves.h"
#include "queue/StartFolder.h"
#include "queue/SupportedTypes.h"
#include "model/VideoItem.h"
#include "platform/OutputMarks.h"
#include "queue/VideoPaths.h"

// The conversion list panel: a view of the list model. Changes made here by
// code never count as a user's change of the selection, so the selection's
// signals are blocked while lines are removed.

namespace {

constexpr int kScrollMargin = 10;

// The local files of a drop; anything else is refused like an unsupported file.
QStringList DroppedLocalFiles(const QMimeData* data) {
  QStringList paths;
  if (!data) return paths;
  for (const QUrl& url : data->urls())
    if (url.isLocalFile()) paths << url.toLocalFile();
  return paths;
}

}  // namespace

// Names differing only in case are different files here; two names of one
// file (a link, a path through a linked folder) are one.
bool MainWindow::AddVideoFile(const QString& path) {
  switch (List.Add(path, Settings)) {
    case VideoListModel::Added::Yes:
      WidenList(WidestListLineText(QFileInfo(path).fileName()));
      return true;
    case VideoListModel::Added::UndecodableName:
      RefuseUndecodableName(path);
      return false;
    case VideoListModel::Added::NotAFile:
      Log(TimeOfDay() + QStringLiteral(": ERROR - %1, the file is left out: ").arg(NotAFileReason(path)) + path);
      return false;
    case VideoListModel::Added::Unsupported:
    case VideoListModel::Added::AlreadyListed:
      return false;
  }
  return false;
}

int MainWindow::AddVideoPaths(const QStringList& paths) {
  const ExpandedPaths expanded = ExpandVideoPaths(paths, OutputMarks(StateDir).Test());
  if (expanded.LeftOut > 0) Log(LeftOutLogLine(expanded.LeftOut));
  int added = 0;
  for (const QString& file : expanded.Files)
    if (AddVideoFile(file)) ++added;
  return added;
}

void MainWindow::OpenVideoFiles() {
  const QStringList chosen = Ui->ChooseVideoFiles(this, OpenDialogFilter, OpenDialogStartFolder(LastChosenFolder));
  if (!chosen.isEmpty()) LastChosenFolder = QFileInfo(chosen.first()).absolutePath();
  AddVideoPaths(chosen);
  RefreshFileList();
}

void MainWindow::OpenVideoFolder() {
  const QString folder = Ui->ChooseVideoFolder(this, OpenDialogStartFolder(LastChosenFolder));
  if (folder.isEmpty()) return;
  LastChosenFolder = folder;
  AddVideoPaths({folder});
  RefreshFileList();
}

// The extent only grows, so the list scrolls over the widest line it has
// held, as a list box with a set horizontal extent does; the lines take
// their width from it (ListLineDelegate).
bool MainWindow::WidenList(const QString& lineText) {
  const int width = QFontMetrics(lbVideoFiles->font()).horizontalAdvance(lineText);
  if (width + kScrollMargin <= ListScrollExtent) return false;
  ListScrollExtent = width + kScrollMargin;
  return true;
}

void MainWindow::ShowFileState(const QString& file, LineState state, int percent) { List.SetState(file, state, percent); }

// A reason can be longer than any state: the lines, all alike, are laid out
// again when it widens them.
void MainWindow::ShowFileFailed(const QString& file, const QString& reason) {
  List.SetFailed(file, reason);
  const int row = List.IndexOf(file);
  if (row >= 0 && WidenList(List.index(row).data().toString())) lbVideoFiles->doItemsLayout();
}

void MainWindow::RefreshFileList() {
  const int count = VideoCount();
  DeleteFileFromTheListBtn->setEnabled(count >= 1);
  DeleteAllFileFromTheListBtn->setEnabled(count >= 2);
}

void MainWindow::ClearVideoList() {
  {
    const QSignalBlocker block(lbVideoFiles->selectionModel());
    List.Clear();
  }
  RefreshFileList();
  ListScrollExtent = kScrollMargin;
}

void MainWindow::DropFiles(const QStringList& paths, bool overList) {
  if (overList) {
    if (AddVideoPaths(paths) > 0) RefreshFileList();
    return;
  }
  if (!ListFilesForBatch(paths)) return;
  // The batch starts once the drop has been handed back to the file manager,
  // which waits for it to finish.
  emit DropStartsBatch();
  QTimer::singleShot(0, this, &MainWindow::ConvertAll);
}

bool MainWindow::ListFilesForBatch(const QStringList& paths) {
  const int before = List.Count();
  if (AddVideoPaths(paths) == 0) return false;
  RefreshFileList();
  if (!Core->Runner.IsBusy()) return true;
  QStringList added;
  for (int row = before; row < List.Count(); ++row) added << List.At(row).FileName;
  AddToBatch(added);
  return false;
}

// A popup rather than the button's own menu, which would wait in an event
// loop of its own until closed.
void MainWindow::AddFileBtnClick() { AddMenu->popup(AddFileBtn->mapToGlobal(AddFileBtn->rect().bottomLeft())); }

void MainWindow::AddFilesClick() {
  ListUsed = true;
  OpenVideoFiles();
}

void MainWindow::AddFolderClick() {
  ListUsed = true;
  OpenVideoFolder();
}

// Exactly the selected lines go; the selection does not move on to the
// lines after them.
void MainWindow::DeleteFileFromTheListBtnClick() {
  QList<int> rows;
  for (const QModelIndex& index : lbVideoFiles->selectionModel()->selectedRows()) rows << index.row();
  {
    const QSignalBlocker block(lbVideoFiles->selectionModel());
    List.Remove(rows);
    lbVideoFiles->selectionModel()->clearSelection();
  }
  RefreshFileList();
}

void MainWindow::DeleteAllFileFromTheListBtnClick() { ClearVideoList(); }

void MainWindow::MoveSelected(ListArrangement (*arrange)(const std::vector<bool>&)) {
  QItemSelectionModel& selection = *lbVideoFiles->selectionModel();
  std::vector<bool> selected(static_cast<size_t>(List.Count()));
  for (int i = 0; i < List.Count(); ++i) selected[static_cast<size_t>(i)] = selection.isRowSelected(i, QModelIndex());
  const ListArrangement arrangement = arrange(selected);
  const QSignalBlocker block(&selection);
  List.Rearrange(arrangement.order);
  selection.clearSelection();
  for (int i = 0; i < List.Count(); ++i)
    if (arrangement.selected[static_cast<size_t>(i)]) selection.select(List.index(i), QItemSelectionModel::Select);
}

void MainWindow::btFirstClick() { MoveSelected(MoveSelectedFirst); }
void MainWindow::btUpClick() { MoveSelected(MoveSelectedUp); }
void MainWindow::btDownClick() { MoveSelected(MoveSelectedDown); }
void MainWindow::btLastClick() { MoveSelected(MoveSelectedLast); }

QString MainWindow::FileOfSelectedLine() const {
  const QModelIndexList selected = lbVideoFiles->selectionModel()->selectedRows();
  return selected.isEmpty() ? QString() : List.At(selected.first().row()).FileName;
}

void MainWindow::SelectLine(int row) {
  lbVideoFiles->selectionModel()->select(List.index(row), QItemSelectionModel::ClearAndSelect);
}

void MainWindow::lbVideoFilesClick() {
  WidthChosen = false;
  SelectedFile.clear();
  SelectedFacts.reset();
  ThenDo = AfterAnalysis::Nothing;
  const QString file = FileOfSelectedLine();
  if (!file.isEmpty()) AnalyseFile(file);
}

void MainWindow::lbVideoFilesDblClick() {
  Log(TimeOfDay() + QStringLiteral(": Get TimeInfo..."));
  SelectedFile.clear();
  SelectedFacts.reset();
  ThenDo = AfterAnalysis::Nothing;
  const QString file = FileOfSelectedLine();
  if (file.isEmpty()) return;
  AnalyseFile(file);
  ThenDo = AfterAnalysis::OpenCutWindow;
}

void MainWindow::OpenCutWindow() {
  if (!CutWindow || SelectedFile.isEmpty()) return;
  const int index = IndexOfVideoFile(SelectedFile);
  const std::optional<CutRange> cut = index >= 0 ? List.At(index).Settings.Cut : std::nullopt;
  CutWindow->ShowRange(SelectedFile, cut, SelectedLengthSeconds);
  Ui->ShowModal(CutWindow);
}

int MainWindow::IndexOfVideoFile(const QString& fileName) const { return List.IndexOf(fileName); }

void MainWindow::StoreCutRange(const QString& file, const std::optional<CutRange>& range) { List.SetCut(file, range); }

void MainWindow::ConnectListHandlers() {
  connect(AddFileBtn, &QPushButton::clicked, this, &MainWindow::AddFileBtnClick);
  connect(DeleteFileFromTheListBtn, &QPushButton::clicked, this, &MainWindow::DeleteFileFromTheListBtnClick);
  connect(DeleteAllFileFromTheListBtn, &QPushButton::clicked, this, &MainWindow::DeleteAllFileFromTheListBtnClick);
  connect(btFirst, &QPushButton::clicked, this, &MainWindow::btFirstClick);
  connect(btUp, &QPushButton::clicked, this, &MainWindow::btUpClick);
  connect(btDown, &QPushButton::clicked, this, &MainWindow::btDownClick);
  connect(btLast, &QPushButton::clicked, this, &MainWindow::btLastClick);
  lbVideoFiles->setModel(&List);
  connect(lbVideoFiles->selectionModel(), &QItemSelectionModel::selectionChanged, this, &MainWindow::lbVideoFilesClick);
  connect(lbVideoFiles, &QListView::doubleClicked, this, &MainWindow::lbVideoFilesDblClick);
  lbVideoFiles->setItemDelegate(new ListLineDelegate([this] { return ListScrollExtent; }, lbVideoFiles));
  lbVideoFiles->setUniformItemSizes(true);
  // Files or a whole folder, from the add button's menu and the list's context menu.
  connect(AddFilesAction, &QAction::triggered, this, &MainWindow::ShowListAndAddFiles);
  connect(AddFolderAction, &QAction::triggered, this, &MainWindow::ShowListAndAddFolder);
  lbVideoFiles->addActions({AddFilesAction, AddFolderAction});
  lbVideoFiles->setContextMenuPolicy(Qt::ActionsContextMenu);
  // Drops over the list reach the window, which tells them apart by position.
  lbVideoFiles->setAcceptDrops(false);
  lbVideoFiles->viewport()->setAcceptDrops(false);
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
  if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
  QWidget* target = childAt(event->position().toPoint());
  const bool overList = target && (target == lbVideoFiles || lbVideoFiles->isAncestorOf(target));
  event->acceptProposedAction();
  DropFiles(DroppedLocalFiles(event->mimeData()), overList);
}
