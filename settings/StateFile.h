#pragma once
// Opening the program's state files (qv.ini, log.txt, queue.json and its
// notes, encoders.json, outputs.txt) so that what sits at their names cannot
// turn a read or a write against the user: a link is never followed (it
// could point at ~/.ssh/authorized_keys or /dev/zero), a FIFO or a device
// never keeps the program waiting, and only a regular file is used.

#include <QByteArray>
#include <QString>
#include <optional>

namespace StateFile {

// An open descriptor of the regular file at path, or -1 with *problem saying
// why ("it is a symbolic link, not a regular file", or the system's reason).
// flags are open(2)'s access flags (O_RDONLY, O_RDWR | O_APPEND, O_CREAT
// ...); the file is opened without following a link, without waiting, and
// not passed on to child processes. A file created is the user's alone
// (mode 0600).
int Open(const QString& path, int flags, QString* problem);

// Why the thing at path is not a regular file ("it is a FIFO, not a regular
// file"); empty when it is one or nothing is there.
QString NotRegularText(const QString& path);

struct Reading {
  bool Missing = false;              // nothing at the name
  std::optional<QByteArray> Bytes;   // the whole content, when read
  QString Problem;                   // why not, when something is there
};

// The content of the regular file at path, when it holds at most maxBytes.
Reading Read(const QString& path, qint64 maxBytes);

}  // namespace StateFile
