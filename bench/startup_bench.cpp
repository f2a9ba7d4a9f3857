// Start-up time of the program to a shown window, offscreen: from the
// process's start (as the kernel records it) and from main().

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <unistd.h>

#include "app/MainWindow.h"
#include "app/CutDialog.h"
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

}  // namespace

int main(int argc, char** argv) {
  QElapsedTimer fromMain;
  fromMain.start();
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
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
