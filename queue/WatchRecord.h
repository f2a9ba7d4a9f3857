#pragma once
// The record a watched run keeps in the state folder of what it did, so
// that a restart converts only what is new or changed.

#include <QHash>
#include <QString>
#include <optional>

#include "platform/FileStamps.h"

// Which sources a watched run converted or failed, keyed by the source's
// path (as given, not made canonical), size and change time: a restart
// converts only what is new or changed, and a failed file is tried again
// only once it changes.
//
// The file holds one line per outcome, fields split by tabs: "converted" or
// "failed", the size, the change time in ns, and the path written with
// OneLine, so that no name can add a line or a field. The last line for a
// path counts; a line that does not read as one (cut short by a crash) is
// passed over.
class WatchRecord {
 public:
  enum class Outcome { Converted, Failed };

  // The record file, e.g. STATE/watched.txt.
  explicit WatchRecord(QString path);

  // Reads the file (a missing one is empty); false and *error when it is
  // there but cannot be read (a link, a FIFO, anything but a regular file,
  // or over 256 MB). A file holding many more lines than paths is written
  // again with one line per path; when that write fails the record still
  // loads, and stays as it was on disk.
  bool Load(QString* error);

  // What the record says of this source as it is now: an outcome only when
  // path, size and change time all match.
  std::optional<Outcome> Known(const QString& file, const FileStamp& stamp) const;

  // Records an outcome, on disk when it returns true (one line appended);
  // false and *error when it cannot be written, and then nothing changes.
  bool Note(const QString& file, const FileStamp& stamp, Outcome outcome, QString* error);

 private:
  struct Entry {
    FileStamp Stamp;
    Outcome Result = Outcome::Converted;
  };
  QString path_;
  QHash<QString, Entry> entries_;
  bool startsLine_ = true;  // the file ends with a whole line
};

// The record's name in the state folder: "watched.txt".
QString WatchRecordFileName();
