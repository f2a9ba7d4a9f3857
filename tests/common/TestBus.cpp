/*
 * Runs a private dbus-daemon for a test and hands out connections to it. Start launches the
 * daemon, Address reads the line in which it tells where it listens, and Connect uses that address
 * and notes the connection's name, by which the destructor closes it. Start must come before the
 * other two.
 */
#include "tests/common/TestBus.h"

#include <QFile>

bool TestBus::Start() {
  QFile config(dir_.filePath(QStringLiteral("bus.conf")));
  if (!dir_.isValid() || !config.open(QIODevice::WriteOnly)) return false;
  // The daemon makes its socket in the temporary folder, and the policy lets a test take whatever
  // name it wants to stand in for. The folder's path goes into XML, hence the escaping.
  config.write(QStringLiteral(
                   "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
                   " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                   "<busconfig>\n"
                   "  <type>session</type>\n"
                   "  <listen>unix:dir=%1</listen>\n"
                   "  <auth>EXTERNAL</auth>\n"
                   "  <policy context=\"default\">\n"
                   "    <allow send_destination=\"*\"/>\n"
                   "    <allow receive_sender=\"*\"/>\n"
                   "    <allow own=\"*\"/>\n"
                   "  </policy>\n"
                   "</busconfig>\n")
                   .arg(dir_.path().toHtmlEscaped())
                   .toUtf8());
  // The text must be on disk before the daemon starts and reads it.
  config.close();
  // With --nofork the daemon stays the process started here, so that terminate reaches it.
  daemon_.start(QStringLiteral("dbus-daemon"), {"--config-file=" + config.fileName(), "--nofork", "--print-address"});
  return daemon_.waitForStarted();
}

QString TestBus::Address() {
  // The address is kept because the daemon prints it once; a second read would wait in vain.
  if (!address_.isEmpty()) return address_;
  // The loop goes on until a whole line is in, so half an address is not taken. Ten seconds of
  // silence, or the daemon's end, gives an empty text.
  while (!daemon_.canReadLine())
    if (!daemon_.waitForReadyRead(10000)) return QString();
  address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
  return address_;
}

QDBusConnection TestBus::Connect(const QString& name) {
  connections_ << name;
  return QDBusConnection::connectToBus(Address(), name);
}

TestBus::~TestBus() {
  for (const QString& name : connections_) QDBusConnection::disconnectFromBus(name);
  daemon_.terminate();
  daemon_.waitForFinished();
}
