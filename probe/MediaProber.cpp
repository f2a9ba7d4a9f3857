/*
 * Queues reads on a one-thread pool and posts their results back to the prober's own thread, where
 * the signals are emitted. Ticket and path pass through unchanged, so a receiver can match an
 * answer to its request.
 */
#include "probe/MediaProber.h"

#include <QMetaObject>

#include "probe/MediaProbe.h"

MediaProber::MediaProber(QObject* parent) : QObject(parent) {
  qRegisterMetaType<MediaFacts>("MediaFacts");
  thread_.setMaxThreadCount(1);
}

MediaProber::~MediaProber() {
  // Emptying the queue first limits the wait to the read under way, whose task still uses this
  // object.
  thread_.clear();
  thread_.waitForDone();
}

// Answers are delivered on the prober's own thread, and dropped if it is gone
// by then.
void MediaProber::Request(int ticket, const QString& path) {
  thread_.start([this, ticket, path] {
    const MediaFacts facts = ReadMediaFacts(path);
    QMetaObject::invokeMethod(this, [this, ticket, path, facts] { emit Read(ticket, path, facts); },
                              Qt::QueuedConnection);
  });
}

void MediaProber::Cancel() { thread_.clear(); }

void MediaProber::RequestDuration(int ticket, const QString& path) {
  thread_.start([this, ticket, path] {
    const double seconds = MediaDurationSeconds(path);
    QMetaObject::invokeMethod(this, [this, ticket, path, seconds] { emit DurationRead(ticket, path, seconds); },
                              Qt::QueuedConnection);
  });
}
