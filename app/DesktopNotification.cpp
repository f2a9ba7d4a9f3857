#include "app/DesktopNotification.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QGuiApplication>
#include <QVariantMap>

namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");

QDBusMessage NotifyMessage(const QString& summary, const QString& body) {
  QDBusMessage message = QDBusMessage::createMethodCall(kService, kPath, kService, QStringLiteral("Notify"));
  const QVariantMap hints{{QStringLiteral("desktop-entry"), QStringLiteral("quillvane")}};
  message << QGuiApplication::applicationDisplayName() << 0u << QStringLiteral("quillvane") << summary << body
          << QStringList() << hints << -1;
  return message;
}

}  // namespace

void SendDesktopNotification(const QDBusConnection& bus, const QString& summary, const QString& body) {
  if (!bus.isConnected()) return;
  // Asking for the capabilities first tells whether a service is there (it
  // may be started on demand) and whether the body is read as markup.
  const QDBusMessage ask = QDBusMessage::createMethodCall(kService, kPath, kService, QStringLiteral("GetCapabilities"));
  auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(ask), QCoreApplication::instance());
  QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
                   [bus, summary, body](QDBusPendingCallWatcher* call) {
                     call->deleteLater();
                     const QDBusPendingReply<QStringList> capabilities = *call;
                     if (capabilities.isError()) return;
                     const bool markup = capabilities.value().contains(QStringLiteral("body-markup"));
                     bus.send(NotifyMessage(summary, markup ? body.toHtmlEscaped() : body));
                   });
}
