#include "platform/OutputMarks.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <sys/xattr.h>

#include "settings/SafeWrite.h"
#include "settings/StateFile.h"

namespace {

const char kAttribute[] = "user.quillvane.source";
const char kWritingAttribute[] = "user.quillvane.writing";
// A line takes a few hundred bytes: this holds some hundred thousand outputs.
constexpr qint64 kLargestRecord = 32 * 1024 * 1024;

// A record line: the file's size, a tab and its path, percent-encoded so
// that any name fits on one line.
QByteArray RecordLine(const QFileInfo& file) {
  // A file of 1048 bytes at "/v/a b.mkv" gives "1048", a tab and "/v/a%20b.mkv". The encoding also
  // turns tabs and line ends in names into %09 and %0A, so they cannot break the format.
  return QByteArray::number(file.size()) + '\t' + file.canonicalFilePath().toUtf8().toPercentEncoding("/") + '\n';
}

}  // namespace

FileAttributes SystemFileAttributes() {
  return FileAttributes{
      [](const QString& path, const char* name, const QByteArray& value) {
        // Flags of 0 create the attribute or replace its value.
        return ::setxattr(QFile::encodeName(path).constData(), name, value.constData(),
                          static_cast<size_t>(value.size()), 0) == 0;
      },
      [](const QString& path, const char* name) {
        // A null buffer of size 0 asks only for the value's length, so an attribute with an empty
        // value still counts as present.
        return ::getxattr(QFile::encodeName(path).constData(), name, nullptr, 0) >= 0;
      },
      [](const QString& path, const char* name) { ::removexattr(QFile::encodeName(path).constData(), name); }};
}

OutputMarks::OutputMarks(const QString& stateDir, FileAttributes attributes)
    : record_(stateDir + RecordName()), attributes_(std::move(attributes)) {}

QString OutputMarks::RecordName() { return QStringLiteral("outputs.txt"); }

bool OutputMarks::MarkWriting(const QString& output, const QString& source) const {
  return attributes_.Set(output, kWritingAttribute, source.toUtf8());
}

bool OutputMarks::Mark(const QString& output, const QString& source, QString* error) const {
  const QFileInfo file(output);
  if (!file.isFile()) return true;
  attributes_.Remove(output, kWritingAttribute);
  if (attributes_.Set(output, kAttribute, source.toUtf8())) return true;
  // Reached only when the attribute was refused, so the record grows only for such outputs.
  return AppendFileSafely(record_, RecordLine(file), error);
}

OwnOutputTest OutputMarks::Test() const {
  // Both parts are captured by value, so the test may outlive this object.
  return [finished = FinishedTest(), attributes = attributes_](const QString& path) {
    return finished(path) || attributes.Has(path, kWritingAttribute);
  };
}

OwnOutputTest OutputMarks::FinishedTest() const {
  QSet<QByteArray> recorded;
  const StateFile::Reading record = StateFile::Read(record_, kLargestRecord);
  // What follows the last line break is a line cut short.
  QList<QByteArray> lines = record.Bytes.value_or(QByteArray()).split('\n');
  lines.removeLast();
  for (const QByteArray& line : lines) recorded.insert(line + '\n');
  return [attributes = attributes_, recorded](const QString& path) {
    return attributes.Has(path, kAttribute) || (!recorded.isEmpty() && recorded.contains(RecordLine(QFileInfo(path))));
  };
}

bool OutputMarks::BeingWritten(const QString& path) const { return attributes_.Has(path, kWritingAttribute); }

QString OutputMarks::SourceOf(const QString& output) const {
  // A path of a few thousand bytes at most; a longer value is no mark of ours.
  QByteArray value(8192, Qt::Uninitialized);
  const ssize_t size = ::getxattr(QFile::encodeName(output).constData(), kAttribute, value.data(),
                                  static_cast<size_t>(value.size()));
  return size > 0 ? QString::fromUtf8(value.left(static_cast<qsizetype>(size))) : QString();
}
