#pragma once
// A notification through the desktop's notification service (the
// freedesktop Notifications interface).

#include <QDBusConnection>
#include <QString>
#include <functional>

// Sends it over the bus (the session bus, for the desktop) when a service
// answers there, and stays silent otherwise; never waits. Where the service
// offers buttons, a non-empty actionCaption is one, and pressing it runs
// action.
void SendDesktopNotification(const QDBusConnection& bus, const QString& summary, const QString& body,
                             const QString& actionCaption = QString(), const std::function<void()>& action = {});
