#pragma once
// A message bus of the test's own, standing for the desktop's session bus or
// the system bus. It starts no service on demand: with the session bus's
// usual setup, a call to a name nobody holds waits while the machine's own
// service (where one is installed) is started, and reaches whoever holds
// the name next, the test's stand-in included.

#include <QDBusConnection>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

class TestBus {
 public:
  // False when no dbus-daemon could be started.
  bool Start();
  // The address the daemon listens on; empty when it did not say.
  QString Address();
  // A connection to the bus under this name. It is closed before the daemon
  // goes, also after a failed assertion.
  QDBusConnection Connect(const QString& name);
  ~TestBus();

 private:
  QTemporaryDir dir_;
  QProcess daemon_;
  QString address_;
  QStringList connections_;
};
