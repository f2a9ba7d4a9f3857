/*
 * Supplies the text a missing settings file starts from, as a section line followed by key=value
 * lines.
 */
#include "settings/SettingsFile.h"

namespace SettingsFile {
// The first line must match Section(), under which the keys are looked up. ABitrate and ACodec
// hold list indexes, and Twopass=0 loads as two passes.
QStringList DefaultLines() {
  return {QStringLiteral("[Quillvane]"),     QStringLiteral("ABitrate=2"),       QStringLiteral("ACodec=0"),
          QStringLiteral("AlwaysMakeASample=0"), QStringLiteral("AutoBitrate=1"), QStringLiteral("BurnThisSub=0"),
          QStringLiteral("Decomb=1"),        QStringLiteral("DefaultAudioLang="), QStringLiteral("DefaultSubLang="),
          QStringLiteral("DisableSub=1"),    QStringLiteral("Format=mkv"),        QStringLiteral("Gain=0"),
          QStringLiteral("KeepSub=1"),       QStringLiteral("Lang="),             QStringLiteral("Noautocrop=0"),
          QStringLiteral("OriginalBitrate=0"), QStringLiteral("Override=0"),      QStringLiteral("Presets=12"),
          QStringLiteral("Tune=0"),          QStringLiteral("Twopass=0"),         QStringLiteral("VBitrate=2000")};
}
}  // namespace SettingsFile
