#pragma once
// One line of the conversion list: a file and the settings it converts with.

#include <QString>

#include "queue/FileSettings.h"

struct VideoItem {
  QString FileName;
  FileSettings Settings;
};
