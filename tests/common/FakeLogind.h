#pragma once
// A stand-in for logind's sleep inhibitor on a test's bus. Each lock it hands
// out is the write end of a pipe whose read end it keeps, so it sees who
// holds a lock and when every holder has closed it.

#include <QDBusConnection>
#include <QDBusUnixFileDescriptor>
#include <QList>
#include <QObject>
#include <QStringList>

class FakeLogind : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.login1.Manager")

 public:
  ~FakeLogind() override;
  // Serves under logind's name and path on bus; false when it cannot.
  bool Serve(QDBusConnection& bus);

  QStringList Asked;  // "what|who|why|mode" of each lock asked for
  // Every holder of lock n has closed it.
  bool Released(int n) const;
  // Process pid holds lock n open.
  bool HeldBy(int n, qint64 pid) const;

 public slots:
  QDBusUnixFileDescriptor Inhibit(const QString& what, const QString& who, const QString& why, const QString& mode);

 private:
  QList<int> readEnds_;
};
