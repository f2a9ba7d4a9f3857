#pragma once
// A queue file's settings held to what the panel can hold, with qv.ini's
// limits (settings/StoredValues.h): a file written by hand or damaged must
// not give the encoder a value the window could never have set.

#include <functional>

#include "model/FileSettings.h"

// read with each setting outside its range replaced by missing's (the value
// when its qv.ini key is missing). A profile not usable here becomes the
// fallback profile; a ticked "Original bitrate" unticks "Auto", as in qv.ini.
// The cut range is not looked at.
FileSettings WithinRange(FileSettings read, const FileSettings& missing,
                         const std::function<bool(int profile)>& profileUsable);
