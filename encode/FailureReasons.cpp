#include "encode/FailureReasons.h"

#include <QRegularExpression>

#include "probe/MediaValues.h"

std::optional<Failure> SourceFailure(const MediaFacts& facts) {
  if (NumberOrZero(facts.Width) > 0) return std::nullopt;
  if (!facts.Opened) return Failure::CannotOpen;
  if (facts.Format.isEmpty()) return Failure::NotAVideo;
  return Failure::NoVideoTrack;
}

QString FailureText(Failure failure) {
  switch (failure) {
    case Failure::CannotOpen:
      return QStringLiteral("the file cannot be opened");
    case Failure::NotAVideo:
      return QStringLiteral("not a video the media library can read");
    case Failure::NoVideoTrack:
      return QStringLiteral("no video track");
    case Failure::UnsupportedExtension:
      return QStringLiteral("an unsupported extension");
    case Failure::SampleTooShort:
      return QStringLiteral("too short to make a sample");
    case Failure::EncoderNotStarted:
      return QStringLiteral("the encoder could not be started");
    case Failure::LogNotWritten:
      return QStringLiteral("log.txt could not be written");
  }
  return QString();
}

QString EncoderExitText(int exitCode, bool crashed) {
  return crashed ? QStringLiteral("the encoder crashed (exit code %1)").arg(exitCode)
                 : QStringLiteral("the encoder ended with exit code %1").arg(exitCode);
}

QString IncompleteOutputText() { return QStringLiteral("the output is incomplete"); }

QString RunFailureText(const QStringList& findings, const QStringList& encoderLines) {
  // HandBrakeCLI ends every run, failed or not, with this line; the one
  // before it says what went wrong ("No title found.").
  static const QString closing = QStringLiteral("HandBrake has exited.");
  static const QRegularExpression timeStamp(QStringLiteral("^\\[\\d\\d:\\d\\d:\\d\\d\\]\\s*"));
  for (auto line = encoderLines.crbegin(); line != encoderLines.crend(); ++line) {
    const QString said = line->trimmed().remove(timeStamp);
    if (!said.isEmpty() && said != closing) return said;
  }
  return findings.value(0);
}
