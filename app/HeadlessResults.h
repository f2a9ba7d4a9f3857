#pragma once
// The results file of a headless run (--results FILE): a line for each file
// given, written as the file ends, so that a script counts conversions from
// it rather than from what the run says.

#include <QFile>
#include <QString>

class HeadlessResults {
 public:
  // Empties the file at path, or creates it. Returns false and fills *error
  // when it cannot be written.
  bool Open(const QString& path, QString* error);
  // "converted" or "failed", a tab and the file's name as one line
  // (OneLine), written at once; nothing when no file was opened.
  void Add(const QString& file, bool converted);

 private:
  QFile file_;
};
