#include "queue/LineState.h"

namespace {

QString StateText(LineState state, int percent) {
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
      return QStringLiteral("failed");
    case LineState::Skipped:
      return QStringLiteral("skipped");
  }
  return QString();
}

}  // namespace

QString ListLineText(const QString& fileName, LineState state, int percent) {
  const QString stateText = StateText(state, percent);
  return stateText.isEmpty() ? fileName : fileName + QStringLiteral(" — ") + stateText;
}

QString WidestListLineText(const QString& fileName) { return ListLineText(fileName, LineState::Converting, 100); }
