#pragma once
// Watching folders for files that arrive, with the kernel's notifications
// (inotify on Linux; a port changes this file and its source only). Nothing
// polls a folder: only a root that went away is looked for again, on a
// timer of its own, until it is back.

#include <QByteArray>
#include <QHash>
#include <QMap>
#include <QObject>
#include <QString>
#include <vector>

class QSocketNotifier;
class QTimer;

class FolderWatcher : public QObject {
  Q_OBJECT
 public:
  // How often a root that went away is looked for again.
  static constexpr int kRootCheckMs = 2000;

  explicit FolderWatcher(QObject* parent = nullptr);
  ~FolderWatcher() override;

  // Watches root and every folder below it (not entering hidden folders or
  // linked folders; root itself may be a link to a folder). False with
  // *error (naming the folder and the system's reason) when root is not a
  // folder that can be read. Watching a root already watched does nothing.
  // A folder below it that cannot be watched (unreadable, or the system's
  // limit of watches reached) is passed over.
  bool Watch(const QString& root, QString* error);

 signals:
  // Something happened to a file below a root: written (closed = false), closed
  // after writing (closed = true), moved in under this name (closed = true), or
  // created (closed = true only when it has content as it appears: linked in
  // whole, with no close to come). For a folder created or moved in below a root (or
  // renamed within one), it is watched at once and every file already inside it
  // and its subfolders is reported with closed = true. Paths are absolute, names
  // that are not UTF-8 decoded as QFile::decodeName does. Hidden files
  // (".name") are not reported, as a folder's listing leaves them out; what is
  // reported is any entry that is not a folder (a link or a FIFO too), for the
  // list to refuse by name.
  void FileEvent(const QString& path, bool closed);
  // A file left under this name (moved away or deleted).
  void FileGone(const QString& path);
  // A root folder was removed, moved away or unmounted. From then on it is
  // looked for every kRootCheckMs, and once it is a readable folder again it
  // is watched again and RootBack is sent; the files already in it are not
  // reported: the caller looks at them as at the start.
  void RootGone(const QString& root);
  void RootBack(const QString& root);
  // The kernel dropped events: the caller should look at every file again.
  void Overflowed();

 private:
  struct Root {
    QString Path;     // as given, made absolute
    int Descriptor = -1;  // -1 while it is gone
    QTimer* Check = nullptr;
  };
  // A folder moved away, until its new name arrives: its watches and those
  // below it, taken out of folders_ so that nothing is reported under paths
  // it no longer has.
  struct Move {
    QByteArray From;
    QHash<int, QByteArray> Folders;
  };

  void ReadEvents();
  void Handle(int descriptor, quint32 mask, quint32 cookie, const QByteArray& name);
  // Watches dir and the folders below it; reports the files inside when
  // report is set. The descriptor of dir, or -1 with errno set.
  int AddTree(const QByteArray& dir, bool isRoot, bool report);
  std::vector<int> TreeOf(const QByteArray& dir) const;
  void Forget(const std::vector<int>& descriptors);
  void LoseRoot(Root& root);
  void LookForRoot(Root& root);
  Root* RootOf(int descriptor);

  int fd_ = -1;
  int initError_ = 0;
  QSocketNotifier* notifier_ = nullptr;
  QHash<int, QByteArray> folders_;  // descriptor -> folder's path, as bytes
  QMap<QByteArray, Root> roots_;
  QHash<quint32, Move> moves_;  // by cookie, until the read ends
};
