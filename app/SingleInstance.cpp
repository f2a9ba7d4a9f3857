#include "app/SingleInstance.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>
#include <QLockFile>
#include <utility>

#include "platform/Platform.h"

namespace {

constexpr int kConnectMs = 2000;
constexpr int kLockMs = 10000;
// The running window answers from its event loop, which a long probe may
// hold up for a while.
constexpr int kAnswerMs = 10000;
constexpr char kTaken = '1';
// Fixed, so a window and a start of another build still understand each other.
constexpr QDataStream::Version kStreamVersion = QDataStream::Qt_6_0;

}  // namespace

QString SingleInstance::ServerName(const QString& dataDir) {
  const QString canonical = QFileInfo(dataDir).canonicalFilePath();
  const QByteArray digest =
      QCryptographicHash::hash((canonical.isEmpty() ? dataDir : canonical).toUtf8(), QCryptographicHash::Sha256);
  return QStringLiteral("quillvane-%1-%2").arg(Platform::UserId(), QString::fromLatin1(digest.toHex().left(16)));
}

SingleInstance::SingleInstance(QString serverName, QObject* parent) : QObject(parent), name_(std::move(serverName)) {
  connect(&server_, &QLocalServer::newConnection, this, &SingleInstance::Accept);
}

SingleInstance::Start SingleInstance::Claim(const QStringList& files) {
  // Starts at the same moment (a file manager opening several files, one
  // program each) decide one after the other, so only one of them listens.
  // Without the lock they still decide, only less surely.
  QLockFile lock(QDir(QDir::tempPath()).filePath(name_ + QStringLiteral(".lock")));
  lock.tryLock(kLockMs);

  QLocalSocket socket;
  socket.connectToServer(name_);
  if (socket.waitForConnected(kConnectMs)) {
    QByteArray message;
    QDataStream out(&message, QIODevice::WriteOnly);
    out.setVersion(kStreamVersion);
    out << files;
    socket.write(message);
    if (!socket.waitForBytesWritten(kAnswerMs)) return Start::NoAnswer;
    while (socket.bytesAvailable() == 0)
      if (!socket.waitForReadyRead(kAnswerMs)) return Start::NoAnswer;
    return socket.read(1) == QByteArray(1, kTaken) ? Start::HandedOver : Start::NoAnswer;
  }
  // Nobody answers: a socket left by a program that was killed goes first.
  QLocalServer::removeServer(name_);
  server_.setSocketOptions(QLocalServer::UserAccessOption);
  if (!server_.listen(name_))
    qWarning("quillvane: later starts cannot reach this window (%s)", qPrintable(server_.errorString()));
  return Start::First;
}

void SingleInstance::SetReceiver(std::function<void(const QStringList&)> receiver) {
  receiver_ = std::move(receiver);
  const QList<QStringList> waiting = std::exchange(pending_, {});
  for (const QStringList& files : waiting) Deliver(files);
}

void SingleInstance::Accept() {
  while (QLocalSocket* socket = server_.nextPendingConnection()) {
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    auto stream = std::make_shared<QDataStream>(socket);
    stream->setVersion(kStreamVersion);
    connect(socket, &QLocalSocket::readyRead, this, [this, socket, stream] {
      // The list may come in pieces: read it once it is whole.
      stream->startTransaction();
      QStringList files;
      *stream >> files;
      if (!stream->commitTransaction()) return;
      socket->write(QByteArray(1, kTaken));
      socket->flush();
      Deliver(files);
    });
  }
}

void SingleInstance::Deliver(const QStringList& files) {
  if (receiver_)
    receiver_(files);
  else
    pending_ << files;
}
