#pragma once
// A notification through the desktop's notification service (the
// freedesktop Notifications interface).

#include <QDBusConnection>
#include <QString>

// Sends it over the bus (the session bus, for the desktop) when a service
// answers there, and stays silent otherwise; never waits.
void SendDesktopNotification(const QDBusConnection& bus, const QString& summary, const QString& body);
