#pragma once
// A file this program created under a name it took, as recorded then: the
// file system's device and inode numbers, which tell that file from any
// other put under the same name later, and whether it was marked as being
// written (OutputMarks). A record without numbers (written by an earlier
// version) names no file at all.

#include <QtGlobal>

struct CreatedFile {
  quint64 Device = 0;
  quint64 Inode = 0;
  bool Marked = false;
  bool IsRecorded() const { return Inode != 0; }
};
