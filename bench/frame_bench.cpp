// Times FrameReader as the cut window uses it: the first picture of a file
// (its opening), then a picture at each second stepping forward 1 s, then
// jumps of 10 s back and forth, each from the request to the answer.
// Prints the median and the longest of each, in ms, and of the steps and
// jumps together (a moving slider) against the goal: median within 150 ms.
//
//   frame_bench [FILE]   (without FILE: a 60 s 1080p H.264 clip with a key
//                         frame every 2 s, made with ffmpeg in the temporary
//                         folder on first use)

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "bench/BenchFigures.h"
#include "probe/FrameReader.h"

namespace {

QString MadeClip() {
  const QString path = QDir::tempPath() + QStringLiteral("/quillvane-frame-bench-1080p-60s-g50.mkv");
  if (QFileInfo::exists(path)) return path;
  const QString part = path + QStringLiteral(".part.mkv");
  QProcess ffmpeg;
  ffmpeg.start(QStringLiteral("ffmpeg"),
               {QStringLiteral("-y"), QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-f"),
                QStringLiteral("lavfi"), QStringLiteral("-i"),
                QStringLiteral("testsrc2=size=1920x1080:rate=25:duration=60"), QStringLiteral("-c:v"),
                QStringLiteral("libx264"), QStringLiteral("-preset"), QStringLiteral("veryfast"), QStringLiteral("-g"),
                QStringLiteral("50"), QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p"), part});
  if (!ffmpeg.waitForFinished(-1) || ffmpeg.exitCode() != 0 || !QFile::rename(part, path)) return QString();
  return path;
}

struct Timer {
  FrameReader Reader;
  int Ticket = 0;
  QString Path;

  double Millis(double seconds) {
    QEventLoop loop;
    QString problem;
    const int ticket = ++Ticket;
    auto connection = QObject::connect(&Reader, &FrameReader::FrameRead, &loop, [&](int t, const VideoFrame& frame) {
      if (t != ticket) return;
      problem = frame.Problem;
      loop.quit();
    });
    QElapsedTimer clock;
    clock.start();
    Reader.Request(ticket, Path, seconds, QSize(640, 360), 1);
    loop.exec();
    const double ms = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    QObject::disconnect(connection);
    if (!problem.isEmpty()) std::fprintf(stderr, "at %.1f s: %s\n", seconds, qPrintable(problem));
    return ms;
  }
};

void Print(const char* what, std::vector<double> ms) {
  std::sort(ms.begin(), ms.end());
  std::printf("%-22s %3zu frames  median %7.1f ms  longest %7.1f ms\n", what, ms.size(), ms[ms.size() / 2], ms.back());
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QString path = argc > 1 ? QString::fromLocal8Bit(argv[1]) : MadeClip();
  if (path.isEmpty()) {
    std::fprintf(stderr, "could not make the clip\n");
    return 1;
  }
  Timer timer;
  timer.Path = path;
  std::printf("%s\n", qPrintable(path));
  Print("first open (0 s)", {timer.Millis(0)});
  std::vector<double> steps;
  for (int s = 1; s < 60; ++s) steps.push_back(timer.Millis(s));
  Print("1 s steps forward", steps);
  // Each at a time of its own, so no picture comes from the cache.
  std::vector<double> jumps;
  double fraction = 0.1;
  for (int round = 0; round < 2; ++round) {
    for (int s = 55; s > 0; s -= 10) jumps.push_back(timer.Millis(s + (fraction += 0.03)));
    for (int s = 15; s < 60; s += 10) jumps.push_back(timer.Millis(s + (fraction += 0.03)));
  }
  Print("10 s jumps back, forth", jumps);
  std::vector<double> moving = steps;
  moving.insert(moving.end(), jumps.begin(), jumps.end());
  const double median = Median(moving);
  std::printf("moving slider (steps and jumps): %zu frames, median %.1f ms, longest %.1f ms "
              "(goal: median within 150 ms: %s)\n",
              moving.size(), median, *std::max_element(moving.begin(), moving.end()), Verdict(median <= 150));
  return 0;
}
