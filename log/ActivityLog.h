#pragma once
// The activity log: lines kept in memory and written to log.txt at fixed
// points of a job.

#include <QDateTime>
#include <QString>
#include <QStringList>

class ActivityLog {
 public:
  void Add(const QString& line) { lines_.append(line); }
  // Empties the log; the next save replaces the file's lines.
  void Clear();
  const QStringList& Lines() const { return lines_; }

  // Leaves the file holding every line, each ended by CR LF, as UTF-8
  // without a byte-order mark. When the file still is what the last save
  // wrote, only the lines added since are appended; otherwise the file is
  // replaced. Returns false and fills *error when the file cannot be
  // written; the file then stays as it was.
  bool SaveToFile(const QString& path, QString* error);

 private:
  // What the last successful save left on disk.
  struct Saved {
    QString path;
    qsizetype lines = 0;
    qint64 size = -1;
    QDateTime modified;
  };

  bool ContinuesSaved(const QString& path) const;

  QStringList lines_;
  Saved saved_;
};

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
