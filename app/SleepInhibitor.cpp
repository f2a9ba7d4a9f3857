#include "app/SleepInhibitor.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusUnixFileDescriptor>

struct SleepInhibitor::Lock {
  bool Wanted = false;
  QDBusUnixFileDescriptor File;  // closed when reset or destroyed
};

SleepInhibitor::SleepInhibitor() : lock_(std::make_shared<Lock>()) {}

SleepInhibitor::~SleepInhibitor() = default;

void SleepInhibitor::Take(const QDBusConnection& bus) {
  if (lock_->Wanted) return;
  lock_->Wanted = true;
  if (!bus.isConnected()) return;
  QDBusMessage inhibit = QDBusMessage::createMethodCall(
      QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
      QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("Inhibit"));
  // "block" holds sleep off until the lock closes; the screen may still
  // lock and blank, which "idle" would prevent.
  inhibit << QStringLiteral("sleep") << QStringLiteral("Quillvane") << QStringLiteral("Converting videos")
          << QStringLiteral("block");
  auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(inhibit), QCoreApplication::instance());
  QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
                   [lock = std::weak_ptr<Lock>(lock_)](QDBusPendingCallWatcher* call) {
                     call->deleteLater();
                     const QDBusPendingReply<QDBusUnixFileDescriptor> reply = *call;
                     const std::shared_ptr<Lock> held = lock.lock();
                     // A lock that comes after its release, or a second one,
                     // closes with the reply.
                     if (reply.isError() || !held || !held->Wanted || held->File.isValid()) return;
                     held->File = reply.value();
                   });
}

void SleepInhibitor::Release() {
  lock_->Wanted = false;
  lock_->File = QDBusUnixFileDescriptor();
}
