#pragma once
// The activity log: lines kept in memory and written to log.txt at fixed
// points of a job.

#include <QString>
#include <QStringList>

class ActivityLog {
 public:
  void Add(const QString& line) { lines_.append(line); }
  // Empties the log; the next save starts from its new lines.
  void Clear();
  const QStringList& Lines() const { return lines_; }

  // Adds the lines added since the last save to this path (every line, on
  // the first) at the end of the file, each as one line (OneLine: its
  // control characters escaped) ended by CR LF, as UTF-8
  // without a byte-order mark, in one write: the window and headless runs
  // that share a folder append to one log.txt, and no save replaces another
  // process's lines. A file that has grown past kKeptBytes is first moved to
  // OldLogPath(path), so the log holds the last conversions. Returns false
  // and fills *error when the file cannot be written; the file then stays
  // as it was.
  bool SaveToFile(const QString& path, QString* error);

  static constexpr qint64 kKeptBytes = 4 * 1024 * 1024;

 private:
  QStringList lines_;
  QString savedPath_;
  qsizetype savedLines_ = 0;  // the lines already in savedPath_
};

// Where a log grown past ActivityLog::kKeptBytes is moved: "log.txt" gives
// "log.old.txt", in the same folder.
QString OldLogPath(const QString& path);

// The seven lines every run of the program starts its log with.
QStringList LogBanner();

// The current time in the user's long time format, without a time zone.
QString TimeOfDay();

// The user's long time format with the time-zone part removed.
QString LongTimeFormat();

// The time format without its time-zone token ("t" outside quoted text),
// together with the brackets around it and the blanks or comma that join it
// to the rest: "H:mm:ss (t)" and "t HH:mm:ss" give "H:mm:ss" and "HH:mm:ss".
QString WithoutTimeZone(const QString& format);
