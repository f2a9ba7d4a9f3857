#include "encode/FailureReasons.h"

#include <QRegularExpression>

#include "i18n/NamedTexts.h"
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
      return EnglishText("reason.cannot-open");
    case Failure::NotAVideo:
      return EnglishText("reason.not-a-video");
    case Failure::NoVideoTrack:
      return EnglishText("reason.no-video-track");
    case Failure::UnsupportedExtension:
      return EnglishText("reason.unsupported-extension");
    case Failure::SampleTooShort:
      return EnglishText("reason.sample-too-short");
    case Failure::EncoderNotStarted:
      return EnglishText("reason.encoder-not-started");
    case Failure::LogNotWritten:
      return EnglishText("reason.log-not-written");
    case Failure::OutputNameTooLong:
      return EnglishText("reason.output-name-too-long");
  }
  return QString();
}

QString EncoderExitText(int exitCode, bool crashed) {
  return EnglishText(crashed ? "reason.encoder-crashed" : "reason.encoder-exit").arg(exitCode);
}

QString IncompleteOutputText() { return EnglishText("reason.output-incomplete"); }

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
