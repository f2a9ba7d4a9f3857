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
// outputs), which are only counted. Hidden entries and linked folders are
// not entered. Entries that are not regular files (a FIFO, a link to a
// device) and names that are not UTF-8 are among them, for the list to
// refuse by name.
ExpandedPaths ExpandVideoPaths(const QStringList& paths, const std::function<bool(const QString&)>& leaveOut);

// Why a path the list refused as no file is left out.
QString NotAFileReason(const QString& path);

// The log line of a folder add that left out files this program wrote.
QString LeftOutLogLine(int count);
