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

StandInFolder::StandInFolder(const StandInEncoder& encoder) : appDir_(dir_.path() + QStringLiteral("/app/")) {
  const QString lib = LibDir();
  // The order matters: mkpath also makes the parent app folder, the copies need lib, and the chain
  // stops at the first failure.
  ok_ = dir_.isValid() && QDir().mkpath(lib) && QFile::copy(encoder.Output, lib + QStringLiteral("output.mkv")) &&
        QFile::copy(QStringLiteral(QV_STAND_IN_ENCODER), EncoderPath()) &&
        QFile::setPermissions(EncoderPath(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  QString conf;
  // 0.1 is written as "sleep 0.100"; without a sleep or noted times there is no file at all.
  if (encoder.SleepSeconds > 0) conf += QStringLiteral("sleep %1\n").arg(encoder.SleepSeconds, 0, 'f', 3);
  if (encoder.NoteTimes) conf += QStringLiteral("times\n");
  if (!conf.isEmpty()) {
    QFile file(lib + QStringLiteral("stand-in.conf"));
    ok_ = ok_ && file.open(QIODevice::WriteOnly) && file.write(conf.toUtf8()) == conf.toUtf8().size();
  }
}

BenchWindow::BenchWindow(const StandInEncoder& encoder) : folder_(encoder) {}

// Defined here because unique_ptr needs the complete MainWindow to delete it; form_ goes before
// the ui_ and folder_ it uses.
BenchWindow::~BenchWindow() = default;

BatchRunner& BenchWindow::Runner() { return form_->Runner(); }

bool BenchWindow::Start(const QStringList& files) {
  QElapsedTimer clock;
  clock.start();
  if (!folder_.Ok()) return false;
  form_ = std::make_unique<MainWindow>(AppDir(), &ui_);
  if (!form_->FormCreate(QStringList{AppDir() + QStringLiteral("quillvane")} + files)) return false;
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
    // Looks every 10 ms, so the return can lag the batch's end by about that much; on time-out the
    // batch is left running.
    if (!Runner().IsBusy() || clock.elapsed() > timeoutMs) loop.quit();
  });
  poll.start(10);
  if (Runner().IsBusy()) loop.exec();
  return !Runner().IsBusy();
}

StallMeter::StallMeter(int intervalMs) {
  ticker_.setTimerType(Qt::PreciseTimer);
  ticker_.setInterval(intervalMs);
  QObject::connect(&ticker_, &QTimer::timeout, [this] { longest_ = std::max(longest_, sinceTick_.restart()); });
}

void StallMeter::Start() {
  longest_ = 0;
  sinceTick_.start();
  ticker_.start();
}

void StallMeter::Stop() {
  // Counts the gap still open, which no tick has recorded yet.
  longest_ = std::max(longest_, sinceTick_.elapsed());
  ticker_.stop();
}

QStringList LinkCopies(const QString& source, const QString& folder, const QString& stem, int count) {
  const QString extension = QFileInfo(source).suffix();
  const QByteArray from = QFile::encodeName(source);
  QStringList links;
  for (int i = 1; i <= count; ++i) {
    // Stem "clip-" and i = 7 give "clip-0007" plus the extension.
    const QString link = QStringLiteral("%1/%2%3.%4").arg(folder, stem).arg(i, 4, 10, QLatin1Char('0')).arg(extension);
    if (::link(from.constData(), QFile::encodeName(link).constData()) != 0) return QStringList();
    links << link;
  }
  return links;
}

std::unique_ptr<QTemporaryDir> FolderBeside(const QString& path) {
  return std::make_unique<QTemporaryDir>(QFileInfo(path).absolutePath() + QStringLiteral("/run-XXXXXX"));
}
