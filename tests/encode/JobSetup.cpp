#include "JobSetup.h"

#include <QProcess>

#include "app/widgets/TimeEdit.h"
#include "queue/CutForm.h"

void SetProbedSource(TForm1& form, const QString& file, const QString& length, const QString& width,
                     const QString& bitrate) {
  form.Job.CurrentFile = file;
  form.Job.SourceWidth = width;
  form.Job.VideoLength = length;
  form.Job.StartBaseline = QStringLiteral("00:00:00");
  form.Job.VideoBitrateArg = bitrate;
  form.Job.AudioStreamCount = 1;
  form.Job.AudioFormat[1] = QStringLiteral("AAC");
  form.Job.JobCancelled = 0;
  form.CutWindow->StartEdit->SetText(QStringLiteral("00:00:00"));
  form.CutWindow->StopEdit->SetText(length);
}

void SetPanel(TForm1& form, int profile, int format) {
  form.PresetsBox->SetItemIndex(profile);
  form.FormatGroupBox->SetItemIndex(format);
  form.TWOpassGroupBox->SetItemIndex(1);
  form.AutoBitrateBox->setChecked(false);
  form.OriginalBitrateBox->setChecked(false);
  form.VBitrateSpin->setValue(700);
  form.AudioCodecBox->SetItemIndex(0);
  if (form.ABitrateBox->count() == 0)
    form.ABitrateBox->addItems({QStringLiteral("128 Kbps"), QStringLiteral("160 Kbps"), QStringLiteral("192 Kbps")});
  form.ABitrateBox->SetItemIndex(1);
  form.TuneBox->SetItemIndex(0);
}

QString MediaInfoField(const QString& file, const QString& inform) {
  QProcess mediainfo;
  mediainfo.start(QStringLiteral("mediainfo"), {QStringLiteral("--Inform=") + inform, file});
  mediainfo.waitForFinished(60000);
  return QString::fromUtf8(mediainfo.readAllStandardOutput()).trimmed();
}
