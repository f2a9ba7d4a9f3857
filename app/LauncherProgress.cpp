#include "app/LauncherProgress.h"

#include <QDBusMessage>
#include <QVariantMap>

void SendLauncherProgress(const QDBusConnection& bus, std::optional<double> done) {
  if (!bus.isConnected()) return;
  // The path is ours to choose; the launcher knows the program by its
  // desktop entry's name.
  QDBusMessage update = QDBusMessage::createSignal(QStringLiteral("/io/github/quillvane"),
                                                  QStringLiteral("com.canonical.Unity.LauncherEntry"),
                                                  QStringLiteral("Update"));
  QVariantMap properties{{QStringLiteral("progress-visible"), done.has_value()}};
  if (done) properties.insert(QStringLiteral("progress"), *done);
  update << QStringLiteral("application://quillvane.desktop") << properties;
  bus.send(update);
}
