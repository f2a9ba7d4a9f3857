// Start-up time of the program, offscreen.
//
//   startup_bench              to a shown window: from the process's start
//                              (as the kernel records it) and from main()
//   startup_bench CLIP COUNT   with COUNT hard links of CLIP on the command
//                              line: from the window's making to its shown,
//                              filled list (BenchWindow::Start, the figure
//                              many_files_bench calls start-up with the
//                              files on the command line), in ms, and
//                              the longest event-loop stall of the 2 s
//                              after opening the list
// The second form is built from an older tree too (bench/run's "list"),
// so both builds are timed by the same code.

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <unistd.h>

#include "app/CutDialog.h"
#include "app/MainWindow.h"
#include "bench/BenchWindow.h"
#include "tests/common/TestUi.h"

namespace {

// Seconds since this process started, from /proc (10 ms resolution).
double SecondsSinceProcessStart() {
  QFile stat(QStringLiteral("/proc/self/stat")), uptime(QStringLiteral("/proc/uptime"));
  if (!stat.open(QIODevice::ReadOnly) || !uptime.open(QIODevice::ReadOnly)) return -1;
  const QByteArray statText = stat.readAll();
  const QList<QByteArray> fields = statText.mid(statText.lastIndexOf(')') + 2).split(' ');
  const double started = fields.value(19).toDouble() / static_cast<double>(sysconf(_SC_CLK_TCK));
  return uptime.readAll().split(' ').value(0).toDouble() - started;
}

int WithFiles(const QString& clip, int count) {
  const auto folder = FolderBeside(clip);
  const QStringList files = LinkCopies(clip, folder->path(), QStringLiteral("clip-"), count);
  if (files.size() != count) {
    std::fprintf(stderr, "could not make %d links of %s beside it\n", count, qPrintable(clip));
    return 1;
  }
  // The encoder is never run: only its folder is needed.
  BenchWindow window(StandInEncoder{clip, 0, false});
  if (!window.Start(files)) {
    std::fprintf(stderr, "start-up failed\n");
    return 1;
  }
  // Then the list opened as its button does, and 2 s of the event loop:
  // the pictures of the lines drawn are asked for and made meanwhile, and
  // must not hold up the window's thread.
  window.Form().FileListBtnClick();
  StallMeter stalls;
  QEventLoop loop;
  QTimer::singleShot(2000, &loop, &QEventLoop::quit);
  stalls.Start();
  loop.exec();
  stalls.Stop();
  std::printf("%lld %lld\n", static_cast<long long>(window.StartUpMs()), static_cast<long long>(stalls.LongestMs()));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  QElapsedTimer fromMain;
  fromMain.start();
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  if (argc == 3) return WithFiles(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]).toInt());
  QTemporaryDir dir;
  TestUi ui;
  MainWindow form(dir.path() + QStringLiteral("/"), &ui);
  form.FormCreate({dir.path() + QStringLiteral("/quillvane")});
  CutDialog cut(&form);
  form.SetCutWindow(&cut);
  form.show();
  while (!form.isVisible()) QApplication::processEvents();
  QApplication::processEvents();
  std::printf("start-up to a shown window: %lld ms from main(), %.0f ms from process start\n",
              static_cast<long long>(fromMain.elapsed()), SecondsSinceProcessStart() * 1000.0);
  return 0;
}
