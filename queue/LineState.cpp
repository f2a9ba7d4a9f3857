/*
 * Composes a list line from the file name and a text for its state, taken from the named interface
 * texts. A state without a text leaves the bare name.
 */
#include "queue/LineState.h"

#include "i18n/NamedTexts.h"

namespace {

QString StateText(LineState state, int percent, const QString& reason) {
  switch (state) {
    case LineState::Listed:
      return QString();
    case LineState::Waiting:
      return NamedText("line.waiting");
    case LineState::Converting:
      // Zero is a known percentage and is shown; only negative values drop the number.
      return percent < 0 ? NamedText("line.converting") : NamedText("line.converting-percent").arg(percent);
    case LineState::Done:
      return NamedText("line.done");
    case LineState::Failed:
      return reason.isEmpty() ? NamedText("line.failed") : NamedText("line.failed-reason").arg(ShownReason(reason));
    case LineState::Skipped:
      return NamedText("line.skipped");
  }
  // Reached only by a value outside the enumerators.
  return QString();
}

}  // namespace

QString ListLineText(const QString& fileName, LineState state, int percent, const QString& reason) {
  const QString stateText = StateText(state, percent, reason);
  return stateText.isEmpty() ? fileName : fileName + QStringLiteral(" — ") + stateText;
}

// Uses 100 because it is the percentage with the most digits.
QString WidestListLineText(const QString& fileName) { return ListLineText(fileName, LineState::Converting, 100); }
