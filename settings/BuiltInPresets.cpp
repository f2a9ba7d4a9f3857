/*
 * Lists the preset captions as Qt strings, in the order of kBuiltInPresets.
 */
#include "settings/BuiltInPresets.h"

namespace Profiles {

QStringList BuiltInPresetCaptions() {
  QStringList captions;
  for (const BuiltInPreset& preset : kBuiltInPresets) captions << QString::fromUtf8(preset.Caption);
  return captions;
}

}  // namespace Profiles
