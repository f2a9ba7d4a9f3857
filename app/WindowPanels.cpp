#include "app/qvmainf.h"

// Placeholder until this subsystem lands.
void TForm1::SetBtnClick() {}
void TForm1::FileListBtnClick() {}
void TForm1::Timer1Timer() {}
void TForm1::Timer2Timer() {}
void TForm1::Timer3Timer() {}
void TForm1::Timer4Timer() {}
void TForm1::MinimizeBtnClick() {}
void TForm1::CloseBtnClick() {}
void TForm1::DonateBtnClick() {}
void TForm1::HomeBtnClick() {}
void TForm1::FacebookBtnClick() {}
void TForm1::KeepFormOnScreen(QWidget*) {}
void TForm1::ConnectWindowHandlers() {}
void TForm1::mousePressEvent(QMouseEvent* e) { QWidget::mousePressEvent(e); }
void TForm1::mouseMoveEvent(QMouseEvent* e) { QWidget::mouseMoveEvent(e); }
