#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingReply>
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
  QList<QStringList> Actions;  // of each notification: key, caption, ...

  // A press of a notification's button, as the desktop tells it to everyone.
  static void Press(const QDBusConnection& bus, uint id, const QString& key) {
    bus.send(QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/Notifications"),
                                        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("ActionInvoked"))
             << id << key);
  }

 public slots:
  QStringList GetCapabilities() { return Capabilities; }
  uint Notify(const QString&, uint, const QString& icon, const QString& summary, const QString& body,
              const QStringList& actions, const QVariantMap& hints, int) {
    Received << QStringList{icon, hints.value("desktop-entry").toString(), summary, body}.join('|');
    Actions << actions;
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
  ASSERT_FALSE(daemon.Address().isEmpty());
  QDBusConnection bus = daemon.Connect(QStringLiteral("notification-test"));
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

// The button is offered only where the service shows buttons, and a press
// of it runs the action; a press on another notification does not.
TEST(DesktopNotification, ItsButtonRunsTheActionWhereTheServiceShowsButtons) {
  TestBus daemon;
  if (!daemon.Start()) GTEST_SKIP() << "no dbus-daemon";
  ASSERT_FALSE(daemon.Address().isEmpty());
  QDBusConnection client = daemon.Connect(QStringLiteral("notification-client"));
  QDBusConnection desktop = daemon.Connect(QStringLiteral("notification-service"));
  ASSERT_TRUE(client.isConnected() && desktop.isConnected());
  FakeNotifications service;
  ASSERT_TRUE(desktop.registerObject(QStringLiteral("/org/freedesktop/Notifications"), &service,
                                     QDBusConnection::ExportAllSlots));
  ASSERT_TRUE(desktop.registerService(kName));
  ASSERT_TRUE(NameHasOwner(client, kName));

  int pressed = 0;
  service.Capabilities = {"body"};
  SendDesktopNotification(client, QStringLiteral("1 file converted"), QStringLiteral("/v"), QStringLiteral("Open folder"),
                          [&] { ++pressed; });
  ASSERT_TRUE(QTest::qWaitFor([&] { return service.Received.size() == 1; }, 10000));
  service.Capabilities = {"body", "actions"};
  SendDesktopNotification(client, QStringLiteral("2 files converted"), QStringLiteral("/v"), QStringLiteral("Open folder"),
                          [&] { ++pressed; });
  ASSERT_TRUE(QTest::qWaitFor([&] { return service.Received.size() == 2; }, 10000));
  EXPECT_EQ(service.Actions, (QList<QStringList>{{}, {"open", "Open folder"}}));

  // Sent by the service after its answers, so they reach the sender after
  // the numbers of its notifications.
  FakeNotifications::Press(desktop, 1, QStringLiteral("open"));
  FakeNotifications::Press(desktop, 2, QStringLiteral("open"));
  EXPECT_TRUE(QTest::qWaitFor([&] { return pressed > 0; }, 10000));
  // The presses arrive in order: the first, on another notification, ran nothing.
  EXPECT_EQ(pressed, 1);
  desktop.unregisterService(kName);
}

}  // namespace

#include "desktop_notification_test.moc"
