#pragma once
// A started program in a temporary application folder: the main window and
// the cut window, created and started as the entry does, with TestUi.

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

#include "app/MainWindow.h"
#include "app/CutDialog.h"
#include "tests/common/FakeEncoder.h"
#include "tests/common/TestUi.h"

class TestApp {
 public:
  // Creates the folder; the caller may put files in it before Start().
  TestApp();
  ~TestApp();

  // The application folder, ending with "/" (its path contains a blank).
  QString Dir() const;
  // Writes qv.ini with the given lines (CR LF) before start-up.
  void WriteIni(const QStringList& lines);
  // Installs a fake encoder as lib/HandBrakeCLI (see FakeEncoder.h).
  void InstallFakeEncoder(int exitCode = 0, int sleepMs = 100);
  void InstallFakeEncoder(const FakeEncoderOptions& options);
  // The folder of the fake encoder, ending with "/".
  QString EncoderDir() const { return Dir() + QStringLiteral("lib/"); }
  // Runs the start-up sequence; returns its result.
  bool Start(const QStringList& commandLine = QStringList());

  MainWindow& Form() { return *form_; }
  // Waits until the batch runner is idle again; false on time-out.
  bool WaitForBatch(int timeoutMs = 60000);
  // Waits until the window's analysis of a clicked line is in; false on time-out.
  bool WaitForAnalysis(int timeoutMs = 30000);
  CutDialog& Cut() { return *cut_; }
  TestUi Ui;

  QString ReadIni() const;
  QString ReadLogFile() const;

 private:
  QTemporaryDir dir_;
  QString appDir_;
  std::unique_ptr<MainWindow> form_;
  CutDialog* cut_ = nullptr;
};
