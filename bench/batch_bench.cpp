// Measures the batch runner over five short clips with a stand-in encoder:
// the gap between one encoder's end and the next one's start, and the
// longest time the window's event loop was blocked during the batch.

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>

#include "app/qvmainf.h"
#include "queue/CutForm.h"
#include "tests/common/TestMedia.h"
#include "tests/common/TestUi.h"

namespace {

// An encoder that writes the time it starts and ends (seconds since the
// epoch) to times.txt beside itself and sleeps 300 ms in between.
void WriteTimingEncoder(const QString& libDir) {
  QDir().mkpath(libDir);
  QFile file(libDir + QStringLiteral("HandBrakeCLI"));
  file.open(QIODevice::WriteOnly);
  file.write(
      "#!/bin/sh\n"
      "here=$(dirname \"$0\")\n"
      "echo start $(date +%s.%N) >> \"$here/times.txt\"\n"
      "sleep 0.3\n"
      "echo end $(date +%s.%N) >> \"$here/times.txt\"\n");
  file.close();
  file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QTemporaryDir root;
  const QString appDir = root.path() + QStringLiteral("/app/");
  WriteTimingEncoder(appDir + QStringLiteral("lib/"));

  TestUi ui;
  TForm1 form(appDir, &ui);
  QStringList files;
  for (int i = 0; i < 5; ++i) {
    const QString clip = root.path() + QStringLiteral("/clip%1.mkv").arg(i);
    if (!MakeClip(clip, 2, 160, 90)) {
      std::fprintf(stderr, "ffmpeg could not make %s\n", qPrintable(clip));
      return 1;
    }
    files << clip;
  }
  form.FormCreate(QStringList{appDir + QStringLiteral("quillvane")} + files);
  TCutWindow cut(&form, &form);
  form.SetCutWindow(&cut);

  // The event loop's longest pause: a 5 ms timer notes the largest gap
  // between its ticks while the batch runs.
  QElapsedTimer sinceTick;
  qint64 longestStall = 0;
  QTimer ticker;
  ticker.setInterval(5);
  QObject::connect(&ticker, &QTimer::timeout, [&] {
    longestStall = std::max(longestStall, sinceTick.restart());
  });
  sinceTick.start();
  ticker.start();
  form.ConvertCommandLineFiles();
  ticker.stop();

  QFile times(appDir + QStringLiteral("lib/times.txt"));
  times.open(QIODevice::ReadOnly);
  double lastEnd = -1, longestGap = 0;
  int runs = 0;
  for (const QByteArray& line : times.readAll().split('\n')) {
    const QList<QByteArray> parts = line.split(' ');
    if (parts.size() != 2) continue;
    const double t = parts.at(1).toDouble();
    if (parts.at(0) == "start") {
      ++runs;
      if (lastEnd >= 0) longestGap = std::max(longestGap, t - lastEnd);
    } else {
      lastEnd = t;
    }
  }
  std::printf("runs: %d\n", runs);
  std::printf("batch gap (longest, encoder end to next start): %.1f ms\n", longestGap * 1000.0);
  std::printf("longest event-loop stall during the batch: %lld ms\n", static_cast<long long>(longestStall));
  return runs == 5 ? 0 : 1;
}
