#pragma once
// One window per user and settings folder, so two windows never write the
// same log.txt and qv.ini. The first start listens on a local socket in the
// user's private folder (app/SingleInstanceTrust.h); a later start hands its
// files to it and ends. Both ends check that the other is a process of the
// same user before anything is sent.
//
// A hand-over counts once, whoever gives up when:
//   start -> window  the file list
//   window -> start  "ready": the window is awake (a thread of its own
//                    answers, so a busy window still does)
//   start -> window  "go", only if the start has not given up waiting; a
//                    window that finds the start gone drops the list
//   window -> start  "taken", once the files are in the list and in the
//                    queue file. From "go" on the files are the window's,
//                    so the start waits for it as long as the window lives,
//                    up to kTakenLimit: a window that hangs while it keeps
//                    them (a queue file on a stalled network share) leaves
//                    the start with a message that the files may still
//                    reach the list, rather than waiting for ever.

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QThread>
#include <chrono>
#include <functional>
#include <utility>

class QLocalServer;
class QLocalSocket;

class SingleInstance : public QObject {
  Q_OBJECT
 public:
  // The socket's path in a private folder: a digest of the settings folder,
  // which is what two windows must not share. Programs in folders of their
  // own (tests, a second unpacked copy) each get their own window.
  static QString ServerName(const QString& privateFolder, const QString& dataDir);

  // Keeping handed files takes the window a moment; two minutes is for a
  // window busy with a slow disk.
  static constexpr std::chrono::milliseconds kTakenLimit = std::chrono::minutes(2);

  // takenLimit: how long a start waits for "taken".
  explicit SingleInstance(QString dataDir, std::chrono::milliseconds takenLimit = kTakenLimit,
                          QObject* parent = nullptr);
  ~SingleInstance() override;

  enum class Start {
    First,       // no window runs: this start is the window
    HandedOver,  // a running window of this user took the files
    Refused,     // the files were not handed over; Refusal() says why
  };
  // Decides once, at start-up, before the window is made.
  Start Claim(const QStringList& files);
  const QString& Refusal() const { return refusal_; }

  // The receiver calls it once the files are kept (in the list and the
  // queue file); the start that sent them is told then, and ends.
  using Taken = std::function<void()>;
  // Where the files handed over go, those that came before it was set
  // included. Called on this object's thread.
  void SetReceiver(std::function<void(const QStringList&, Taken)> receiver);

 private:
  Start Refuse(QString why);
  Start HandOver(QLocalSocket& socket, const QString& name, const QStringList& files);
  void Listen(const QString& name);
  // On the listening thread.
  void Accept();
  void Deliver(const QStringList& files, Taken taken);

  QString dataDir_;
  std::chrono::milliseconds takenLimit_;
  QString refusal_;
  QThread thread_;                  // answers later starts, however busy the window is
  QLocalServer* server_ = nullptr;  // lives on thread_
  std::function<void(const QStringList&, Taken)> receiver_;
  QList<std::pair<QStringList, Taken>> pending_;
};
