#include "app/SingleInstance.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QPointer>
#include <memory>
#include <optional>

#include "app/SingleInstanceTrust.h"

namespace {

constexpr int kConnectMs = 2000;
constexpr int kLockMs = 10000;
// The window's own thread answers "ready": only a stopped or hung window
// keeps a start waiting this long.
constexpr int kReadyMs = 10000;
constexpr char kReady = 'R';
constexpr char kGo = 'G';
constexpr char kTaken = 'T';
// Fixed, so a window and a start of another build still understand each other.
constexpr QDataStream::Version kStreamVersion = QDataStream::Qt_6_0;

bool SameUser(const QLocalSocket& socket) {
  return SingleInstanceTrust::PeerUserId(socket.socketDescriptor()) == SingleInstanceTrust::OwnUserId();
}

// Waits for one byte from the other end, until deadline; none when the
// connection ends or the time is up.
std::optional<char> Answer(QLocalSocket& socket, QDeadlineTimer deadline) {
  while (socket.bytesAvailable() == 0)
    if (!socket.waitForReadyRead(static_cast<int>(deadline.remainingTime()))) return std::nullopt;
  char answer = 0;
  return socket.getChar(&answer) ? std::optional<char>(answer) : std::nullopt;
}

bool Send(QLocalSocket& socket, const QByteArray& bytes) {
  socket.write(bytes);
  while (socket.bytesToWrite() > 0)
    if (!socket.waitForBytesWritten(kConnectMs)) return false;
  return true;
}

}  // namespace

QString SingleInstance::ServerName(const QString& privateFolder, const QString& dataDir) {
  const QString canonical = QFileInfo(dataDir).canonicalFilePath();
  const QByteArray digest =
      QCryptographicHash::hash((canonical.isEmpty() ? dataDir : canonical).toUtf8(), QCryptographicHash::Sha256);
  return privateFolder + QStringLiteral("quillvane-") + QString::fromLatin1(digest.toHex().left(16));
}

SingleInstance::SingleInstance(QString dataDir, std::chrono::milliseconds takenLimit, QObject* parent)
    : QObject(parent), dataDir_(std::move(dataDir)), takenLimit_(takenLimit) {}

SingleInstance::~SingleInstance() {
  // Starts still waiting for "taken" see the connection end: their files
  // were not taken.
  thread_.quit();
  thread_.wait();
}

SingleInstance::Start SingleInstance::Claim(const QStringList& files) {
  QString unfit;
  const QString folder = SingleInstanceTrust::PrivateFolder(&unfit);
  if (folder.isEmpty()) {
    // Nothing can be handed over safely, nor waited for: the files named are
    // converted here, in a window that later starts cannot reach.
    qWarning("quillvane: no private folder for the window's socket (%s); this window opens on its own",
             qPrintable(unfit));
    return Start::First;
  }
  const QString name = ServerName(folder, dataDir_);
  // Starts at the same moment (a file manager opening several files, one
  // program each) decide one after the other, so only one of them listens.
  QLockFile lock(name + QStringLiteral(".lock"));
  if (!lock.tryLock(kLockMs))
    return Refuse(QStringLiteral("another start of Quillvane is still deciding (it holds %1); try again")
                      .arg(name + QStringLiteral(".lock")));
  QLocalSocket socket;
  socket.connectToServer(name);
  if (socket.waitForConnected(kConnectMs)) {
    lock.unlock();
    return HandOver(socket, name, files);
  }
  if (socket.error() != QLocalSocket::ServerNotFoundError && socket.error() != QLocalSocket::ConnectionRefusedError)
    return Refuse(QStringLiteral("a Quillvane window is open but did not answer (%1); try again once it is free")
                      .arg(socket.errorString()));
  // Nobody listens: a socket left by a program that was killed goes first.
  QLocalServer::removeServer(name);
  Listen(name);
  return Start::First;
}

SingleInstance::Start SingleInstance::Refuse(QString why) {
  refusal_ = std::move(why);
  return Start::Refused;
}

