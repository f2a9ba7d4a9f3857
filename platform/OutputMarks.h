#pragma once
// The outputs this program writes, remembered so that a folder added again
// (or listed by another run while one writes) does not offer them as
// sources. A finished output carries the extended attribute
// user.quillvane.source (its source's path), which stays with it when it is
// moved or renamed. Where the file system refuses attributes (FAT on a
// memory card, many network shares) a line of a record file in the state
// folder names it instead, with its size, so that another file put later
// under the same name is not mistaken for it.
//
// From the moment its name is taken until it passes its check, an output
// carries user.quillvane.writing instead (also its source's path), which
// tells an unfinished output of ours from a finished one. Where the file
// system refuses attributes nothing marks it: a listing made meanwhile there
// cannot tell it from a source (a record by size cannot name a file that
// grows).

#include <QByteArray>
#include <QString>
#include <functional>

struct FileAttributes {
  // Sets the attribute on the file; false when the file system refuses it.
  std::function<bool(const QString& path, const char* name, const QByteArray& value)> Set;
  // Whether the file carries the attribute.
  std::function<bool(const QString& path, const char* name)> Has;
  // Takes the attribute off the file, when it has it.
  std::function<void(const QString& path, const char* name)> Remove;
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

  // Marks output, whose name a run has just taken, as being written from
  // source; false where the file system refuses attributes.
  bool MarkWriting(const QString& output, const QString& source) const;
  // Marks output as written from source, finished; the being-written mark
  // goes. An output that is not there needs no mark. False, with *error
  // naming the record, when neither the attribute nor the record could be
  // written.
  bool Mark(const QString& output, const QString& source, QString* error) const;

  // Whether a file is an output of this program's, finished or being
  // written: what a folder's listing leaves out. The record is read once,
  // when the test is made, however many files it is asked about.
  OwnOutputTest Test() const;
  // Whether a file is a finished output: never removed as unfinished.
  OwnOutputTest FinishedTest() const;
  // Whether a file carries the being-written mark.
  bool BeingWritten(const QString& path) const;
  // The source a finished output's attribute names, read from the file
  // system; empty for a file without it (a record's line names no source).
  QString SourceOf(const QString& output) const;

 private:
  QString record_;
  FileAttributes attributes_;
};
