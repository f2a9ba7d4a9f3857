#pragma once
// The small pictures on the conversion list's lines: each file's frame at a
// tenth of its length, asked for the first time its line is drawn (so adding
// thousands of files asks for none), made off the window's thread, and kept
// while the window lives. A file the libraries cannot read keeps its line's
// name alone.

#include <QHash>
#include <QIcon>
#include <QObject>
#include <QSize>
#include <QString>

#include "probe/FrameReader.h"
#include "probe/MediaProber.h"

class LinePictures : public QObject {
  Q_OBJECT
 public:
  static QSize Size() { return QSize(32, 18); }

  explicit LinePictures(QObject* parent = nullptr);

  // The picture of the file's line; a null icon until it is made, or when
  // none can be.
  QIcon For(const QString& file);

 signals:
  // A line's picture is made: its line is drawn again.
  void Made(const QString& file);

 private:
  void Measured(int ticket, const QString& file, double seconds);
  void Read(int ticket, const VideoFrame& frame);

  MediaProber lengths_;  // a file's length first: the picture is at a tenth of it
  FrameReader reader_;
  int ticket_ = 0;
  QHash<int, QString> asked_;   // the files being read, by ticket
  QHash<QString, QIcon> made_;  // null where none could be made
};
