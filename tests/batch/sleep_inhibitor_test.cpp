#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QScopeGuard>
#include <QTest>

#include "app/SleepInhibitor.h"
#include "tests/common/FakeLogind.h"
#include "tests/common/QtPrinters.h"
#include "tests/common/TestBus.h"

// The lock is asked for without waiting; a batch that ends before logind
// answers must not leave the computer unable to sleep.
TEST(SleepInhibitor, ALockThatArrivesAfterItsReleaseIsClosed) {
  TestBus daemon;
  if (!daemon.Start()) GTEST_SKIP() << "no dbus-daemon";
  const QString address = daemon.Address();
  ASSERT_FALSE(address.isEmpty());
  const auto closeBuses = qScopeGuard([] {
    QDBusConnection::disconnectFromBus(QStringLiteral("logind"));
    QDBusConnection::disconnectFromBus(QStringLiteral("program"));
  });
  QDBusConnection logindBus = QDBusConnection::connectToBus(address, QStringLiteral("logind"));
  FakeLogind logind;
  ASSERT_TRUE(logind.Serve(logindBus));

  SleepInhibitor inhibitor;
  inhibitor.Take(QDBusConnection::connectToBus(address, QStringLiteral("program")));
  inhibitor.Release();

  ASSERT_TRUE(QTest::qWaitFor([&] { return !logind.Asked.isEmpty(); }, 10000));
  EXPECT_EQ(logind.Asked, QStringList{"sleep|Quillvane|Converting videos|block"});
  EXPECT_TRUE(QTest::qWaitFor([&] { return logind.Released(0); }, 10000));
}
