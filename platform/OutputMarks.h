#pragma once
// The outputs this program wrote, remembered so that a folder added again
// does not offer them as sources. An output carries the extended attribute
// user.quillvane.source (its source's path), which stays with it when it is
// moved or renamed. Where the file system refuses attributes (FAT on a
// memory card, many network shares) a line of a record file in the state
// folder names it instead, with its size, so that another file put later
// under the same name is not mistaken for it.

#include <QByteArray>
#include <QString>
#include <functional>

struct FileAttributes {
  // Sets the attribute on the file; false when the file system refuses it.
  std::function<bool(const QString& path, const char* name, const QByteArray& value)> Set;
  // Whether the file carries the attribute.
  std::function<bool(const QString& path, const char* name)> Has;
};

// The operating system's extended attributes.
FileAttributes SystemFileAttributes();

// A test of whether a file is one this program wrote.
using OwnOutputTest = std::function<bool(const QString& path)>;

class OutputMarks {
 public:
  // The record file is stateDir (ending with "/") + RecordName().
  explicit OutputMarks(const QString& stateDir, FileAttributes attributes = SystemFileAttributes());

  static QString RecordName();

  // Marks output as written from source. An output that is not there needs
  // no mark. False, with *error naming the record, when neither the
  // attribute nor the record could be written.
  bool Mark(const QString& output, const QString& source, QString* error) const;

  // The record is read once, when the test is made, however many files it
  // is asked about.
  OwnOutputTest Test() const;

 private:
  QString record_;
  FileAttributes attributes_;
};
