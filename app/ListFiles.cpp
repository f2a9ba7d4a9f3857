#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QTimer>
#include <QUrl>

#include "log/ActivityLog.h"
#include "app/CutDialog.h"
#include "app/MainWindow.h"
#include "app/panels/SettingsPanel.h"
#include "encode/BatchRunner.h"
#include "i18n/NamedTexts.h"
#include "queue/FileCaption.h"
#include "queue/StartFolder.h"
#include "queue/SupportedTypes.h"
#include "model/VideoItem.h"
#include "platform/OutputMarks.h"
#include "queue/VideoPaths.h"

// The window's side of the conversion list: files and folders added through
// the open dialogs, by drops and by other starts, handed to the batch; the
// lines' states; what a chosen or opened line leads to. The list panel
// (panels/ListPanel.h) shows the lines and moves and removes them.

namespace {

// The local files of a drop; anything else is refused like an unsupported file.
QStringList DroppedLocalFiles(const QMimeData* data) {
  QStringList paths;
  if (!data) return paths;
  for (const QUrl& url : data->urls())
    if (url.isLocalFile()) paths << url.toLocalFile();
  return paths;
}

// Whether the add under way is the person's own at the window (an open
// dialog, a drop), who can be asked about sources converted before; a
// command line or another start's files wait for nobody.
bool personAdds = false;

struct PersonAdds {
  PersonAdds() { personAdds = true; }
  ~PersonAdds() { personAdds = false; }
  PersonAdds(const PersonAdds&) = delete;
  PersonAdds& operator=(const PersonAdds&) = delete;
};

}  // namespace

// Names differing only in case are different files here; two names of one
// file (a link, a path through a linked folder) are one.
bool MainWindow::AddVideoFile(const QString& path) {
  switch (List.Add(path, Settings)) {
    case VideoListModel::Added::Yes:
      FileListPanel->WidenList(WidestListLineText(QFileInfo(path).fileName()));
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
  const ExpandedPaths expanded = ExpandVideoPaths(paths, OwnOutputsOf(OutputMarks(StateDir), Settings.OutputFolder));
  if (expanded.LeftOut > 0) Log(LeftOutLogLine(expanded.LeftOut));
  QStringList files = expanded.Files;
  if (const int count = static_cast<int>(expanded.Converted.size()); count > 0) {
    // One word for them all, however many: a folder of thousands asks once.
    if (personAdds) {
      const QString question = count == 1 ? NamedText("add.converted-one") : NamedText("add.converted").arg(count);
      if (Ui->AskYesNo(this, question))
        files << expanded.Converted;
      else
        Log(ConvertedLogLine(count));
    } else {
      Log(ConvertedLogLine(count));
      Ui->ShowNotice(this, NamedText("add.converted-left").arg(count));
    }
  }
  int added = 0;
  for (const QString& file : files)
    if (AddVideoFile(file)) ++added;
  return added;
}

void MainWindow::OpenVideoFiles() {
  const QStringList chosen = Ui->ChooseVideoFiles(this, OpenDialogFilter, OpenDialogStartFolder(LastChosenFolder));
  if (!chosen.isEmpty()) LastChosenFolder = QFileInfo(chosen.first()).absolutePath();
  const PersonAdds person;
  AddVideoPaths(chosen);
  RefreshFileList();
}

void MainWindow::OpenVideoFolder() {
  const QString folder = Ui->ChooseVideoFolder(this, OpenDialogStartFolder(LastChosenFolder));
  if (folder.isEmpty()) return;
  LastChosenFolder = folder;
  const PersonAdds person;
  AddVideoPaths({folder});
  RefreshFileList();
}

void MainWindow::ShowFileState(const QString& file, LineState state, int percent) { List.SetState(file, state, percent); }

// A reason can be longer than any state: the list widens to show it all.
void MainWindow::ShowFileFailed(const QString& file, const QString& reason) {
  List.SetFailed(file, reason);
  FileListPanel->ShowWholeLine(List.IndexOf(file));
}

void MainWindow::RefreshFileList() { FileListPanel->RefreshButtons(); }

void MainWindow::DropFiles(const QStringList& paths, bool overList) {
  const PersonAdds person;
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
  Core->AddToBatch(added);
  return false;
}

void MainWindow::AddFilesClick() {
  ListUsed = true;
  OpenVideoFiles();
}

void MainWindow::AddFolderClick() {
  ListUsed = true;
  OpenVideoFolder();
}

void MainWindow::AnalyseChosenLine(const QString& file) {
  WidthChosen = false;
  SelectedFile.clear();
  SelectedFacts.reset();
  ThenDo = AfterAnalysis::Nothing;
  if (!file.isEmpty()) AnalyseFile(file);
}

void MainWindow::CutOpenedLine(const QString& file) {
  Log(TimeOfDay() + QStringLiteral(": Get TimeInfo..."));
  SelectedFile.clear();
  SelectedFacts.reset();
  ThenDo = AfterAnalysis::Nothing;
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
  connect(FileListPanel, &ListPanel::AddFilesAsked, this, &MainWindow::ShowListAndAddFiles);
  connect(FileListPanel, &ListPanel::AddFolderAsked, this, &MainWindow::ShowListAndAddFolder);
  connect(FileListPanel, &ListPanel::LineChosen, this, &MainWindow::AnalyseChosenLine);
  connect(FileListPanel, &ListPanel::LineOpened, this, &MainWindow::CutOpenedLine);
  // "Save to": a folder the outputs can go to, or a word why not.
  connect(SettingsView, &SettingsPanel::SaveToFolderAsked, this, [this](const QString& current) {
    const QString chosen =
        Ui->ChooseVideoFolder(this, current.isEmpty() ? OpenDialogStartFolder(LastChosenFolder) : current);
    if (chosen.isEmpty()) return;
    const QFileInfo folder(chosen);
    if (!folder.isDir()) {
      Ui->ShowMessage(this, NamedText("save.missing").arg(chosen));
      return;
    }
    if (!folder.isWritable()) {
      Ui->ShowMessage(this, NamedText("save.not-writable").arg(chosen));
      return;
    }
    ApplyEdit(Edits::SaveTo(QDir::cleanPath(folder.absoluteFilePath())));
  });
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
  if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
  const bool overList = FileListPanel->IsLineArea(childAt(event->position().toPoint()));
  event->acceptProposedAction();
  DropFiles(DroppedLocalFiles(event->mimeData()), overList);
}
