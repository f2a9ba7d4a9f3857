#pragma once
// What tells a file changed without reading it: its size and change time.

#include <QtGlobal>
#include <optional>

class QString;

// A file's size and change time, as stat gives them.
struct FileStamp {
  qint64 Size = 0;
  qint64 ChangeTimeNs = 0;  // st_ctim in ns
  bool operator==(const FileStamp& other) const;
  bool operator!=(const FileStamp& other) const { return !(*this == other); }
};

// The stamp of a file now; none when stat cannot reach it (missing, a
// dangling link, a folder we may not enter). A link is followed and stamped
// as what it points to: that is what a conversion reads, and writing a file
// changes its own change time, not the link's. What is stamped is not
// checked to be a regular file; the list refuses the rest by name.
std::optional<FileStamp> StampOf(const QString& path);
