#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingReply>
#include <QScopeGuard>
#include <QTest>
#include <QVariantMap>

#include "app/DesktopNotification.h"
#include "tests/common/QtPrinters.h"
#include "tests/common/TestBus.h"

// The notification over a bus of the test's own, with a stand-in for the
// desktop's notification service.

namespace {

class FakeNotifications : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

 public:
  QStringList Capabilities;
  QStringList Received;  // "icon|desktop-entry|summary|body" of each notification

 public slots:
  QStringList GetCapabilities() { return Capabilities; }
  uint Notify(const QString&, uint, const QString& icon, const QString& summary, const QString& body,
              const QStringList&, const QVariantMap& hints, int) {
    Received << QStringList{icon, hints.value("desktop-entry").toString(), summary, body}.join('|');
    return static_cast<uint>(Received.size());
  }
};

const QString kName = QStringLiteral("org.freedesktop.Notifications");

// Whether a name has an owner, asked in the order of the connection's other
// asynchronous calls: once answered, every call sent before it on that
// connection has reached the bus and been routed or refused.
bool NameHasOwner(const QDBusConnection& bus, const QString& name) {
  QDBusMessage ask = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"),
                                                    QStringLiteral("/org/freedesktop/DBus"),
                                                    QStringLiteral("org.freedesktop.DBus"), QStringLiteral("NameHasOwner"));
  ask << name;
  QDBusPendingReply<bool> reply = bus.asyncCall(ask);
  reply.waitForFinished();
  return reply.isValid() && reply.value();
}

TEST(DesktopNotification, SentWhenTheServiceIsThereInTheFormItReads) {
  TestBus daemon;
  if (!daemon.Start()) GTEST_SKIP() << "no dbus-daemon";
  const QString address = daemon.Address();
  ASSERT_FALSE(address.isEmpty());
  // Closed before the daemon goes, also after a failed assertion.
  const auto closeBus = qScopeGuard([] { QDBusConnection::disconnectFromBus(QStringLiteral("notification-test")); });
  QDBusConnection bus = QDBusConnection::connectToBus(address, QStringLiteral("notification-test"));
  ASSERT_TRUE(bus.isConnected());
  FakeNotifications service;
  const QString folder = QStringLiteral("/home/ann/Tom & Jerry");

  // Nobody there: nothing is sent, nothing waits. The bus has refused the
  // call before the stand-in takes the name.
  SendDesktopNotification(bus, QStringLiteral("nobody"), folder);
  ASSERT_FALSE(NameHasOwner(bus, kName));

  ASSERT_TRUE(bus.registerObject(QStringLiteral("/org/freedesktop/Notifications"), &service,
                                 QDBusConnection::ExportAllSlots));
  ASSERT_TRUE(bus.registerService(kName));
  ASSERT_TRUE(NameHasOwner(bus, kName));
  // Each notification is waited for by itself; one too many shows in the
  // list rather than as a wait that never ends.
  service.Capabilities = {"body"};
  SendDesktopNotification(bus, QStringLiteral("3 files converted, 1 failed"), folder);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !service.Received.isEmpty(); }, 10000));
  EXPECT_EQ(service.Received, QStringList{"quillvane|quillvane|3 files converted, 1 failed|/home/ann/Tom & Jerry"});
  service.Capabilities = {"body", "body-markup"};
  SendDesktopNotification(bus, QStringLiteral("1 file converted"), folder);
  ASSERT_TRUE(QTest::qWaitFor([&] { return service.Received.size() >= 2; }, 10000));

  EXPECT_EQ(service.Received, (QStringList{"quillvane|quillvane|3 files converted, 1 failed|/home/ann/Tom & Jerry",
                                           "quillvane|quillvane|1 file converted|/home/ann/Tom &amp; Jerry"}));
  bus.unregisterService(kName);
}

}  // namespace

#include "desktop_notification_test.moc"
