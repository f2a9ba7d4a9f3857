#pragma once
// The activity log: lines kept in memory and written whole to log.txt at
// fixed points of a job.

#include <QString>
#include <QStringList>

class ActivityLog {
 public:
  void Add(const QString& line) { lines_.append(line); }
  void Clear() { lines_.clear(); }
  const QStringList& Lines() const { return lines_; }

  // Writes every line, each ended by CR LF, as UTF-8 without a byte-order
  // mark, replacing the file. Returns false and fills *error when the file
  // cannot be written.
  bool SaveToFile(const QString& path, QString* error) const;

 private:
  QStringList lines_;
};

// The seven lines every run of the program starts its log with.
QStringList LogBanner();

// The current time in the user's long time format, without a time zone.
QString TimeOfDay();

// The user's long time format with the time-zone part removed.
QString LongTimeFormat();
