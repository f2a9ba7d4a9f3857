#include "encode/EncoderCapabilities.h"

#include "settings/BuiltInPresets.h"

QStringList VideoEncodersInHelp(const QString& helpText) {
  QStringList encoders;
  bool inList = false;
  for (const QString& line : helpText.split(QLatin1Char('\n'))) {
    const QString text = line.trimmed();
    if (!inList) {
      inList = text.startsWith(QLatin1String("-e, --encoder "));
      continue;
    }
    // The names stand alone on their lines; the next option or a blank line
    // ends the list.
    if (text.isEmpty() || text.startsWith(QLatin1Char('-')) || text.contains(QLatin1Char(' '))) break;
    encoders << text;
  }
  return encoders;
}

QList<int> VisibleProfiles(const QStringList& encoders) {
  QList<int> profiles;
  for (int profile = 0; profile < Profiles::kProfileCount; ++profile) {
    const Profiles::BuiltInPreset* preset = Profiles::BuiltInPresetOf(profile);
    const QString needed = preset ? QString::fromUtf8(preset->Encoder) : QString();
    if (needed.isEmpty() || encoders.contains(needed)) profiles << profile;
  }
  return profiles;
}

EncoderCapabilities::EncoderCapabilities(QObject* parent) : QObject(parent) {
  // The help comes on standard output; the library's start-up messages on
  // standard error are of no use here.
  process_.setStandardInputFile(QProcess::nullDevice());
  process_.setStandardErrorFile(QProcess::nullDevice());
  connect(&process_, &QProcess::finished, this, &EncoderCapabilities::Finish);
  connect(&process_, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
    if (error == QProcess::FailedToStart) Finish();
  });
}

EncoderCapabilities::~EncoderCapabilities() {
  process_.disconnect(this);
  if (process_.state() != QProcess::NotRunning) {
    process_.kill();
    process_.waitForFinished();
  }
}

void EncoderCapabilities::Start(const QString& program) {
  if (started_) return;
  started_ = true;
  process_.start(program, {QStringLiteral("--help")});
}

void EncoderCapabilities::Finish() {
  if (known_) return;
  known_ = true;
  encoders_ = VideoEncodersInHelp(QString::fromUtf8(process_.readAllStandardOutput()));
  emit EncodersKnown(encoders_);
}
