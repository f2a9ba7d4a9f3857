#include <gtest/gtest.h>

#include <QDBusConnection>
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
  ASSERT_FALSE(daemon.Address().isEmpty());
  QDBusConnection logindBus = daemon.Connect(QStringLiteral("logind"));
  FakeLogind logind;
  ASSERT_TRUE(logind.Serve(logindBus));

  SleepInhibitor inhibitor;
  inhibitor.Take(daemon.Connect(QStringLiteral("program")));
  inhibitor.Release();

  ASSERT_TRUE(QTest::qWaitFor([&] { return !logind.Asked.isEmpty(); }, 10000));
  EXPECT_EQ(logind.Asked, QStringList{"sleep|Quillvane|Converting videos|block"});
  EXPECT_TRUE(QTest::qWaitFor([&] { return logind.Released(0); }, 10000));
}