SingleInstance::Start SingleInstance::HandOver(QLocalSocket& socket, const QString& name, const QStringList& files) {
  if (!SameUser(socket))
    return Refuse(QStringLiteral("%1 is held by a program of another user; no file was handed to it").arg(name));
  QByteArray message;
  QDataStream out(&message, QIODevice::WriteOnly);
  out.setVersion(kStreamVersion);
  out << files;
  if (!Send(socket, message) || Answer(socket, QDeadlineTimer(kReadyMs)) != kReady) {
    // The window, when it wakes, finds this end gone and drops the list.
    socket.abort();
    return Refuse(QStringLiteral("a Quillvane window is open but did not answer; try again once it is free"));
  }
  if (!Send(socket, QByteArray(1, kGo))) return Refuse(QStringLiteral("the Quillvane window ended before it took the files; try again"));
  const QDeadlineTimer limit(takenLimit_);
  const std::optional<char> taken = Answer(socket, limit);
  if (taken == kTaken) return Start::HandedOver;
  if (limit.hasExpired())
    return Refuse(QStringLiteral("the Quillvane window did not say it took the files within %1 seconds; it may be "
                                 "hung, and the files may still reach its list: look there before you try again")
                      .arg(std::chrono::duration_cast<std::chrono::seconds>(takenLimit_).count()));
  return Refuse(QStringLiteral("the Quillvane window ended before it took the files; try again"));
}

void SingleInstance::Listen(const QString& name) {
  server_ = new QLocalServer;
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  server_->moveToThread(&thread_);
  connect(&thread_, &QThread::finished, server_, &QObject::deleteLater);
  thread_.start();
  QMetaObject::invokeMethod(
      server_,
      [this, name] {
        connect(server_, &QLocalServer::newConnection, server_, [this] { Accept(); });
        if (!server_->listen(name))
          qWarning("quillvane: later starts cannot reach this window (%s)", qPrintable(server_->errorString()));
      },
      Qt::BlockingQueuedConnection);
}

void SingleInstance::Accept() {
  while (QLocalSocket* socket = server_->nextPendingConnection()) {
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    if (!SameUser(*socket)) {
      qWarning("quillvane: a program of another user connected to this window's socket; it was turned away");
      socket->abort();
      socket->deleteLater();
      continue;
    }
    auto stream = std::make_shared<QDataStream>(socket);
    stream->setVersion(kStreamVersion);
    auto files = std::make_shared<std::optional<QStringList>>();
    connect(socket, &QLocalSocket::readyRead, socket, [this, socket, stream, files] {
      if (!*files) {
        // The list may come in pieces: it is answered once it is whole.
        stream->startTransaction();
        QStringList list;
        *stream >> list;
        if (!stream->commitTransaction()) return;
        *files = std::move(list);
        socket->putChar(kReady);
        socket->flush();
      }
      char go = 0;
      if (!socket->getChar(&go)) return;
      disconnect(socket, &QLocalSocket::readyRead, socket, nullptr);
      if (go != kGo) {
        socket->abort();
        return;
      }
      const QPointer<QLocalSocket> start(socket);
      const QPointer<QLocalServer> server(server_);
      Taken taken = [start, server] {
        if (server)
          QMetaObject::invokeMethod(server, [start] {
            if (!start) return;
            start->putChar(kTaken);
            start->flush();
          });
      };
      QMetaObject::invokeMethod(this, [this, list = **files, taken] { Deliver(list, taken); });
    });
  }
}

void SingleInstance::SetReceiver(std::function<void(const QStringList&, Taken)> receiver) {
  receiver_ = std::move(receiver);
  const QList<std::pair<QStringList, Taken>> waiting = std::exchange(pending_, {});
  for (const auto& [files, taken] : waiting) Deliver(files, taken);
}

void SingleInstance::Deliver(const QStringList& files, Taken taken) {
  if (receiver_)
    receiver_(files, std::move(taken));
  else
    pending_.append({files, std::move(taken)});
}
