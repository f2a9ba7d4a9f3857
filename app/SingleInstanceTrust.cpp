/*
 * Picks the folder that holds the socket and supplies the user ids compared on each connection.
 * PrivateFolder builds the path from the cache folder and the host name, tries to create it, and
 * returns it only when Unfit has nothing against it. A failed creation is not reported on its own:
 * it shows when Unfit examines the path.
 */
#include "app/SingleInstanceTrust.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QSysInfo>

namespace SingleInstanceTrust {

namespace {

// Empty when path is a folder of this user closed to everyone else; else why not.
QString Unfit(const QString& path) {
  struct stat info {};
  // lstat examines the path itself rather than what a link points to, so a link to a folder fails
  // the next test.
  if (::lstat(QFile::encodeName(path).constData(), &info) != 0) return QStringLiteral("%1 cannot be read").arg(path);
  if (!S_ISDIR(info.st_mode)) return QStringLiteral("%1 is not a folder").arg(path);
  if (info.st_uid != ::getuid()) return QStringLiteral("%1 belongs to user %2").arg(path).arg(info.st_uid);
  // One group or other bit is enough: 0700 passes, while 0750 is refused and shown as "0750".
  if ((info.st_mode & (S_IRWXG | S_IRWXO)) != 0)
    return QStringLiteral("%1 is open to other users (mode %2)").arg(path).arg(info.st_mode & 07777, 4, 8, QLatin1Char('0'));
  return QString();
}

}  // namespace

QString PrivateFolder(QString* error) {
  const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
  const QString own = cache + QStringLiteral("/quillvane-") + QSysInfo::machineHostName();
  // mkdir leaves an existing folder as it is: the check below judges it.
  QDir().mkpath(cache);
  ::mkdir(QFile::encodeName(own).constData(), 0700);
  const QString unfit = Unfit(own);
  if (unfit.isEmpty()) return own + QLatin1Char('/');
  if (error) *error = unfit;
  return QString();
}

std::optional<unsigned> PeerUserId(qintptr socketDescriptor) {
  struct ucred peer {};
  socklen_t size = sizeof peer;
  if (socketDescriptor < 0 ||
      ::getsockopt(static_cast<int>(socketDescriptor), SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0 ||
      size != sizeof peer)
    return std::nullopt;
  return peer.uid;
}

unsigned OwnUserId() { return ::getuid(); }

}  // namespace SingleInstanceTrust
