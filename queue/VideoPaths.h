#pragma once
// Paths given for conversion, with folders opened up.

#include <QStringList>

// Each file as given (made absolute); each folder replaced by the supported
// files inside it and its subfolders, in name order.
QStringList ExpandVideoPaths(const QStringList& paths);
