#include "app/panels/LinePictures.h"

#include <QPixmap>

LinePictures::LinePictures(QObject* parent) : QObject(parent) {
  connect(&lengths_, &MediaProber::DurationRead, this, &LinePictures::Measured);
  connect(&reader_, &FrameReader::FrameRead, this, &LinePictures::Read);
}

QIcon LinePictures::For(const QString& file) {
  const auto made = made_.constFind(file);
  if (made != made_.constEnd()) return *made;
  // Asked once: a null entry until the answer comes.
  made_.insert(file, QIcon());
  asked_.insert(++ticket_, file);
  lengths_.RequestDuration(ticket_, file);
  return QIcon();
}

void LinePictures::Measured(int ticket, const QString& file, double seconds) {
  if (!asked_.contains(ticket)) return;
  // No length: no video the media library can read, and no picture to make
  // (its decoder would only search it through).
  if (seconds <= 0) {
    asked_.remove(ticket);
    return;
  }
  reader_.Request(ticket, file, seconds / 10, Size());
}

void LinePictures::Read(int ticket, const VideoFrame& frame) {
  const QString file = asked_.take(ticket);
  if (file.isEmpty() || frame.Picture.isNull()) return;
  made_.insert(file, QIcon(QPixmap::fromImage(frame.Picture)));
  emit Made(file);
}
