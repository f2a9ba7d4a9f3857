/*
 * Translates single stored texts into control states and back, keeping no state and never touching
 * the file. Choices are matched as exact texts, while numbers are trimmed, parsed by WholeNumber
 * and clamped to their range. Unusable text yields a fallback, -1 or an empty result, so callers
 * have no error to handle.
 */
#include "settings/StoredValues.h"

#include <QDir>
#include <algorithm>

namespace StoredValues {
namespace {

// The index of value among "0" .. count-1 written exactly, or -1.
int ExactIndex(const QString& value, int count) {
  // Comparing with the canonical spelling rejects forms toInt would accept: "01" and "+1" both
  // give -1.
  for (int i = 0; i < count; ++i)
    if (value == QString::number(i)) return i;
  return -1;
}

}  // namespace

int WholeNumber(const QString& text, int fallback) {
  bool ok = false;
  // toInt also fails on overflow, so VideoBitrate turns "3000000000" into the fallback 2500, while
  // "400000" parses and is clamped to 300000.
  const int number = text.trimmed().toInt(&ok, 10);
  return ok ? number : fallback;
}

int FormatIndex(const QString& value) { return value == QLatin1String("mkv") ? 0 : 1; }

int TwopassIndex(const QString& value) { return value == QLatin1String("1") ? 0 : 1; }

bool TickedOnlyByOne(const QString& value) { return value == QLatin1String("1"); }

bool TickedUnlessZero(const QString& value) { return value != QLatin1String("0"); }

int VideoBitrate(const QString& value) {
  return std::clamp(WholeNumber(value, kVBitrateFallback), kVBitrateMin, kVBitrateMax);
}

int Gain(const QString& value) { return std::clamp(WholeNumber(value, 0), kGainMin, kGainMax); }

int AudioCodecIndex(const QString& value) { return ExactIndex(value, 3); }

int AudioBitrateIndex(const QString& value, int choiceCount) { return ExactIndex(value, choiceCount); }

int SubtitleModeIndex(const QString& value) {
  // Four candidates let "3" through; "0" then joins the unknown texts at -1.
  const int mode = ExactIndex(value, 4);
  return mode >= 1 ? mode - 1 : -1;
}

int TuneIndex(const QString& value) { return std::max(ExactIndex(value, 3), 0); }

int ProfileIndex(const QString& value) {
  const int profile = ExactIndex(value, Profiles::kProfileCount);
  return profile >= 0 ? profile : kFallbackProfile;
}

std::optional<QPoint> WindowPlace(const QString& left, const QString& top) {
  bool leftOk = false, topOk = false;
  // Negative coordinates are accepted.
  const QPoint place(left.trimmed().toInt(&leftOk, 10), top.trimmed().toInt(&topOk, 10));
  if (!leftOk || !topOk) return std::nullopt;
  return place;
}

QString FlagValue(bool ticked) { return ticked ? QStringLiteral("1") : QStringLiteral("0"); }

QString FormatValue(int index) { return index == 0 ? QStringLiteral("mkv") : QStringLiteral("mp4"); }

QString TwopassValue(int index) { return FlagValue(index == 0); }

QString SubtitleModeValue(int index) {
  return index == 0 ? QStringLiteral("1") : index == 1 ? QStringLiteral("2") : QStringLiteral("3");
}

// std::clamp is undefined when its upper bound is below the lower, so a most of 0 is raised to 1.
int ConversionsAtOnce(const QString& value, int most) { return std::clamp(WholeNumber(value, 1), 1, std::max(1, most)); }

QString OutputFolder(const QString& value) {
  // "beside" is a relative path and so gives the empty result. Cleaning works on the text alone:
  // "/videos/../out/" becomes "/out".
  return QDir::isAbsolutePath(value) ? QDir::cleanPath(value) : QString();
}

QString SaveToValue(const QString& outputFolder) {
  return outputFolder.isEmpty() ? QString::fromLatin1(kSaveTo.missing) : outputFolder;
}

}  // namespace StoredValues
