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
  // Ends the running encoder, paused or not; its end is reported by
  // Terminated as any other.
  void Stop();
  // Stops the encoder where it is (every process of its group), and lets
  // it go on.
  void Pause();
  void Resume();
  bool IsPaused() const { return paused_; }
  // Ends the running encoder now and waits for it; Terminated is not sent.
  void Kill();
  // The last lines the encoder wrote to its standard error (at most 20).
  const QStringList& LastErrorLines() const { return errorLines_; }

 signals:
  void Progress(const EncoderProgress& progress);
  // The process ended; crashed is true when it did not exit normally.
  void Terminated(int exitCode, bool crashed);

 private:
  void Connect();
  void ReadProgress();
  void ReadErrors();
  void Finished(int exitCode, QProcess::ExitStatus status);

  QProcess process_;
  QByteArray pending_;  // output after the last complete line
  QByteArray pendingErrors_;
  QStringList errorLines_;
  QTimer killTimer_;    // a stopped encoder that does not end is killed
  bool paused_ = false;
};
