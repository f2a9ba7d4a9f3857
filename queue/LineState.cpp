#include "queue/LineState.h"

namespace {

QString StateText(LineState state, int percent, const QString& reason) {
  switch (state) {
    case LineState::Listed:
      return QString();
    case LineState::Waiting:
      return QStringLiteral("waiting");
    case LineState::Converting:
      return percent < 0 ? QStringLiteral("converting") : QStringLiteral("converting %1%").arg(percent);
    case LineState::Done:
      return QStringLiteral("done");
    case LineState::Failed:
      return reason.isEmpty() ? QStringLiteral("failed") : QStringLiteral("failed: %1").arg(reason);
    case LineState::Skipped:
      return QStringLiteral("skipped");
  }
  return QString();
}

}  // namespace

QString ListLineText(const QString& fileName, LineState state, int percent, const QString& reason) {
  const QString stateText = StateText(state, percent, reason);
  return stateText.isEmpty() ? fileName : fileName + QStringLiteral(" — ") + stateText;
}

QString WidestListLineText(const QString& fileName) { return ListLineText(fileName, LineState::Converting, 100); }
