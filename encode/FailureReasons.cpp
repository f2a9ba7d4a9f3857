/*
 * Puts failures into words, either from a fixed set of reasons or from how a run ended.
 * SourceFailure picks a reason from the media facts and FailureText gives its text, looked up by
 * key through EnglishText. For a run that failed, RunFailureText prefers what the encoder itself
 * said, as filtered by EncoderErrorLines, to the runner's own findings.
 */
#include "encode/FailureReasons.h"

#include <QRegularExpression>

#include "i18n/NamedTexts.h"
#include "probe/MediaValues.h"

std::optional<Failure> SourceFailure(const MediaFacts& facts) {
  if (NumberOrZero(facts.Width) > 0) return std::nullopt;
  // Opened is asked before Format, so that a file that could not be opened is not reported as not
  // being a video.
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
  // The switch covers every Failure value, so a new one needs its own case or its text is empty.
  return QString();
}

QString EncoderExitText(int exitCode, bool crashed) {
  return EnglishText(crashed ? "reason.encoder-crashed" : "reason.encoder-exit").arg(exitCode);
}

QString IncompleteOutputText() { return EnglishText("reason.output-incomplete"); }

QStringList EncoderErrorLines(const QStringList& encoderLines) {
  static const QRegularExpression timeStamp(QStringLiteral("^\\[\\d\\d:\\d\\d:\\d\\d\\]\\s*"));
  // Whole words are looked for, in any case: "[12:03:04] scan: unrecognized file type" is kept as
  // "scan: unrecognized file type".
  static const QRegularExpression wrong(
      QStringLiteral("\\b(error|fail\\w*|cannot|can't|unable|invalid|not found|no title|denied|no such|"
                     "unrecognized|unsupported|not supported|not writable|no space|permission|missing|"
                     "abort\\w*|corrupt\\w*)\\b"),
      QRegularExpression::CaseInsensitiveOption);
  QStringList said;
  for (const QString& line : encoderLines) {
    const QString text = line.trimmed().remove(timeStamp);
    if (wrong.match(text).hasMatch()) said << text;
  }
  return said;
}

QString RunFailureText(const QStringList& findings, const QStringList& encoderLines) {
  const QStringList said = EncoderErrorLines(encoderLines);
  // With no findings either, value(0) gives an empty text instead of reading past the end of the
  // list.
  return said.isEmpty() ? findings.value(0) : said.last();
}
