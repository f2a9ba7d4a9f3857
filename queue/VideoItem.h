#pragma once
// One line of the conversion list: a file and the settings it converts with.

#include <QString>

#include "queue/FileSettings.h"

struct VideoItem {
  QString FileName;
  FileSettings Settings;
  // The output the encoder was writing for this file, kept in the queue file
  // so that a start after a crash removes the unfinished file.
  QString PartialOutput;
};
