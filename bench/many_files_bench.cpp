// Measures a batch of thousands of files through the window, with a stand-in
// encoder that exits at once: the program's time per file at the batch's
// start and at its end (from an encoder's end to the next one's start, as
// the window sees them), the window thread's CPU time per file, and the
// process's peak memory; then the same batch through PROGRAM --headless with
// the same stand-in, against which the window's time is compared.
//
//   many_files_bench PROGRAM OUTPUT CLIP [COUNT]
//
// OUTPUT is what the stand-in encoder leaves as each job's output; each
// batch is COUNT (default 2000) hard links of CLIP, made in a folder beside
// CLIP and removed after.

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <sys/resource.h>
#include <vector>

#include "bench/BenchFigures.h"
#include "bench/BenchWindow.h"
#include "encode/BatchRunner.h"

namespace {

constexpr int kSpan = 100;  // files compared at each end of the batch
constexpr int kTimeoutMs = 3600000;

// Median of after[i + 1] - before[i] over i in [first, first + kSpan): the
// median, so that a few slow writes to the disk do not decide the figure.
double MedianGapMs(const std::vector<qint64>& before, const std::vector<qint64>& after, size_t first) {
  std::vector<double> gaps;
  for (size_t i = first; i < first + kSpan; ++i) gaps.push_back(static_cast<double>(after.at(i + 1) - before.at(i)) / 1e6);
  return Median(gaps);
}

// CPU time this thread has used, in nanoseconds: unlike the wall time it
// does not count waits for the disk.
qint64 ThreadCpuNs() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<qint64>(now.tv_sec) * 1000000000 + now.tv_nsec;
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QStringList args = QApplication::arguments();
  if (args.size() < 4) {
    std::fprintf(stderr, "usage: many_files_bench PROGRAM OUTPUT CLIP [COUNT]\n");
    return 2;
  }
  const QString program = args.at(1);
  args.removeAt(1);
  const int count = args.size() > 3 ? args.at(3).toInt() : 2000;
  if (count < 2 * kSpan + 1) {
    std::fprintf(stderr, "COUNT must be at least %d\n", 2 * kSpan + 1);
    return 2;
  }
  const auto folder = FolderBeside(args.at(2));
  const QStringList files = LinkCopies(args.at(2), folder->path(), QStringLiteral("clip-"), count);
  if (files.size() != count) {
    std::fprintf(stderr, "could not link the sources into %s\n", qPrintable(folder->path()));
    return 1;
  }

  BenchWindow window(StandInEncoder{args.at(1), 0, false});
  if (!window.Start(files)) return 1;
  QElapsedTimer clock;
  std::vector<qint64> starts, ends, startCpu;
  starts.reserve(count);
  ends.reserve(count);
  startCpu.reserve(count);
  QObject::connect(&window.Runner(), &BatchRunner::EncoderStarted, [&] {
    starts.push_back(clock.nsecsElapsed());
    startCpu.push_back(ThreadCpuNs());
  });
  QObject::connect(&window.Runner(), &BatchRunner::EncoderEnded, [&] { ends.push_back(clock.nsecsElapsed()); });
  StallMeter stalls;
  stalls.Start();
  clock.start();
  const bool finished = window.RunBatch(kTimeoutMs);
  stalls.Stop();
  const double seconds = clock.nsecsElapsed() / 1e9;
  if (!finished || starts.size() != static_cast<size_t>(count) || ends.size() != starts.size()) {
    std::fprintf(stderr, "the batch ran %zu of %d files\n", starts.size(), count);
    return 1;
  }

  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const double peakMb = usage.ru_maxrss * 1024.0 / 1e6;  // ru_maxrss is in KiB
  const double firstGap = MedianGapMs(ends, starts, 0);
  const double lastGap = MedianGapMs(ends, starts, count - kSpan - 1);
  const double firstEach = MedianGapMs(starts, starts, 0);
  const double lastEach = MedianGapMs(starts, starts, count - kSpan - 1);
  const double firstCpu = MedianGapMs(startCpu, startCpu, 0);
  const double lastCpu = MedianGapMs(startCpu, startCpu, count - kSpan - 1);
  const double ratio = lastGap / firstGap;
  std::printf("batch of %d files, stand-in encoder that exits at once: %.1f s\n", count, seconds);
  std::printf("start-up with the files on the command line: %lld ms\n", static_cast<long long>(window.StartUpMs()));
  std::printf("per-file overhead (encoder end to next start, median): %.2f ms over the first %d files, "
              "%.2f ms over the last %d\n",
              firstGap, kSpan, lastGap, kSpan);
  std::printf("per file, encoder start to next start: %.2f ms first, %.2f ms last\n", firstEach, lastEach);
  std::printf("window thread's CPU time per file: %.2f ms first, %.2f ms last\n", firstCpu, lastCpu);
  std::printf("per-file overhead ratio, last / first: %.2f (goal at most 1.2: %s)\n", ratio, Verdict(ratio <= 1.2));
  std::printf("longest event-loop stall during the batch: %lld ms\n", static_cast<long long>(stalls.LongestMs()));
  std::printf("peak resident memory: %.1f MB (%ld kB) (goal under 120 MB: %s)\n", peakMb, usage.ru_maxrss,
              Verdict(peakMb < 120));
  const double cpuEach = std::max(firstCpu, lastCpu);
  std::printf("window thread's CPU time per file, the larger: %.2f ms (goal under 5 ms: %s)\n", cpuEach,
              Verdict(cpuEach < 5));

  // The same batch without the window, from the same folder and stand-in,
  // over links of its own.
  const auto headlessFolder = FolderBeside(args.at(2));
  const QStringList headlessFiles = LinkCopies(args.at(2), headlessFolder->path(), QStringLiteral("clip-"), count);
  const QString copy = window.AppDir() + QStringLiteral("quillvane");
  if (headlessFiles.size() != count || !QFile::copy(program, copy) ||
      !QFile::setPermissions(copy, QFile::ReadOwner | QFile::ExeOwner)) {
    std::fprintf(stderr, "could not set up the headless run\n");
    return 1;
  }
  QProcess headless;
  headless.setStandardOutputFile(QProcess::nullDevice());
  headless.setStandardErrorFile(QProcess::nullDevice());
  QElapsedTimer headlessClock;
  headlessClock.start();
  headless.start(copy, QStringList{QStringLiteral("--headless")} + headlessFiles);
  if (!headless.waitForFinished(kTimeoutMs) || headless.exitCode() != 0) {
    std::fprintf(stderr, "the headless run failed (exit %d)\n", headless.exitCode());
    return 1;
  }
  const double headlessSeconds = headlessClock.nsecsElapsed() / 1e9;
  const double windowRatio = seconds / headlessSeconds;
  std::printf("the same batch headless: %.1f s; window / headless: %.2f (goal at most 1.2: %s)\n", headlessSeconds,
              windowRatio, Verdict(windowRatio <= 1.2));
  return 0;
}
