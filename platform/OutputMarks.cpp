#include "platform/OutputMarks.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <sys/xattr.h>

#include "settings/SafeWrite.h"
#include "settings/StateFile.h"

namespace {

const char kAttribute[] = "user.quillvane.source";
// A line takes a few hundred bytes: this holds some hundred thousand outputs.
constexpr qint64 kLargestRecord = 32 * 1024 * 1024;

// A record line: the file's size, a tab and its path, percent-encoded so
// that any name fits on one line.
QByteArray RecordLine(const QFileInfo& file) {
  return QByteArray::number(file.size()) + '\t' + file.canonicalFilePath().toUtf8().toPercentEncoding("/") + '\n';
}

}  // namespace

FileAttributes SystemFileAttributes() {
  return FileAttributes{
      [](const QString& path, const char* name, const QByteArray& value) {
        return ::setxattr(QFile::encodeName(path).constData(), name, value.constData(),
                          static_cast<size_t>(value.size()), 0) == 0;
      },
      [](const QString& path, const char* name) {
        return ::getxattr(QFile::encodeName(path).constData(), name, nullptr, 0) >= 0;
      }};
}

OutputMarks::OutputMarks(const QString& stateDir, FileAttributes attributes)
    : record_(stateDir + RecordName()), attributes_(std::move(attributes)) {}

QString OutputMarks::RecordName() { return QStringLiteral("outputs.txt"); }

bool OutputMarks::Mark(const QString& output, const QString& source, QString* error) const {
  const QFileInfo file(output);
  if (!file.isFile() || attributes_.Set(output, kAttribute, source.toUtf8())) return true;
  return AppendFileSafely(record_, RecordLine(file), error);
}

OwnOutputTest OutputMarks::Test() const {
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
