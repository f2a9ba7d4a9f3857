#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QFontMetrics>
#include <QMimeData>
#include <QSignalBlocker>
#include <QTimer>
#include <QUrl>

#include "app/ActivityLog.h"
#include "app/qvmainf.h"
#include "queue/CutForm.h"
#include "queue/FileCaption.h"
#include "queue/ListMoves.h"
#include "queue/SupportedTypes.h"
#include "queue/VideoItem.h"

// The conversion list: line i of lbVideoFiles and item i of VideoFilesList
// always describe the same file. Changes made here by code never count as a
// user's change of the selection, so the list's signals are blocked while
// lines are added, removed or moved.

namespace {

constexpr int kScrollMargin = 10;

// The hourglass for as long as the probe runs.
class WaitCursor {
 public:
  WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~WaitCursor() { QApplication::restoreOverrideCursor(); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
};

std::vector<bool> SelectedLines(const QListWidget& list) {
  std::vector<bool> selected(static_cast<size_t>(list.count()));
  for (int i = 0; i < list.count(); ++i) selected[static_cast<size_t>(i)] = list.item(i)->isSelected();
  return selected;
}

QString SelectedLine(const QListWidget& list) {
  const QList<QListWidgetItem*> selected = list.selectedItems();
  return selected.isEmpty() ? QString() : selected.first()->text();
}

// Puts lines and items into the new order, both alike.
void Rearrange(QListWidget& list, std::vector<std::unique_ptr<TData>>& items, const ListArrangement& arrangement) {
  const QSignalBlocker block(&list);
  std::vector<QListWidgetItem*> lines;
  while (list.count() > 0) lines.push_back(list.takeItem(0));
  std::vector<std::unique_ptr<TData>> reordered;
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

bool TForm1::AddVideoFile(const QString& path) {
  for (int i = 0; i < lbVideoFiles->count(); ++i)
    if (lbVideoFiles->item(i)->text().compare(path, Qt::CaseInsensitive) == 0) return false;
  if (!QFileInfo(path).isFile()) return false;
  if (!HasSupportedExtension(path)) return false;
  VideoFilesList.push_back(std::make_unique<TData>());
  TData& item = *VideoFilesList.back();
  item.FileName = path;
  CaptureItemSettings(item);
  UpdateListScrollWidth(path);
  return true;
}

void TForm1::OpenVideoFiles() {
  for (const QString& path : Ui->ChooseVideoFiles(this, OpenDialogFilter, InitialDir)) AddVideoFile(path);
  RefreshFileList();
}

// Every line is as wide as the extent, so the list scrolls over the extent
// rather than over its widest remaining line, as a list box with a set
// horizontal extent does.
void TForm1::UpdateListScrollWidth(const QString& path) {
  const QSignalBlocker block(lbVideoFiles);
  auto* line = new QListWidgetItem(path);
  lbVideoFiles->addItem(line);
  const int width = QFontMetrics(lbVideoFiles->font()).horizontalAdvance(path);
  if (width + kScrollMargin > ListScrollExtent) ListScrollExtent = width + kScrollMargin;
  const int height = lbVideoFiles->sizeHintForRow(lbVideoFiles->row(line));
  for (int i = 0; i < lbVideoFiles->count(); ++i) lbVideoFiles->item(i)->setSizeHint(QSize(ListScrollExtent, height));
}

void TForm1::RefreshFileList() {
  const int count = VideoCount();
  DeleteFileFromTheListBtn->setEnabled(count >= 1);
  DeleteAllFileFromTheListBtn->setEnabled(count >= 2);
}

void TForm1::ClearVideoList() {
  {
    const QSignalBlocker block(lbVideoFiles);
    VideoFilesList.clear();
    lbVideoFiles->clear();
  }
  RefreshFileList();
  ListScrollExtent = kScrollMargin;
}

void TForm1::DropFiles(const QStringList& paths, bool overList) {
  int accepted = 0;
  for (const QString& path : paths)
    if (AddVideoFile(path)) ++accepted;
  if (accepted == 0) return;
  RefreshFileList();
  if (overList) return;
  // The batch starts once the drop has been handed back to the file manager,
  // which waits for it to finish.
  emit DropStartsBatch();
  QTimer::singleShot(0, this, &TForm1::ConvertAll);
}

void TForm1::AddFileBtnClick() {
  Job.AnalyseOnly = 1;
  Job.ListUsed = 1;
  OpenVideoFiles();
}

void TForm1::DeleteFileFromTheListBtnClick() {
  {
    const QSignalBlocker block(lbVideoFiles);
    int i = 0;
    while (i < VideoCount()) {
      if (lbVideoFiles->item(i)->isSelected()) {
        delete lbVideoFiles->takeItem(i);
        VideoFilesList.erase(VideoFilesList.begin() + i);
      } else {
        ++i;
      }
    }
  }
  RefreshFileList();
}

void TForm1::DeleteAllFileFromTheListBtnClick() { ClearVideoList(); }

void TForm1::btFirstClick() { Rearrange(*lbVideoFiles, VideoFilesList, MoveSelectedFirst(SelectedLines(*lbVideoFiles))); }
void TForm1::btUpClick() { Rearrange(*lbVideoFiles, VideoFilesList, MoveSelectedUp(SelectedLines(*lbVideoFiles))); }
void TForm1::btDownClick() { Rearrange(*lbVideoFiles, VideoFilesList, MoveSelectedDown(SelectedLines(*lbVideoFiles))); }
void TForm1::btLastClick() { Rearrange(*lbVideoFiles, VideoFilesList, MoveSelectedLast(SelectedLines(*lbVideoFiles))); }

void TForm1::lbVideoFilesClick() {
  Job.AnalyseOnly = 1;
  Job.JobCancelled = 0;
  Job.ResizeChanged = 0;
  const WaitCursor wait;
  Job.CurrentFile = SelectedLine(*lbVideoFiles);
  if (!Job.CurrentFile.isEmpty()) ProbeCurrentFile();
}

void TForm1::lbVideoFilesDblClick() {
  Job.AnalyseOnly = 1;
  {
    const WaitCursor wait;
    Log(TimeOfDay() + QStringLiteral(": Get TimeInfo..."));
    Job.JobCancelled = 0;
    Job.CurrentFile = SelectedLine(*lbVideoFiles);
    if (Job.CurrentFile.isEmpty()) return;
    ProbeCurrentFile();
    if (CutWindow) CutWindow->SelFileLabel->setText(SelectedFileCaption(Job.CurrentFile));
  }
  if (CutWindow) Ui->ShowModal(CutWindow);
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
