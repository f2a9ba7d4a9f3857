#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QProcess>
#include <QTest>
#include <QVariantMap>

#include "app/DesktopNotification.h"
#include "tests/common/QtPrinters.h"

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

TEST(DesktopNotification, SentWhenTheServiceIsThereInTheFormItReads) {
  QProcess daemon;
  daemon.start(QStringLiteral("dbus-daemon"), {"--session", "--nofork", "--print-address"});
  if (!daemon.waitForStarted()) GTEST_SKIP() << "no dbus-daemon";
  ASSERT_TRUE(daemon.waitForReadyRead(10000));
  const QString address = QString::fromUtf8(daemon.readLine()).trimmed();
  {
    QDBusConnection bus = QDBusConnection::connectToBus(address, QStringLiteral("notification-test"));
    ASSERT_TRUE(bus.isConnected());
    FakeNotifications service;
    const QString folder = QStringLiteral("/home/ann/Tom & Jerry");

    // Nobody there: nothing is sent, nothing waits.
    SendDesktopNotification(bus, QStringLiteral("nobody"), folder);

    ASSERT_TRUE(bus.registerObject(QStringLiteral("/org/freedesktop/Notifications"), &service,
                                   QDBusConnection::ExportAllSlots));
    ASSERT_TRUE(bus.registerService(QStringLiteral("org.freedesktop.Notifications")));
    service.Capabilities = {"body"};
    SendDesktopNotification(bus, QStringLiteral("3 files converted, 1 failed"), folder);
    ASSERT_TRUE(QTest::qWaitFor([&] { return service.Received.size() == 1; }, 10000));
    service.Capabilities = {"body", "body-markup"};
    SendDesktopNotification(bus, QStringLiteral("1 file converted"), folder);
    ASSERT_TRUE(QTest::qWaitFor([&] { return service.Received.size() == 2; }, 10000));

    EXPECT_EQ(service.Received, (QStringList{"quillvane|quillvane|3 files converted, 1 failed|/home/ann/Tom & Jerry",
                                             "quillvane|quillvane|1 file converted|/home/ann/Tom &amp; Jerry"}));
    bus.unregisterService(QStringLiteral("org.freedesktop.Notifications"));
  }
  QDBusConnection::disconnectFromBus(QStringLiteral("notification-test"));
  daemon.terminate();
  daemon.waitForFinished();
}

}  // namespace

#include "desktop_notification_test.moc"
