// Arbitrary text as MediaInfo would report it: a duration, a bitrate, a frame
// rate and a menu identifier. The parsers must take anything and keep their
// promises about the shape of their results.

#include <QLocale>
#include <cstdint>
#include <cstdlib>

#include "probe/MediaValues.h"

namespace {
void Check(bool condition) {
  if (!condition) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  // The first byte picks the user's number format; the rest is the text.
  // Qt keeps every default locale it is given, so switch only on a change.
  static const QLocale dot(QLocale::English, QLocale::UnitedStates);
  static const QLocale comma(QLocale::German, QLocale::Germany);
  const QLocale& wanted = data[0] & 1 ? comma : dot;
  if (QLocale() != wanted) QLocale::setDefault(wanted);
  const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1));

  Check(!RemoveBlanks(text).contains(QLatin1Char(' ')));
  const DurationParts parts = ParseDurationText(text);
  LengthSeconds(parts);
  NormalizeBitrateText(text);
  const QString rate = FrameRateFor(text);
  Check(rate.isEmpty() || text.startsWith(rate));
  Check(ExtractParenthesized(text).size() <= text.size());
  NumberOrZero(text);
  return 0;
}
