/*
 * Sets up a program folder in a temporary place, starts the main window on it and waits for its
 * work. The ini file and the fake encoder go in before Start. Start creates both windows, so Form,
 * Cut and the two waits may be used only after it. The file readers show what is on disk, not what
 * the window holds.
 */
#include "tests/common/TestApp.h"

#include <QDir>
#include <QFile>

#include <QTest>

#include "encode/BatchRunner.h"
#include "i18n/NamedTexts.h"

TestApp::TestApp() {
  appDir_ = dir_.path() + QStringLiteral("/quill vane app/");
  QDir().mkpath(appDir_);
}

// A window's language stays in force after it goes; the next test's window
// starts from English, as a new program would.
TestApp::~TestApp() { UseNamedTexts({}); }

QString TestApp::Dir() const { return appDir_; }

void TestApp::WriteIni(const QStringList& lines) {
  QFile file(appDir_ + QStringLiteral("qv.ini"));
  if (file.open(QIODevice::WriteOnly)) file.write((lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
}

void TestApp::InstallFakeEncoder(int exitCode, int sleepMs) { WriteFakeEncoder(EncoderDir(), exitCode, sleepMs); }

void TestApp::InstallFakeEncoder(const FakeEncoderOptions& options) { WriteFakeEncoder(EncoderDir(), options); }

bool TestApp::Start(const QStringList& commandLine) {
  form_ = std::make_unique<MainWindow>(appDir_, &Ui);
  // The list begins with the program's own path, as a command line does; the test's arguments
  // follow it.
  QStringList arguments{appDir_ + QStringLiteral("quillvane")};
  arguments << commandLine;
  const bool ok = form_->FormCreate(arguments);
  // The cut window is made even when FormCreate returned false, so Cut() has a window to refer to
  // after either result.
  cut_ = new CutDialog(form_.get());
  form_->SetCutWindow(cut_);
  return ok;
}

QString TestApp::ReadIni() const {
  QFile file(appDir_ + QStringLiteral("qv.ini"));
  // A missing file and an empty one both read as an empty text, here and in ReadLogFile.
  return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QString TestApp::ReadLogFile() const {
  QFile file(appDir_ + QStringLiteral("log.txt"));
  return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

bool TestApp::WaitForBatch(int timeoutMs) {
  // qWaitFor keeps handling events, so the window's work goes on meanwhile. A runner that has not
  // started yet counts as idle: begin the batch first, or this returns true at once.
  return QTest::qWaitFor([this] { return !form_->Runner().IsBusy(); }, timeoutMs);
}

bool TestApp::WaitForAnalysis(int timeoutMs) {
  // Likewise true at once when no analysis is pending.
  return QTest::qWaitFor([this] { return !form_->AnalysisPending(); }, timeoutMs);
}
