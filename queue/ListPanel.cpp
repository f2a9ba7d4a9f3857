#include "app/qvmainf.h"
#include "queue/VideoItem.h"

// Placeholder until this subsystem lands.
bool TForm1::AddVideoFile(const QString&) { return false; }
void TForm1::OpenVideoFiles() {}
void TForm1::UpdateListScrollWidth(const QString&) {}
void TForm1::RefreshFileList() {}
void TForm1::ClearVideoList() { VideoFilesList.clear(); lbVideoFiles->clear(); }
void TForm1::DropFiles(const QStringList&, bool) {}
void TForm1::AddFileBtnClick() {}
void TForm1::DeleteFileFromTheListBtnClick() {}
void TForm1::DeleteAllFileFromTheListBtnClick() {}
void TForm1::btFirstClick() {}
void TForm1::btUpClick() {}
void TForm1::btDownClick() {}
void TForm1::btLastClick() {}
void TForm1::lbVideoFilesClick() {}
void TForm1::lbVideoFilesDblClick() {}
void TForm1::ConnectListHandlers() {}
void TForm1::dragEnterEvent(QDragEnterEvent*) {}
void TForm1::dropEvent(QDropEvent*) {}
