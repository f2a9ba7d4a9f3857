#pragma once
// One line of the conversion list: a file and the settings it converts with.

#include <QString>
#include <utility>

#include "model/CreatedFile.h"
#include "model/FileSettings.h"

struct VideoItem {
  VideoItem(QString file = QString(), FileSettings settings = FileSettings(), QString partialOutput = QString())
      : FileName(std::move(file)), Settings(std::move(settings)), PartialOutput(std::move(partialOutput)) {}

  QString FileName;
  FileSettings Settings;
  // The output the encoder was writing for this file, kept in the queue file
  // so that a start after a crash removes the unfinished file: the file the
  // run created under that name, and no other.
  QString PartialOutput;
  CreatedFile PartialOutputCreated;
};
