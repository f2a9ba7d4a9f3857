#pragma once
// A profile's set-up applied to a settings value rather than to the panel,
// for a run that overrides the stored profile without writing qv.ini.

#include "model/FileSettings.h"

FileSettings WithProfile(FileSettings settings, int profile);
