/*
 * Finds out which video encoders a program offers by parsing its --help text, and from that which
 * profiles can be shown. AskVideoEncoders blocks until it has an answer; EncoderCapabilities asks
 * in the background, after first trying a list kept under the program's stamp. Either way the
 * class settles on one result and reports it through EncodersKnown.
 */
#include "encode/EncoderCapabilities.h"

#include "encode/EncoderListCache.h"
#include "settings/BuiltInPresets.h"

QStringList VideoEncodersInHelp(const QString& helpText) {
  QStringList encoders;
  bool inList = false;
  for (const QString& line : helpText.split(QLatin1Char('\n'))) {
    const QString text = line.trimmed();
    if (!inList) {
      // The blank after the name keeps a longer option such as "--encoder-preset" from opening the
      // list.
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

// An empty result means nothing is missing, also for a profile without a preset or encoder name.
// With an empty list every named encoder is missing, so VisibleProfiles keeps only profiles that
// name none.
QString MissingEncoder(int profile, const QStringList& encoders) {
  const Profiles::BuiltInPreset* preset = Profiles::BuiltInPresetOf(profile);
  const QString needed = preset ? QString::fromUtf8(preset->Encoder) : QString();
  return needed.isEmpty() || encoders.contains(needed) ? QString() : needed;
}

QList<int> VisibleProfiles(const QStringList& encoders) {
  QList<int> profiles;
  for (int profile = 0; profile < Profiles::kProfileCount; ++profile)
    if (MissingEncoder(profile, encoders).isEmpty()) profiles << profile;
  return profiles;
}

QStringList AskVideoEncoders(const QString& program) {
  QProcess process;
  process.setStandardInputFile(QProcess::nullDevice());
  process.setStandardErrorFile(QProcess::nullDevice());
  process.start(program, {QStringLiteral("--help")});
  // A help that does not come in a minute counts as none.
  if (!process.waitForFinished(60000)) {
    // Also reached when the program did not start. The second wait lets a killed process end
    // before its QProcess is destroyed.
    process.kill();
    process.waitForFinished();
    return {};
  }
  return VideoEncodersInHelp(QString::fromUtf8(process.readAllStandardOutput()));
}

EncoderCapabilities::EncoderCapabilities(QObject* parent) : QObject(parent) {
  // The help comes on standard output; the library's start-up messages on
  // standard error are of no use here.
  process_.setStandardInputFile(QProcess::nullDevice());
  process_.setStandardErrorFile(QProcess::nullDevice());
  connect(&process_, &QProcess::finished, this, &EncoderCapabilities::Finish);
  // A failed start sends no finished signal, so Finish is called from here; after a crash,
  // finished still comes.
  connect(&process_, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
    if (error == QProcess::FailedToStart) Finish();
  });
}

EncoderCapabilities::~EncoderCapabilities() {
  // Must come first, or the kill could run Finish and emit from an object being destroyed.
  process_.disconnect(this);
  if (process_.state() != QProcess::NotRunning) {
    process_.kill();
    process_.waitForFinished();
  }
}

void EncoderCapabilities::Start(const QString& program, const QString& cacheFile) {
  if (started_) return;
  started_ = true;
  stamp_ = EncoderStamp(program);
  cacheFile_ = cacheFile;
  if (const auto kept = KeptEncoders(cacheFile, stamp_)) {
    known_ = true;
    encoders_ = *kept;
    // Queued, so the signal comes after Start has returned, and is dropped if this object is gone
    // by then.
    QMetaObject::invokeMethod(this, [this] { emit EncodersKnown(encoders_); }, Qt::QueuedConnection);
    return;
  }
  process_.start(program, {QStringLiteral("--help")});
}

void EncoderCapabilities::Finish() {
  if (known_) return;
  known_ = true;
  encoders_ = VideoEncodersInHelp(QString::fromUtf8(process_.readAllStandardOutput()));
  // An empty list is not kept, so a failed question leaves no answer to be reused later.
  if (!stamp_.isEmpty() && !encoders_.isEmpty()) KeepEncoders(cacheFile_, stamp_, encoders_);
  emit EncodersKnown(encoders_);
}
