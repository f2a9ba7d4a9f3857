#include "app/ScreenshotMode.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>

#include "app/qvmainf.h"
#include "app/widgets/TimeEdit.h"
#include "queue/CutForm.h"

namespace {

QString Folder() { return qEnvironmentVariable("QV_SCREENSHOT"); }

bool Save(QWidget* window, const QString& name) {
  QApplication::processEvents();
  const QString path = QDir(Folder()).filePath(name);
  const bool saved = window->grab().save(path);
  if (!saved) qWarning("Cannot write %s", qPrintable(path));
  return saved;
}

// Runs a slide to its end, tick by tick.
void Slide(QTimer& timer, TForm1& form, void (TForm1::*tick)()) {
  while (timer.isActive()) (form.*tick)();
}

// A typical job, chosen on the panel as a user would choose it, so the
// pictures do not depend on what an earlier run stored.
void ShowTypicalSettings(TForm1& form) {
  form.FormatGroupBox->SetItemIndex(0);
  form.VBitrateSpin->setValue(2000);
  form.AutoBitrateBox->setChecked(true);
  form.TWOpassGroupBox->SetItemIndex(1);
  form.DecombBox->setChecked(true);
  form.AudioCodecBox->SetItemIndex(0);
  form.FillAudioBitrateChoices();
  if (form.ABitrateBox->count() == 0)  // a build without the settings panel's code
    form.ABitrateBox->addItems({QStringLiteral("128 Kbps"), QStringLiteral("160 Kbps"), QStringLiteral("192 Kbps"),
                                QStringLiteral("256 Kbps"), QStringLiteral("320 Kbps")});
  form.ABitrateBox->SetItemIndex(2);
  form.AudioLang->SetText(QStringLiteral("English"));
  form.SubtitleLang->SetText(QStringLiteral("English"));
  form.SubtitleGroup->SetItemIndex(0);
  form.PresetsBox->SetItemIndex(0);
}

}  // namespace

bool ScreenshotMode::Requested() { return !Folder().isEmpty(); }

bool ScreenshotMode::Run(TForm1& form, TCutWindow& cutWindow) {
  QDir().mkpath(Folder());
  bool ok = Save(&form, QStringLiteral("window-closed.png"));

  ShowTypicalSettings(form);
  form.SetBtnClick();
  Slide(form.Timer1, form, &TForm1::Timer1Timer);
  ok = Save(&form, QStringLiteral("window-settings.png")) && ok;

  // Three files that exist, so the list accepts them as it would the user's.
  QTemporaryDir videos(QDir::tempPath() + QStringLiteral("/Videos-XXXXXX"));
  for (const QString& name : {QStringLiteral("Summer holiday 2023.mkv"), QStringLiteral("Birthday party.mp4"),
                              QStringLiteral("Concert in the park.avi")}) {
    const QString path = QDir(videos.path()).filePath(name);
    QFile(path).open(QIODevice::WriteOnly);
    if (!form.AddVideoFile(path)) form.lbVideoFiles->addItem(path);
  }
  form.RefreshFileList();
  form.FileListBtnClick();
  Slide(form.Timer4, form, &TForm1::Timer4Timer);
  ok = Save(&form, QStringLiteral("window-list.png")) && ok;

  cutWindow.SelFileLabel->setText(QStringLiteral("File: Summer holiday 2023.mkv"));
  cutWindow.StartEdit->SetText(QStringLiteral("00:05:00"));
  cutWindow.StopEdit->SetText(QStringLiteral("01:32:05"));
  cutWindow.show();
  ok = Save(&cutWindow, QStringLiteral("cut-window.png")) && ok;
  return ok;
}
