#pragma once
// Runs the encoder as a separate process with a small status window, and
// reports its end.

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <memory>

#include "encode/BatchProgress.h"

class StatusWindow;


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
  // Shows an error of the run in the status window.
  void ShowError(const QString& text);

  // The batch position shown with the next runs; Number 0 outside a batch.
  void SetBatchPosition(const BatchPosition& position);

  StatusWindow* Window() const { return window_.get(); }

 signals:
  // The process ended; crashed is true when it did not exit normally.
  void Terminated(int exitCode, bool crashed);

 private:
  void ReadProgress();
  void Finished(int exitCode, QProcess::ExitStatus status);

  QProcess process_;
  QByteArray pending_;  // output after the last complete line
  QTimer killTimer_;    // a stopped encoder that does not end is killed
  QElapsedTimer runClock_;
  BatchPosition batch_;
  std::unique_ptr<StatusWindow> window_;
};
