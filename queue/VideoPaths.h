#pragma once
// Paths given for conversion, with folders opened up.

#include <QString>
#include <QStringList>
#include <functional>

struct ExpandedPaths {
  QStringList Files;
  int LeftOut = 0;  // files inside the folders that leaveOut refused
};

// Each file as given (made absolute), whatever it is: a person named it.
// Each folder replaced by the supported files inside it and its subfolders,
// in name order, except those leaveOut is true for (this program's own
// outputs), which are only counted.
ExpandedPaths ExpandVideoPaths(const QStringList& paths, const std::function<bool(const QString&)>& leaveOut);

// The log line of a folder add that left out files this program wrote.
QString LeftOutLogLine(int count);
