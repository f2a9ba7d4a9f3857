/*
 * Builds a temporary application folder with a shell script as its encoder, runs the main window
 * on it and times what happens. The constructor writes the script, which has to exist before
 * Start() brings up the window; Runner() and RunBatch() need the window Start() creates.
 * StallMeter works apart from the window, on the event loop RunBatch() keeps turning.
 */
#include "bench/BenchWindow.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <unistd.h>

#include "app/CutDialog.h"
#include "app/MainWindow.h"
#include "encode/BatchRunner.h"

namespace {

void WriteEncoder(const QString& libDir, const StandInEncoder& encoder) {
  QDir().mkpath(libDir);
  QFile::copy(encoder.Output, libDir + QStringLiteral("output.mkv"));
  // The window asks the encoder for its --help at start-up: not a run.
  QString script = QStringLiteral("#!/bin/sh\n[ \"$1\" = --help ] && exit 0\nhere=$(dirname \"$0\")\n");
  const QString noteTime = QStringLiteral("echo %1 $(date +%s.%N) >> \"$here/times.txt\"\n");
  if (encoder.NoteTimes) script += noteTime.arg(QStringLiteral("start"));
  // Takes the argument after -o as the output path: "-i a -o b" sets out to b. The doubled percent
  // sign is for the shell's printf, which prints one.
  script += QStringLiteral(
      "out=\n"
      "prev=\n"
      "for a in \"$@\"; do\n"
      "  if [ \"$prev\" = \"-o\" ]; then out=$a; fi\n"
      "  prev=$a\n"
      "done\n"
      "printf 'Encoding: task 1 of 1, 50.00 %% (10.00 fps, avg 10.00 fps, ETA 00h00m01s)\\r'\n");
  if (encoder.SleepSeconds > 0) script += QStringLiteral("sleep %1\n").arg(encoder.SleepSeconds, 0, 'f', 3);
  script += QStringLiteral("cp \"$here/output.mkv\" \"$out\"\n");
  // Noted after the copy, so the time spent copying counts as part of the run and not as a gap
  // between runs.
  if (encoder.NoteTimes) script += noteTime.arg(QStringLiteral("end"));
  QFile file(libDir + QStringLiteral("HandBrakeCLI"));
  file.open(QIODevice::WriteOnly | QIODevice::Truncate);
  file.write(script.toUtf8());
  file.close();
  file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

}  // namespace

// dir_ is declared before appDir_, so its path exists here. The closing slash matters, as LibDir()
// and Start() append names directly.
BenchWindow::BenchWindow(const StandInEncoder& encoder) : appDir_(dir_.path() + QStringLiteral("/app/")) {
  WriteEncoder(LibDir(), encoder);
}

// Defined here because the header only forward-declares MainWindow, and unique_ptr needs the full
// type to delete it.
BenchWindow::~BenchWindow() = default;

BatchRunner& BenchWindow::Runner() { return form_->Runner(); }

bool BenchWindow::Start(const QStringList& files) {
  QElapsedTimer clock;
  clock.start();
  form_ = std::make_unique<MainWindow>(appDir_, &ui_);
  // The first entry stands where a command line has the program's own path; the files follow it.
  if (!form_->FormCreate(QStringList{appDir_ + QStringLiteral("quillvane")} + files)) return false;
  cut_ = new CutDialog(form_.get());
  form_->SetCutWindow(cut_);
  form_->show();
  while (!form_->isVisible()) QApplication::processEvents();
  QApplication::processEvents();
  startUpMs_ = clock.elapsed();
  return true;
}

bool BenchWindow::RunBatch(int timeoutMs) {
  QElapsedTimer clock;
  clock.start();
  form_->ConvertAll();
  QEventLoop loop;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
    if (!Runner().IsBusy() || clock.elapsed() > timeoutMs) loop.quit();
  });
  poll.start(10);
  // The batch may already be over when ConvertAll() returns. Otherwise the 10 ms poll ends the
  // loop, so both the end and a time-out are noticed slightly late.
  if (Runner().IsBusy()) loop.exec();
  return !Runner().IsBusy();
}

StallMeter::StallMeter(int intervalMs) {
  ticker_.setTimerType(Qt::PreciseTimer);
  ticker_.setInterval(intervalMs);
  // restart() returns the time since the last tick and begins the next gap. An idle loop therefore
  // reads about one interval, not zero.
  QObject::connect(&ticker_, &QTimer::timeout, [this] { longest_ = std::max(longest_, sinceTick_.restart()); });
}

void StallMeter::Start() {
  longest_ = 0;
  sinceTick_.start();
  ticker_.start();
}

void StallMeter::Stop() {
  // Counts the gap still open, or a block just before the stop would be missed.
  longest_ = std::max(longest_, sinceTick_.elapsed());
  ticker_.stop();
}

QStringList LinkCopies(const QString& source, const QString& folder, const QString& stem, int count) {
  const QString extension = QFileInfo(source).suffix();
  const QByteArray from = QFile::encodeName(source);
  QStringList links;
  for (int i = 1; i <= count; ++i) {
    // The number is padded to four digits: stem "clip-", i = 7 and an mkv source give
    // clip-0007.mkv.
    const QString link = QStringLiteral("%1/%2%3.%4").arg(folder, stem).arg(i, 4, 10, QLatin1Char('0')).arg(extension);
    if (::link(from.constData(), QFile::encodeName(link).constData()) != 0) return QStringList();
    links << link;
  }
  return links;
}

std::unique_ptr<QTemporaryDir> FolderBeside(const QString& path) {
  return std::make_unique<QTemporaryDir>(QFileInfo(path).absolutePath() + QStringLiteral("/run-XXXXXX"));
}
