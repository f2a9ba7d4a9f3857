#pragma once
// The program as a user starts it, for benchmarks: the main window and the
// cut window over a temporary application folder whose lib/ holds a
// stand-in encoder, shown offscreen, with a user interface that never blocks.
// StandInFolder alone serves a headless run of a copy of the program.

#include <QElapsedTimer>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>
#include <memory>

#include "tests/common/TestUi.h"

class MainWindow;
class CutDialog;
class BatchRunner;

// What the stand-in encoder (stand_in_encoder.cpp, a program that starts no
// other) does: it copies Output to the job's output file (a finished file at
// least as long as any source, so the output check passes as after a real
// run), after sleeping, and can note its start and end times (seconds since
// the epoch) in lib/times.txt as "start T"/"end T".
struct StandInEncoder {
  QString Output;
  double SleepSeconds = 0;
  bool NoteTimes = false;
};

// A temporary application folder of its own (mode 0700, so the program
// keeps its state in it) whose lib/ holds the stand-in encoder.
class StandInFolder {
 public:
  explicit StandInFolder(const StandInEncoder& encoder);
  QString AppDir() const { return appDir_; }
  QString LibDir() const { return appDir_ + QStringLiteral("lib/"); }
  QString EncoderPath() const { return LibDir() + QStringLiteral("HandBrakeCLI"); }
  // The start and end times the encoder noted, in order ("start T", "end T").
  QString TimesPath() const { return LibDir() + QStringLiteral("times.txt"); }
  bool Ok() const { return ok_; }

 private:
  QTemporaryDir dir_;
  QString appDir_;
  bool ok_ = false;
};

class BenchWindow {
 public:
  explicit BenchWindow(const StandInEncoder& encoder);
  ~BenchWindow();

  // Runs the start-up sequence with these files on the command line and
  // shows the window; false when start-up failed.
  bool Start(const QStringList& files);
  // How long adding the command line's files and the rest of start-up took.
  qint64 StartUpMs() const { return startUpMs_; }

  MainWindow& Form() { return *form_; }
  BatchRunner& Runner();
  QString AppDir() const { return folder_.AppDir(); }
  QString LibDir() const { return folder_.LibDir(); }
  const StandInFolder& Folder() const { return folder_; }

  // Starts the batch as the Convert button does and runs the event loop
  // until the runner is idle; false on time-out.
  bool RunBatch(int timeoutMs);

 private:
  StandInFolder folder_;
  TestUi ui_;
  std::unique_ptr<MainWindow> form_;
  CutDialog* cut_ = nullptr;
  qint64 startUpMs_ = 0;
};

// The longest gap between the ticks of a precise timer on this thread's
// event loop while it runs: how long the loop could not serve the window.
class StallMeter {
 public:
  explicit StallMeter(int intervalMs = 5);
  void Start();
  void Stop();
  qint64 LongestMs() const { return longest_; }

 private:
  QTimer ticker_;
  QElapsedTimer sinceTick_;
  qint64 longest_ = 0;
};

// count hard links of source in folder, named stem + number + source's
// extension; empty when one could not be made (folder on another file
// system than source).
QStringList LinkCopies(const QString& source, const QString& folder, const QString& stem, int count);

// A folder of the run's own beside path (on its file system, for hard
// links), removed with the object.
std::unique_ptr<QTemporaryDir> FolderBeside(const QString& path);
