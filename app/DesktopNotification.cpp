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
const QString kActionKey = QStringLiteral("open");

QDBusMessage NotifyMessage(const QString& summary, const QString& body, const QStringList& actions) {
  QDBusMessage message = QDBusMessage::createMethodCall(kService, kPath, kService, QStringLiteral("Notify"));
  const QVariantMap hints{{QStringLiteral("desktop-entry"), QStringLiteral("quillvane")}};
  message << QGuiApplication::applicationDisplayName() << 0u << QStringLiteral("quillvane") << summary << body
          << actions << hints << -1;
  return message;
}

// Waits for the button of one notification to be pressed, until the
// notification is closed. The service tells every listener of every
// notification's button, so the notification's number picks ours.
class NotificationButton : public QObject {
  Q_OBJECT
 public:
  NotificationButton(QDBusConnection bus, std::function<void()> action)
      : QObject(QCoreApplication::instance()), action_(std::move(action)) {
    bus.connect(kService, kPath, kService, QStringLiteral("ActionInvoked"), this, SLOT(Invoked(uint, QString)));
    bus.connect(kService, kPath, kService, QStringLiteral("NotificationClosed"), this, SLOT(Closed(uint, uint)));
  }
  void Shown(uint id) { id_ = id; }

 public slots:
  void Invoked(uint id, const QString& key) {
    if (id == id_ && key == kActionKey) action_();
  }
  void Closed(uint id, uint) {
    if (id == id_) deleteLater();
  }

 private:
  std::function<void()> action_;
  uint id_ = 0;  // the service numbers notifications from 1
};

}  // namespace

void SendDesktopNotification(const QDBusConnection& bus, const QString& summary, const QString& body,
                             const QString& actionCaption, const std::function<void()>& action) {
  if (!bus.isConnected()) return;
  // Asking for the capabilities first tells whether a service is there (it
  // may be started on demand), whether the body is read as markup and
  // whether it shows buttons.
  const QDBusMessage ask = QDBusMessage::createMethodCall(kService, kPath, kService, QStringLiteral("GetCapabilities"));
  auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(ask), QCoreApplication::instance());
  QObject::connect(
      watcher, &QDBusPendingCallWatcher::finished, watcher,
      [bus, summary, body, actionCaption, action](QDBusPendingCallWatcher* call) {
        call->deleteLater();
        const QDBusPendingReply<QStringList> capabilities = *call;
        if (capabilities.isError()) return;
        const bool markup = capabilities.value().contains(QStringLiteral("body-markup"));
        const QString shownBody = markup ? body.toHtmlEscaped() : body;
        if (actionCaption.isEmpty() || !action || !capabilities.value().contains(QStringLiteral("actions"))) {
          bus.send(NotifyMessage(summary, shownBody, QStringList()));
          return;
        }
        // Listening before the notification is shown, so no press is missed.
        auto* button = new NotificationButton(bus, action);
        auto* shown = new QDBusPendingCallWatcher(
            bus.asyncCall(NotifyMessage(summary, shownBody, QStringList{kActionKey, actionCaption})), button);
        QObject::connect(shown, &QDBusPendingCallWatcher::finished, button, [button](QDBusPendingCallWatcher* sent) {
          sent->deleteLater();
          const QDBusPendingReply<uint> id = *sent;
          if (id.isError())
            button->deleteLater();
          else
            button->Shown(id.value());
        });
      });
}

#include "DesktopNotification.moc"
