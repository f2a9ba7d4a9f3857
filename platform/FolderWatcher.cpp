#include "platform/FolderWatcher.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A folder's own removal or move comes as IN_DELETE_SELF / IN_MOVE_SELF;
// IN_UNMOUNT, IN_IGNORED and IN_Q_OVERFLOW come unasked. IN_EXCL_UNLINK
// keeps a file removed while open from reporting its writes.
constexpr quint32 kFolderEvents = IN_MODIFY | IN_CLOSE_WRITE | IN_MOVED_FROM | IN_MOVED_TO | IN_CREATE | IN_DELETE |
                                  IN_DELETE_SELF | IN_MOVE_SELF | IN_EXCL_UNLINK | IN_ONLYDIR;

QString SystemReason(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

bool Hidden(const QByteArray& name) { return name.startsWith('.'); }

bool InTree(const QByteArray& path, const QByteArray& dir) {
  return path == dir || (path.startsWith(dir) && path.at(dir.size()) == '/');
}

}  // namespace

FolderWatcher::FolderWatcher(QObject* parent) : QObject(parent) {
  fd_ = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
  if (fd_ < 0) {
    initError_ = errno;  // the limit of instances per user reached, perhaps
    return;
  }
  notifier_ = new QSocketNotifier(fd_, QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, &FolderWatcher::ReadEvents);
}

FolderWatcher::~FolderWatcher() {
  delete notifier_;
  if (fd_ >= 0) ::close(fd_);
}

bool FolderWatcher::Watch(const QString& root, QString* error) {
  const QString path = QDir::cleanPath(QFileInfo(root).absoluteFilePath());
  const QByteArray key = QFile::encodeName(path);
  if (roots_.contains(key)) return true;
  const int descriptor = fd_ < 0 ? -1 : AddTree(key, true, false);
  if (descriptor < 0) {
    const int reason = fd_ < 0 ? initError_ : errno;
    if (error) *error = QStringLiteral("Cannot watch %1: %2").arg(path, SystemReason(reason));
    return false;
  }
  Root& added = roots_[key];
  added.Path = path;
  added.Descriptor = descriptor;
  added.Check = new QTimer(this);
  added.Check->setInterval(kRootCheckMs);
  connect(added.Check, &QTimer::timeout, this, [this, key] { LookForRoot(roots_[key]); });
  return true;
}

