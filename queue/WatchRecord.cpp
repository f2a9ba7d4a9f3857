/*
 * Keeps the outcomes of a watched run in a hash that mirrors a text file to which lines are only
 * appended, apart from an occasional rewrite. Load fills the hash and must run before Note on an
 * existing file, as it finds out whether the last line was ended. Known answers from memory, while
 * Note writes to disk first and then updates the hash.
 */
#include "queue/WatchRecord.h"

#include <QByteArrayList>
#include <QStringList>
#include <algorithm>
#include <utility>

#include "log/OneLine.h"
#include "log/OneLineRead.h"
#include "settings/SafeWrite.h"
#include "settings/StateFile.h"

namespace {

constexpr qint64 kLargestRecord = 256LL * 1024 * 1024;
// Compacted once the file holds more than this many lines and more than
// twice as many lines as paths: a file changed now and then keeps a handful.
constexpr qsizetype kCompactAfterLines = 1000;

QByteArray OutcomeWord(WatchRecord::Outcome outcome) {
  return outcome == WatchRecord::Outcome::Converted ? QByteArrayLiteral("converted") : QByteArrayLiteral("failed");
}

QByteArray LineOf(const QString& file, const FileStamp& stamp, WatchRecord::Outcome outcome) {
  return OutcomeWord(outcome) + '\t' + QByteArray::number(stamp.Size) + '\t' +
         QByteArray::number(stamp.ChangeTimeNs) + '\t' + OneLine(file).toUtf8() + '\n';
}

}  // namespace

WatchRecord::WatchRecord(QString path) : path_(std::move(path)) {}

bool WatchRecord::Load(QString* error) {
  entries_.clear();
  startsLine_ = true;
  const StateFile::Reading reading = StateFile::Read(path_, kLargestRecord);
  if (reading.Missing) return true;
  if (!reading.Bytes) {
    if (error) *error = QStringLiteral("Cannot read %1: %2").arg(path_, reading.Problem);
    return false;
  }
  // A line a killed run cut short is ended before the next is added.
  startsLine_ = reading.Bytes->isEmpty() || reading.Bytes->endsWith('\n');
  qsizetype lines = 0;
  for (const QByteArray& line : reading.Bytes->split('\n')) {
    const QByteArrayList fields = line.split('\t');
    // Also passes over the empty piece that split leaves after the final newline.
    if (fields.size() != 4 || fields[3].isEmpty()) continue;
    Entry entry;
    if (fields[0] == OutcomeWord(Outcome::Converted))
      entry.Result = Outcome::Converted;
    else if (fields[0] == OutcomeWord(Outcome::Failed))
      entry.Result = Outcome::Failed;
    else
      continue;
    bool sizeOk = false, timeOk = false;
    entry.Stamp.Size = fields[1].toLongLong(&sizeOk);
    entry.Stamp.ChangeTimeNs = fields[2].toLongLong(&timeOk);
    if (!sizeOk || !timeOk) continue;
    // insert replaces an earlier entry for the same path, which is how the last line comes to
    // count.
    entries_.insert(ReadOneLine(QString::fromUtf8(fields[3])), entry);
    ++lines;
  }
  // 1001 lines for 500 paths are compacted; 1002 lines for 501 paths are not, as 1002 is not more
  // than twice 501.
  if (lines > kCompactAfterLines && lines > 2 * entries_.size()) {
    QStringList files = entries_.keys();
    // A QHash has no fixed order, so sorting gives the rewritten file a predictable one.
    std::sort(files.begin(), files.end());
    QByteArray compacted;
    for (const QString& file : files) compacted += LineOf(file, entries_[file].Stamp, entries_[file].Result);
    if (WriteFileSafely(path_, compacted, nullptr)) startsLine_ = true;
  }
  return true;
}

std::optional<WatchRecord::Outcome> WatchRecord::Known(const QString& file, const FileStamp& stamp) const {
  const auto it = entries_.constFind(file);
  if (it == entries_.constEnd() || it->Stamp != stamp) return std::nullopt;
  return it->Result;
}

bool WatchRecord::Note(const QString& file, const FileStamp& stamp, Outcome outcome, QString* error) {
  const QByteArray line = LineOf(file, stamp, outcome);
  // After a cut-off line the leading newline keeps the new outcome from being joined to the
  // fragment and lost with it.
  if (!AppendFileSafely(path_, startsLine_ ? line : '\n' + line, error)) return false;
  startsLine_ = true;
  entries_.insert(file, Entry{stamp, outcome});
  return true;
}

QString WatchRecordFileName() { return QStringLiteral("watched.txt"); }
