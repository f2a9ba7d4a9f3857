/*
 * Reads a process's state, parent and name from /proc, and finds a program's running encoders by
 * going through all process entries. Processes can end between the listing and the reads, so a
 * file that does not open gives an empty result or is passed over.
 */
#include "tests/common/ChildProcesses.h"

#include <QDir>
#include <QFile>
#include <QList>

namespace {

struct ProcessInfo {
  QChar State;
  qint64 Parent = 0;
  QString Name;
};

ProcessInfo Info(qint64 pid) {
  QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
  if (!stat.open(QIODevice::ReadOnly)) return {};
  // "pid (name) state parent ...": the name may hold blanks and brackets.
  const QByteArray text = stat.readAll();
  // The last bracket closes the name: in "7 (a) b) S 1" the name is "a) b" and the fields left are
  // "S" and "1".
  const qsizetype open = text.indexOf('('), close = text.lastIndexOf(')');
  const QList<QByteArray> fields = text.mid(close + 2).split(' ');
  return {QChar::fromLatin1(fields.value(0).isEmpty() ? 0 : fields.value(0).at(0)), fields.value(1).toLongLong(),
          QString::fromUtf8(text.mid(open + 1, close - open - 1))};
}

}  // namespace

QChar ProcessState(qint64 pid) { return Info(pid).State; }

QHash<qint64, QString> EncoderChildren(qint64 program) {
  QHash<qint64, QString> encoders;
  for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
    const qint64 pid = entry.toLongLong();
    // Entries that are not numbers, such as "self", convert to 0.
    if (pid <= 0) continue;
    const ProcessInfo info = Info(pid);
    if (info.Parent != program || info.Name != QStringLiteral("HandBrakeCLI") || info.State == 'Z') continue;
    QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(pid));
    if (!cmdline.open(QIODevice::ReadOnly)) continue;
    const QList<QByteArray> arguments = cmdline.readAll().split('\0');
    const qsizetype input = arguments.indexOf("-i");
    if (input >= 0) encoders.insert(pid, QString::fromUtf8(arguments.value(input + 1)));
  }
  return encoders;
}
