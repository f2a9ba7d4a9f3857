#include <QAction>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QFontMetrics>
#include <QMimeData>
#include <QSignalBlocker>
#include <QTimer>
#include <QUrl>

#include "app/ActivityLog.h"
#include "app/CutForm.h"
#include "app/ListLines.h"
#include "app/qvmainf.h"
#include "encode/BatchRunner.h"
#include "queue/FileCaption.h"
#include "queue/ListMoves.h"
#include "queue/StartFolder.h"
#include "queue/SupportedTypes.h"
#include "queue/VideoItem.h"
#include "queue/VideoPaths.h"

// The conversion list: line i of lbVideoFiles and item i of Videos
// always describe the same file. Changes made here by code never count as a
// user's change of the selection, so the list's signals are blocked while
// lines are added, removed or moved.

namespace {

constexpr int kScrollMargin = 10;

std::vector<bool> SelectedLines(const QListWidget& list) {
  std::vector<bool> selected(static_cast<size_t>(list.count()));
  for (int i = 0; i < list.count(); ++i) selected[static_cast<size_t>(i)] = list.item(i)->isSelected();
  return selected;
}

QString FileOfSelectedLine(const QListWidget& list, const std::vector<VideoItem>& items) {
  const QList<QListWidgetItem*> selected = list.selectedItems();
  return selected.isEmpty() ? QString() : items.at(static_cast<size_t>(list.row(selected.first()))).FileName;
}

// Puts lines and items into the new order, both alike.
void Rearrange(QListWidget& list, std::vector<VideoItem>& items, const ListArrangement& arrangement) {
  const QSignalBlocker block(&list);
  std::vector<QListWidgetItem*> lines;
  while (list.count() > 0) lines.push_back(list.takeItem(0));
  std::vector<VideoItem> reordered;
  for (int former : arrangement.order) {
    list.addItem(lines[static_cast<size_t>(former)]);
    reordered.push_back(std::move(items[static_cast<size_t>(former)]));
  }
  items = std::move(reordered);
  list.clearSelection();
  for (int i = 0; i < list.count(); ++i) list.item(i)->setSelected(arrangement.selected[static_cast<size_t>(i)]);
}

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
bool TForm1::AddVideoFile(const QString& path) {
  if (RefuseUndecodableName(path)) return false;
  const QFileInfo info(path);
  if (!info.isFile()) return false;
  if (!HasSupportedExtension(path)) return false;
  const QString identity = info.canonicalFilePath();
  if (ListedFiles.contains(identity)) return false;
  ListedFiles.insert(identity);
  Videos.push_back(VideoItem{path, ReadPanel()});
  AddListLine(path, identity);
  return true;
}

int TForm1::AddVideoPaths(const QStringList& paths) {
  int added = 0;
  for (const QString& file : ExpandVideoPaths(paths))
    if (AddVideoFile(file)) ++added;
  return added;
}

void TForm1::OpenVideoFiles() {
  const QStringList chosen = Ui->ChooseVideoFiles(this, OpenDialogFilter, OpenDialogStartFolder(LastChosenFolder));
  if (!chosen.isEmpty()) LastChosenFolder = QFileInfo(chosen.first()).absolutePath();
  AddVideoPaths(chosen);
  RefreshFileList();
}

void TForm1::OpenVideoFolder() {
  const QString folder = Ui->ChooseVideoFolder(this, OpenDialogStartFolder(LastChosenFolder));
  if (folder.isEmpty()) return;
  LastChosenFolder = folder;
  AddVideoPaths({folder});
  RefreshFileList();
}

// The extent only grows, so the list scrolls over the widest line it has
// held, as a list box with a set horizontal extent does; the lines take
// their width from it (ListLineDelegate).
void TForm1::AddListLine(const QString& path, const QString& identity) {
  QListWidgetItem* line = NewListLine(path, identity);
  const QString widest = WidestListLineText(QFileInfo(path).fileName());
  const int width = QFontMetrics(lbVideoFiles->font()).horizontalAdvance(widest);
  if (width + kScrollMargin > ListScrollExtent) ListScrollExtent = width + kScrollMargin;
  const QSignalBlocker block(lbVideoFiles);
  lbVideoFiles->addItem(line);
}

void TForm1::ShowFileState(const QString& file, LineState state, int percent) {
  const int index = IndexOfVideoFile(file);
  if (index >= 0) ShowLineState(*lbVideoFiles->item(index), state, percent);
}

void TForm1::EndBatchStates() {
  ConvertingFile.clear();
  for (int i = 0; i < lbVideoFiles->count(); ++i) {
    QListWidgetItem& line = *lbVideoFiles->item(i);
    if (StateOfLine(line) == LineState::Waiting || StateOfLine(line) == LineState::Converting)
      ShowLineState(line, LineState::Listed);
  }
}

void TForm1::RefreshFileList() {
  const int count = VideoCount();
  DeleteFileFromTheListBtn->setEnabled(count >= 1);
  DeleteAllFileFromTheListBtn->setEnabled(count >= 2);
}

void TForm1::ClearVideoList() {
  {
    const QSignalBlocker block(lbVideoFiles);
    Videos.clear();
    ListedFiles.clear();
    lbVideoFiles->clear();
  }
  RefreshFileList();
  ListScrollExtent = kScrollMargin;
}

void TForm1::DropFiles(const QStringList& paths, bool overList) {
  if (AddVideoPaths(paths) == 0) return;
  RefreshFileList();
  if (overList) return;
  // The batch starts once the drop has been handed back to the file manager,
  // which waits for it to finish.
  emit DropStartsBatch();
  QTimer::singleShot(0, this, &TForm1::ConvertAll);
}

void TForm1::AddFileBtnClick() {
  ListUsed = true;
  OpenVideoFiles();
}

void TForm1::AddFolderClick() {
  ListUsed = true;
  OpenVideoFolder();
}

void TForm1::DeleteFileFromTheListBtnClick() {
  {
    const QSignalBlocker block(lbVideoFiles);
    int i = 0;
    while (i < VideoCount()) {
      if (lbVideoFiles->item(i)->isSelected()) {
        QListWidgetItem* line = lbVideoFiles->takeItem(i);
        ListedFiles.remove(LineIdentity(*line));
        delete line;
        Videos.erase(Videos.begin() + i);
      } else {
        ++i;
      }
    }
  }
  RefreshFileList();
}

void TForm1::DeleteAllFileFromTheListBtnClick() { ClearVideoList(); }

void TForm1::btFirstClick() { Rearrange(*lbVideoFiles, Videos, MoveSelectedFirst(SelectedLines(*lbVideoFiles))); }
void TForm1::btUpClick() { Rearrange(*lbVideoFiles, Videos, MoveSelectedUp(SelectedLines(*lbVideoFiles))); }
void TForm1::btDownClick() { Rearrange(*lbVideoFiles, Videos, MoveSelectedDown(SelectedLines(*lbVideoFiles))); }
void TForm1::btLastClick() { Rearrange(*lbVideoFiles, Videos, MoveSelectedLast(SelectedLines(*lbVideoFiles))); }

void TForm1::lbVideoFilesClick() {
  WidthChosen = false;
  SelectedFile.clear();
  SelectedFacts.reset();
  ThenDo = AfterAnalysis::Nothing;
  const QString file = FileOfSelectedLine(*lbVideoFiles, Videos);
  if (!file.isEmpty()) AnalyseFile(file);
}

void TForm1::lbVideoFilesDblClick() {
  Log(TimeOfDay() + QStringLiteral(": Get TimeInfo..."));
  SelectedFile.clear();
  SelectedFacts.reset();
  ThenDo = AfterAnalysis::Nothing;
  const QString file = FileOfSelectedLine(*lbVideoFiles, Videos);
  if (file.isEmpty()) return;
  AnalyseFile(file);
  ThenDo = AfterAnalysis::OpenCutWindow;
}

void TForm1::OpenCutWindow() {
  if (!CutWindow || SelectedFile.isEmpty()) return;
  const int index = IndexOfVideoFile(SelectedFile);
  const FileSettings settings = index >= 0 ? VideoAt(index).Settings : FileSettings();
  CutWindow->ShowRange(SelectedFile, CutStartText(settings), CutStopText(settings, SelectedLength), SelectedLength);
  Ui->ShowModal(CutWindow);
}

int TForm1::IndexOfVideoFile(const QString& fileName) const {
  for (size_t i = 0; i < Videos.size(); ++i)
    if (Videos.at(i).FileName == fileName) return static_cast<int>(i);
  return -1;
}

void TForm1::StoreCutRange(const QString& file, const std::optional<CutRange>& range) {
  for (VideoItem& item : Videos)
    if (item.FileName == file) item.Settings.Cut = range;
}

void TForm1::ConnectListHandlers() {
  connect(AddFileBtn, &QPushButton::clicked, this, &TForm1::AddFileBtnClick);
  connect(DeleteFileFromTheListBtn, &QPushButton::clicked, this, &TForm1::DeleteFileFromTheListBtnClick);
  connect(DeleteAllFileFromTheListBtn, &QPushButton::clicked, this, &TForm1::DeleteAllFileFromTheListBtnClick);
  connect(btFirst, &QPushButton::clicked, this, &TForm1::btFirstClick);
  connect(btUp, &QPushButton::clicked, this, &TForm1::btUpClick);
  connect(btDown, &QPushButton::clicked, this, &TForm1::btDownClick);
  connect(btLast, &QPushButton::clicked, this, &TForm1::btLastClick);
  connect(lbVideoFiles, &QListWidget::itemSelectionChanged, this, &TForm1::lbVideoFilesClick);
  connect(lbVideoFiles, &QListWidget::itemDoubleClicked, this, &TForm1::lbVideoFilesDblClick);
  lbVideoFiles->setItemDelegate(new ListLineDelegate([this] { return ListScrollExtent; }, lbVideoFiles));
  lbVideoFiles->setUniformItemSizes(true);
  // Files or a whole folder, from the list's context menu.
  auto* addFiles = new QAction(QStringLiteral("Add files..."), lbVideoFiles);
  auto* addFolder = new QAction(QStringLiteral("Add a folder..."), lbVideoFiles);
  connect(addFiles, &QAction::triggered, this, &TForm1::AddFileBtnClick);
  connect(addFolder, &QAction::triggered, this, &TForm1::AddFolderClick);
  lbVideoFiles->addActions({addFiles, addFolder});
  lbVideoFiles->setContextMenuPolicy(Qt::ActionsContextMenu);
  // Drops over the list reach the window, which tells them apart by position.
  lbVideoFiles->setAcceptDrops(false);
  lbVideoFiles->viewport()->setAcceptDrops(false);
}

void TForm1::dragEnterEvent(QDragEnterEvent* event) {
  if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent* event) {
  QWidget* target = childAt(event->position().toPoint());
  const bool overList = target && (target == lbVideoFiles || lbVideoFiles->isAncestorOf(target));
  event->acceptProposedAction();
  DropFiles(DroppedLocalFiles(event->mimeData()), overList);
}
