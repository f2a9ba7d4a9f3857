#include "JobSetup.h"

#include "app/widgets/TimeEdit.h"
#include "app/CutForm.h"
#include "tests/common/TestMedia.h"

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
  form.DecombBox->setChecked(false);
  form.NoCropBox->setChecked(false);
}

QString MediaInfoField(const QString& file, MediaInfoDll::StreamKind kind, const QString& parameter) {
  const MediaInfoDll::Handle media = MediaInfoDll::New();
  MediaInfoDll::Open(media, file);
  const QString value = MediaInfoDll::Get(media, kind, 0, parameter);
  MediaInfoDll::Close(media);
  MediaInfoDll::Delete(media);
  return value;
}

bool MakeTwoLanguageClip(const QString& path, int seconds) {
  const QString length = QString::number(seconds);
  return RunFfmpeg({QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                    QStringLiteral("testsrc=size=160x90:rate=10:duration=") + length, QStringLiteral("-f"),
                    QStringLiteral("lavfi"), QStringLiteral("-i"), QStringLiteral("sine=duration=") + length,
                    QStringLiteral("-map"), QStringLiteral("0:v"), QStringLiteral("-map"), QStringLiteral("1:a"),
                    QStringLiteral("-map"), QStringLiteral("1:a"), QStringLiteral("-metadata:s:a:0"),
                    QStringLiteral("language=hun"), QStringLiteral("-metadata:s:a:1"), QStringLiteral("language=eng"),
                    QStringLiteral("-c:v"), QStringLiteral("libx264"), QStringLiteral("-preset"),
                    QStringLiteral("ultrafast"), QStringLiteral("-c:a"), QStringLiteral("aac")},
                   path);
}
