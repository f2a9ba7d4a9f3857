#pragma once
// One window per user and settings folder, so two windows never write the
// same log.txt and qv.ini. The first start listens on a local socket that
// only its user may reach; a later start hands its files to it and ends.

#include <QLocalServer>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

class SingleInstance : public QObject {
  Q_OBJECT
 public:
  // The socket's name: the user and a digest of the settings folder, which
  // is what two windows must not share. Programs in folders of their own
  // (tests, a second unpacked copy) each get their own window.
  static QString ServerName(const QString& dataDir);

  explicit SingleInstance(QString serverName, QObject* parent = nullptr);

  enum class Start {
    First,       // no window runs: this start listens for later ones
    HandedOver,  // a running window took the files
    NoAnswer,    // a window runs but did not confirm it took them
  };
  // Decides once, at start-up, before the window is made.
  Start Claim(const QStringList& files);

  // Where the files handed over go, those that came before it was set
  // included.
  void SetReceiver(std::function<void(const QStringList&)> receiver);

 private:
  void Accept();
  void Deliver(const QStringList& files);

  QString name_;
  QLocalServer server_;
  std::function<void(const QStringList&)> receiver_;
  QList<QStringList> pending_;
};
