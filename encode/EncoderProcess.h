#pragma once
// Runs the encoder as a child process and reports its progress and its end.

#include <QByteArray>
#include <QObject>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTimer>

#include "encode/EncoderProgress.h"

class EncoderProcess : public QObject {
  Q_OBJECT
 public:
  explicit EncoderProcess(QObject* parent = nullptr);
  ~EncoderProcess() override;

  // Starts the program; false with *error filled when it cannot be started.
  bool Start(const QString& program, const QStringList& arguments, const QString& workingDir, QString* error);
  bool IsRunning() const;
  // Ends the running encoder; its end is reported by Terminated as any other.
  void Stop();
  // Ends the running encoder now and waits for it; Terminated is not sent.
  void Kill();

 signals:
  void Progress(const EncoderProgress& progress);
  // The process ended; crashed is true when it did not exit normally.
  void Terminated(int exitCode, bool crashed);

 private:
  void ReadProgress();
  void Finished(int exitCode, QProcess::ExitStatus status);

  QProcess process_;
  QByteArray pending_;  // output after the last complete line
  QTimer killTimer_;    // a stopped encoder that does not end is killed
};
