#pragma once
// Runs the encoder as a separate process with a small status window, and
// reports its end.

#include <QObject>
#include <QString>
#include <QStringList>

class EncoderProcess : public QObject {
  Q_OBJECT
 public:
  explicit EncoderProcess(QObject* parent = nullptr);
  ~EncoderProcess() override;

  // Starts the program; false with *error filled when it cannot be started.
  bool Start(const QString& program, const QStringList& arguments, const QString& workingDir, QString* error);
  bool IsRunning() const;
  // Shows an error of the run in the status window.
  void ShowError(const QString& text);

 signals:
  // The process ended; crashed is true when it did not exit normally.
  void Terminated(int exitCode, bool crashed);
};
