#include "probe/MediaProber.h"

#include <QMetaObject>

#include "probe/MediaProbe.h"

MediaProber::MediaProber(QObject* parent) : QObject(parent), worker_(new QObject) {
  qRegisterMetaType<MediaFacts>("MediaFacts");
  worker_->moveToThread(&thread_);
  thread_.start();
}

MediaProber::~MediaProber() {
  thread_.quit();
  thread_.wait();
  delete worker_;  // its thread has ended
}

// Answers are delivered on the prober's own thread, and dropped if it is gone
// by then.
void MediaProber::Request(int ticket, const QString& path) {
  QMetaObject::invokeMethod(worker_, [this, ticket, path] {
    const MediaFacts facts = ReadMediaFacts(path);
    QMetaObject::invokeMethod(this, [this, ticket, path, facts] { emit Read(ticket, path, facts); },
                              Qt::QueuedConnection);
  }, Qt::QueuedConnection);
}

void MediaProber::RequestDuration(int ticket, const QString& path) {
  QMetaObject::invokeMethod(worker_, [this, ticket, path] {
    const double seconds = MediaDurationSeconds(path);
    QMetaObject::invokeMethod(this, [this, ticket, path, seconds] { emit DurationRead(ticket, path, seconds); },
                              Qt::QueuedConnection);
  }, Qt::QueuedConnection);
}
