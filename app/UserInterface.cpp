/*
 * Carries out the program's requests to the user and the desktop through Qt's dialogs, its URL
 * opener and D-Bus. The dialogs hold the caller until they are closed, except ShowNotice, which
 * returns at once. The object's only state is the sleep lock that KeepAwake takes and releases.
 */
#include "app/UserInterface.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QUrl>

#include "app/DesktopNotification.h"
#include "app/LauncherProgress.h"

void DesktopUserInterface::ShowMessage(QWidget* parent, const QString& text) {
  QMessageBox::information(parent, QApplication::applicationName(), text);
}

void DesktopUserInterface::ShowError(QWidget* parent, const QString& text) {
  QMessageBox::critical(parent, QApplication::applicationName(), text);
}

void DesktopUserInterface::ShowNotice(QWidget* parent, const QString& text) {
  // A window of its own rather than one that follows the main window: the
  // main window is minimized while a batch runs.
  auto* box = new QMessageBox(QMessageBox::Warning, QApplication::applicationName(), text, QMessageBox::Ok);
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->setModal(false);
  // The box has no parent to free it, so it goes when parent does. As the connection's context, a
  // box already closed and freed ends the connection, which prevents a second delete.
  if (parent) QObject::connect(parent, &QObject::destroyed, box, [box] { delete box; });
  box->show();
}

bool DesktopUserInterface::AskYesNo(QWidget* parent, const QString& text) {
  return QMessageBox::question(parent, QApplication::applicationName(), text, QMessageBox::Yes | QMessageBox::No,
                               QMessageBox::Yes) == QMessageBox::Yes;
}

QStringList DesktopUserInterface::ChooseVideoFiles(QWidget* parent, const QString& filter, const QString& startDir) {
  // The filter is "description|patterns"; Qt writes it "description (patterns)".
  const int bar = filter.indexOf(QLatin1Char('|'));
  QString qtFilter = filter;
  // "Videos|*.mkv;*.mp4" becomes "Videos (*.mkv *.mp4)"; a filter without a bar is passed on
  // unchanged.
  if (bar >= 0) {
    QString patterns = filter.mid(bar + 1);
    patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
    qtFilter = filter.left(bar) + QStringLiteral(" (") + patterns + QLatin1Char(')');
  }
  return QFileDialog::getOpenFileNames(parent, QString(), startDir, qtFilter);
}

void DesktopUserInterface::ShowModal(QWidget* dialog) {
  // Null, or a widget that is not a QDialog, shows nothing.
  if (auto* d = qobject_cast<QDialog*>(dialog)) d->exec();
}

void DesktopUserInterface::OpenLocation(const QString& pathOrUrl) {
  // fromLocalFile keeps characters such as # and ? in a path as part of the name.
  const QUrl url = pathOrUrl.contains(QStringLiteral("://")) ? QUrl(pathOrUrl) : QUrl::fromLocalFile(pathOrUrl);
  QDesktopServices::openUrl(url);
}

QString DesktopUserInterface::ChooseVideoFolder(QWidget* parent, const QString& startDir) {
  return QFileDialog::getExistingDirectory(parent, QString(), startDir);
}

void DesktopUserInterface::Notify(const QString& summary, const QString& body, const NotificationAction& action) {
  SendDesktopNotification(QDBusConnection::sessionBus(), summary, body, action.Caption, action.Run);
}

void DesktopUserInterface::ShowLauncherProgress(std::optional<double> done) {
  SendLauncherProgress(QDBusConnection::sessionBus(), done);
}

void DesktopUserInterface::KeepAwake(bool awake) {
  // Calls are not counted: repeated true asks for one lock, and a single false gives it up.
  if (awake)
    Awake.Take(QDBusConnection::systemBus());
  else
    Awake.Release();
}