int FolderWatcher::AddTree(const QByteArray& dir, bool isRoot, bool report) {
  // Opened first: a root must be a folder we can read, and a folder below
  // it is not entered through a link.
  const int dirFd = ::open(dir.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | (isRoot ? 0 : O_NOFOLLOW));
  if (dirFd < 0) return -1;
  // Watched before it is listed, so that nothing put in meanwhile is missed.
  const int descriptor = ::inotify_add_watch(fd_, dir.constData(), kFolderEvents | (isRoot ? 0 : IN_DONT_FOLLOW));
  if (descriptor < 0) {
    const int reason = errno;
    ::close(dirFd);
    errno = reason;
    return -1;
  }
  const auto known = folders_.constFind(descriptor);
  if (known != folders_.constEnd() && *known != dir) {
    // The same folder reached under another path (a bind mount, perhaps of
    // a folder inside itself): watched once, under its first path.
    ::close(dirFd);
    return descriptor;
  }
  folders_[descriptor] = dir;

  DIR* listing = ::fdopendir(dirFd);
  if (!listing) {
    ::close(dirFd);
    return descriptor;
  }
  std::vector<std::pair<QByteArray, bool>> entries;  // name, is a folder
  while (const dirent* entry = ::readdir(listing)) {
    const QByteArray name(entry->d_name);
    if (Hidden(name)) continue;  // ".", ".." and hidden entries
    struct stat info {};
    if (::fstatat(::dirfd(listing), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0) continue;
    entries.emplace_back(name, S_ISDIR(info.st_mode));
  }
  ::closedir(listing);
  std::sort(entries.begin(), entries.end());
  for (const auto& [name, isFolder] : entries) {
    const QByteArray path = dir + '/' + name;
    if (isFolder)
      AddTree(path, false, report);
    else if (report)
      emit FileEvent(QFile::decodeName(path), true);
  }
  return descriptor;
}

void FolderWatcher::ReadEvents() {
  alignas(inotify_event) char buffer[64 * 1024];
  for (;;) {
    const ssize_t got = ::read(fd_, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    for (const char* at = buffer; at < buffer + got;) {
      const auto* event = reinterpret_cast<const inotify_event*>(at);
      Handle(event->wd, event->mask, event->cookie, event->len ? QByteArray(event->name) : QByteArray());
      at += sizeof(inotify_event) + event->len;
    }
  }
  // The kernel queues a rename's two halves together: a folder whose new
  // name has not come by now left every root.
  for (const Move& move : std::as_const(moves_))
    for (auto it = move.Folders.constBegin(); it != move.Folders.constEnd(); ++it)
      ::inotify_rm_watch(fd_, it.key());
  moves_.clear();
}

void FolderWatcher::Handle(int descriptor, quint32 mask, quint32 cookie, const QByteArray& name) {
  if (mask & IN_Q_OVERFLOW) {
    emit Overflowed();
    return;
  }
  if (Root* root = RootOf(descriptor)) {
    if (mask & (IN_DELETE_SELF | IN_MOVE_SELF | IN_UNMOUNT | IN_IGNORED)) {
      LoseRoot(*root);
      return;
    }
  }
  const auto folder = folders_.constFind(descriptor);
  if (folder == folders_.constEnd()) return;  // a watch already given up
  if (mask & IN_IGNORED) {
    folders_.remove(descriptor);  // a subfolder removed or unmounted
    return;
  }
  if (name.isEmpty()) return;  // a subfolder's own move or removal: its parent's event tells
  const QByteArray path = *folder + '/' + name;

  if (mask & IN_ISDIR) {
    if (mask & IN_MOVED_FROM) {
      Move& move = moves_[cookie];
      move.From = path;
      for (int moved : TreeOf(path)) move.Folders.insert(moved, folders_.take(moved));
    } else if (mask & (IN_MOVED_TO | IN_CREATE)) {
      const auto move = moves_.find(cookie);
      if ((mask & IN_MOVED_TO) && move != moves_.end() && !Hidden(name)) {
        // Renamed within the roots: its watches and those below them stay,
        // under the new path. One renamed hidden is given up with the moves
        // that found no new name.
        for (auto it = move->Folders.constBegin(); it != move->Folders.constEnd(); ++it)
          folders_.insert(it.key(), path + it.value().mid(move->From.size()));
        moves_.erase(move);
      }
      if (!Hidden(name)) AddTree(path, false, true);
    }
    return;  // a removed folder's own IN_IGNORED drops its watch
  }

  if (Hidden(name)) return;
  const QString file = QFile::decodeName(path);
  if (mask & (IN_MOVED_FROM | IN_DELETE))
    emit FileGone(file);
  else if (mask & (IN_CLOSE_WRITE | IN_MOVED_TO))
    emit FileEvent(file, true);
  else if (mask & IN_MODIFY)
    emit FileEvent(file, false);
  else if (mask & IN_CREATE)
    // A file that has content as it appears came whole: linked in (ln, or a
    // copy written unnamed and linked into place), and no close will be
    // seen for it. One being written is empty here, or its writes follow
    // this event and make it wait for its close again.
    emit FileEvent(file, QFileInfo(file).size() > 0);
}

std::vector<int> FolderWatcher::TreeOf(const QByteArray& dir) const {
  std::vector<int> descriptors;
  for (auto it = folders_.constBegin(); it != folders_.constEnd(); ++it)
    if (InTree(it.value(), dir)) descriptors.push_back(it.key());
  return descriptors;
}

void FolderWatcher::Forget(const std::vector<int>& descriptors) {
  for (int descriptor : descriptors)
    if (folders_.remove(descriptor)) ::inotify_rm_watch(fd_, descriptor);
}

void FolderWatcher::LoseRoot(Root& root) {
  if (root.Descriptor < 0) return;
  // What lies below its path only: a root that is also a folder of another
  // root and was renamed there stays watched under its new path.
  Forget(TreeOf(QFile::encodeName(root.Path)));
  if (!folders_.contains(root.Descriptor)) ::inotify_rm_watch(fd_, root.Descriptor);
  root.Descriptor = -1;
  root.Check->start();
  emit RootGone(root.Path);
}

void FolderWatcher::LookForRoot(Root& root) {
  const int descriptor = AddTree(QFile::encodeName(root.Path), true, false);
  if (descriptor < 0) return;
  root.Descriptor = descriptor;
  root.Check->stop();
  emit RootBack(root.Path);
}

FolderWatcher::Root* FolderWatcher::RootOf(int descriptor) {
  for (Root& root : roots_)
    if (root.Descriptor == descriptor) return &root;
  return nullptr;
}
