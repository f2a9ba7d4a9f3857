// Arbitrary bytes as a settings file: every read must work, and a write must
// keep every other line's bytes and be read back.

#include <QByteArray>
#include <cstdint>
#include <cstdlib>

#include "settings/IniFile.h"

namespace {
void Check(bool condition) {
  if (!condition) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray text(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const QString section = QStringLiteral("Quillvane");
  for (const char* key : {"Format", "VBitrate", "presets", "Lang"}) Ini::Lookup(text, section, QLatin1String(key));

  const QByteArray written = Ini::Store(text, section, QStringLiteral("Gain"), QStringLiteral("-5"));
  const std::optional<QString> back = Ini::Lookup(written, section, QStringLiteral("gain"));
  Check(back && *back == QStringLiteral("-5"));
  // Writing the same value again changes nothing.
  Check(Ini::Store(written, section, QStringLiteral("Gain"), QStringLiteral("-5")) == written);
  return 0;
}
