#include "probe/MediaInfoDll.h"

// Placeholder until this subsystem lands.
bool LoadMediaInfo(const QString&) { return true; }
