// Measures a batch of thousands of files three ways, with a stand-in encoder
// that exits at once (a program that starts no other): through the window
// (in this process), through PROGRAM --headless, and through a shell loop
// that runs the encoder once per file with the arguments the program logged
// (the limit). The three run interleaved, window, headless, loop, for
// BENCH_PAIRS rounds (default 5), each over hard links of its own, so that a
// busy machine weighs on each kind alike; the ratios are taken per round and
// given as their median and range.
//
//   many_files_bench PROGRAM LOOP OUTPUT CLIP [COUNT]
//
// LOOP is bench/loop; OUTPUT is what the stand-in encoder leaves as each
// job's output; each batch is COUNT (default 2000) hard links of CLIP, made
// in a folder beside CLIP and removed after.

#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <sys/resource.h>
#include <vector>

#include "bench/BenchChild.h"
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

double Seconds(const timeval& time) { return static_cast<double>(time.tv_sec) + time.tv_usec / 1e6; }

// User and system CPU of this process (every thread) and of the children it
// waited for, in seconds.
void ProcessCpu(double* own, double* children) {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  *own = Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
  getrusage(RUSAGE_CHILDREN, &usage);
  *children = Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
}

// This process's peak resident memory (VmHWM), in kB; ClearPeak starts it
// again from the current size.
long PeakKb() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').value(0).toLong();
  return -1;
}
void ClearPeak() {
  QFile clear(QStringLiteral("/proc/self/clear_refs"));
  if (clear.open(QIODevice::WriteOnly)) clear.write("5");
}

// From the encoder's noted times: the gaps from one run's end to the next
// one's start, in ms, and how many runs started.
std::vector<double> NotedGapsMs(const QString& timesPath, int* runs) {
  QFile times(timesPath);
  times.open(QIODevice::ReadOnly);
  std::vector<double> gaps;
  double lastEnd = -1;
  *runs = 0;
  for (const QByteArray& line : times.readAll().split('\n')) {
    const QList<QByteArray> parts = line.split(' ');
    if (parts.size() != 2) continue;
    const double t = parts.at(1).toDouble();
    if (parts.at(0) == "start") {
      ++*runs;
      if (lastEnd >= 0) gaps.push_back((t - lastEnd) * 1000.0);
    } else {
      lastEnd = t;
    }
  }
  return gaps;
}

struct RunFigures {
  bool ok = false;
  double seconds = 0;
  double ownCpuMsPerFile = 0;      // the program's process, every thread
  double encoderCpuMsPerFile = 0;  // the encoders it started
  double longestGapMs = 0;         // one encoder's end to the next one's start
  double medianGapMs = 0;
  long peakKb = 0;
  // The window only:
  double threadCpuFirst = 0, threadCpuLast = 0, threadCpuMean = 0;  // ms per file
  double overheadFirst = 0, overheadLast = 0;                         // ms, medians
  qint64 longestStallMs = 0;
  qint64 startUpMs = 0;
};

void TakeGaps(const QString& timesPath, int count, RunFigures* figures) {
  int runs = 0;
  const std::vector<double> gaps = NotedGapsMs(timesPath, &runs);
  figures->ok = figures->ok && runs == count && !gaps.empty();
  if (gaps.empty()) return;
  figures->longestGapMs = *std::max_element(gaps.begin(), gaps.end());
  figures->medianGapMs = Median(gaps);
}

struct Setup {
  QString program, loop, output, clip;
  int count = 0;
};

RunFigures RunWindow(const Setup& setup) {
  RunFigures figures;
  const auto folder = FolderBeside(setup.clip);
  const QStringList files = LinkCopies(setup.clip, folder->path(), QStringLiteral("clip-"), setup.count);
  if (files.size() != setup.count) return figures;
  BenchWindow window(StandInEncoder{setup.output, 0, true});
  ClearPeak();
  if (!window.Start(files)) return figures;
  figures.startUpMs = window.StartUpMs();
  QElapsedTimer clock;
  std::vector<qint64> starts, ends, startCpu;
  starts.reserve(setup.count);
  ends.reserve(setup.count);
  startCpu.reserve(setup.count);
  QObject::connect(&window.Runner(), &BatchRunner::EncoderStarted, [&] {
    starts.push_back(clock.nsecsElapsed());
    startCpu.push_back(ThreadCpuNs());
  });
  QObject::connect(&window.Runner(), &BatchRunner::EncoderEnded, [&] { ends.push_back(clock.nsecsElapsed()); });
  double ownBefore = 0, childrenBefore = 0, ownAfter = 0, childrenAfter = 0;
  StallMeter stalls;
  const qint64 cpuBefore = ThreadCpuNs();
  ProcessCpu(&ownBefore, &childrenBefore);
  stalls.Start();
  clock.start();
  const bool finished = window.RunBatch(kTimeoutMs);
  stalls.Stop();
  figures.seconds = clock.nsecsElapsed() / 1e9;
  const qint64 cpuAfter = ThreadCpuNs();
  ProcessCpu(&ownAfter, &childrenAfter);
  figures.peakKb = PeakKb();
  const int count = setup.count;
  figures.ok = finished && starts.size() == static_cast<size_t>(count) && ends.size() == starts.size();
  if (!figures.ok) {
    std::fprintf(stderr, "the window's batch ran %zu of %d files\n", starts.size(), count);
    return figures;
  }
  figures.ownCpuMsPerFile = (ownAfter - ownBefore) * 1000.0 / count;
  figures.encoderCpuMsPerFile = (childrenAfter - childrenBefore) * 1000.0 / count;
  figures.threadCpuFirst = MedianGapMs(startCpu, startCpu, 0);
  figures.threadCpuLast = MedianGapMs(startCpu, startCpu, count - kSpan - 1);
  figures.threadCpuMean = (cpuAfter - cpuBefore) / 1e6 / count;
  figures.overheadFirst = MedianGapMs(ends, starts, 0);
  figures.overheadLast = MedianGapMs(ends, starts, count - kSpan - 1);
  figures.longestStallMs = stalls.LongestMs();
  TakeGaps(window.Folder().TimesPath(), count, &figures);
  return figures;
}

RunFigures FromChild(const ChildUsage& usage, const QString& timesPath, int count, const char* what) {
  RunFigures figures;
  figures.ok = usage.Started && usage.ExitCode == 0;
  if (!figures.ok) {
    std::fprintf(stderr, "the %s run failed (exit %d)\n", what, usage.ExitCode);
    return figures;
  }
  figures.seconds = usage.WallSeconds;
  figures.ownCpuMsPerFile = usage.OwnCpuSeconds * 1000.0 / count;
  figures.encoderCpuMsPerFile = usage.ChildrenCpuSeconds * 1000.0 / count;
  figures.peakKb = usage.PeakRssKb;
  TakeGaps(timesPath, count, &figures);
  return figures;
}

std::vector<std::string> Arguments(const QStringList& words) {
  std::vector<std::string> arguments;
  for (const QString& word : words) arguments.push_back(QFile::encodeName(word).toStdString());
  return arguments;
}

// The headless batch, then the loop with the command line it logged; each
// with a stand-in and links of its own.
bool RunHeadlessAndLoop(const Setup& setup, RunFigures* headless, RunFigures* loop) {
  const StandInFolder folder(StandInEncoder{setup.output, 0, true});
  const auto links = FolderBeside(setup.clip);
  const QStringList files = LinkCopies(setup.clip, links->path(), QStringLiteral("clip-"), setup.count);
  const QString copy = folder.AppDir() + QStringLiteral("quillvane");
  if (!folder.Ok() || files.size() != setup.count || !QFile::copy(setup.program, copy) ||
      !QFile::setPermissions(copy, QFile::ReadOwner | QFile::ExeOwner)) {
    std::fprintf(stderr, "could not set up the headless run\n");
    return false;
  }
  *headless = FromChild(RunChild(Arguments(QStringList{copy, QStringLiteral("--headless")} + files)),
                        folder.TimesPath(), setup.count, "headless");
  if (!headless->ok) return false;

  const StandInFolder loopFolder(StandInEncoder{setup.output, 0, true});
  const auto loopLinks = FolderBeside(setup.clip);
  const QStringList loopFiles = LinkCopies(setup.clip, loopLinks->path(), QStringLiteral("clip-"), setup.count);
  if (!loopFolder.Ok() || loopFiles.size() != setup.count) {
    std::fprintf(stderr, "could not set up the loop\n");
    return false;
  }
  const QStringList words = QStringList{QStringLiteral("bash"), setup.loop,
                                        folder.AppDir() + QStringLiteral("log.txt"), loopFolder.EncoderPath()} +
                            loopFiles;
  *loop = FromChild(RunChild(Arguments(words)), loopFolder.TimesPath(), setup.count, "loop");
  return loop->ok;
}

struct Spread {
  double median, low, high;
};
Spread SpreadOf(const std::vector<double>& values) {
  return {Median(values), *std::min_element(values.begin(), values.end()),
          *std::max_element(values.begin(), values.end())};
}
template <typename Field>
std::vector<double> Each(const std::vector<RunFigures>& runs, Field field) {
  std::vector<double> values;
  for (const RunFigures& run : runs) values.push_back(static_cast<double>(run.*field));
  return values;
}
std::vector<double> Ratios(const std::vector<RunFigures>& top, const std::vector<RunFigures>& bottom) {
  std::vector<double> ratios;
  for (size_t i = 0; i < top.size(); ++i) ratios.push_back(top[i].seconds / bottom[i].seconds);
  return ratios;
}
QString List(const std::vector<double>& values, int decimals) {
  QStringList texts;
  for (double value : values) texts << QString::number(value, 'f', decimals);
  return texts.join(QStringLiteral(", "));
}

void PrintRatio(const char* what, const std::vector<double>& ratios, double goal) {
  const Spread spread = SpreadOf(ratios);
  std::printf("%s: %.2f (range %.2f-%.2f; each round: %s) (goal at most %.1f: %s)\n", what, spread.median, spread.low,
              spread.high, qPrintable(List(ratios, 2)), goal, Verdict(spread.median <= goal));
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QStringList args = QApplication::arguments();
  if (args.size() < 5) {
    std::fprintf(stderr, "usage: many_files_bench PROGRAM LOOP OUTPUT CLIP [COUNT]\n");
    return 2;
  }
  Setup setup{args.at(1), args.at(2), args.at(3), args.at(4), args.size() > 5 ? args.at(5).toInt() : 2000};
  if (setup.count < 2 * kSpan + 1) {
    std::fprintf(stderr, "COUNT must be at least %d\n", 2 * kSpan + 1);
    return 2;
  }
  const int rounds = std::max(1, qEnvironmentVariableIntValue("BENCH_PAIRS") > 0
                                     ? qEnvironmentVariableIntValue("BENCH_PAIRS")
                                     : 5);

  // The floor of the stall figure: the same timer on an event loop with
  // nothing else to do, for as long as a few hundred files take. What the
  // scheduler of a busy machine makes it wait is not the program's.
  StallMeter idle;
  {
    QEventLoop loop;
    QTimer::singleShot(3000, &loop, &QEventLoop::quit);
    idle.Start();
    loop.exec();
    idle.Stop();
  }

  std::vector<RunFigures> windows, headlesses, loops;
  for (int round = 1; round <= rounds; ++round) {
    const RunFigures window = RunWindow(setup);
    if (!window.ok) return 1;
    RunFigures headless, loop;
    if (!RunHeadlessAndLoop(setup, &headless, &loop)) return 1;
    std::printf("round %d of %d: window %.1f s, headless %.1f s, loop %.1f s; load average %s\n", round, rounds,
                window.seconds, headless.seconds, loop.seconds,
                qPrintable(QString::fromLatin1(
                    [] {
                      QFile load(QStringLiteral("/proc/loadavg"));
                      load.open(QIODevice::ReadOnly);
                      return load.readAll().split(' ').mid(0, 3).join(' ');
                    }())));
    std::fflush(stdout);
    windows.push_back(window);
    headlesses.push_back(headless);
    loops.push_back(loop);
  }

  const int count = setup.count;
  std::printf("batch of %d files, stand-in encoder that exits at once, %d rounds of window, headless, loop "
              "(medians of the rounds, ranges min-max):\n",
              count, rounds);
  const auto seconds = [](const std::vector<RunFigures>& runs) { return SpreadOf(Each(runs, &RunFigures::seconds)); };
  const Spread w = seconds(windows), h = seconds(headlesses), l = seconds(loops);
  std::printf("whole batch: window %.1f s (%.1f-%.1f), headless %.1f s (%.1f-%.1f), shell loop %.1f s (%.1f-%.1f)\n",
              w.median, w.low, w.high, h.median, h.low, h.high, l.median, l.low, l.high);
  PrintRatio("window / headless, paired", Ratios(windows, headlesses), 1.2);
  PrintRatio("headless / shell loop, paired", Ratios(headlesses, loops), 1.3);
  PrintRatio("window / shell loop, paired", Ratios(windows, loops), 1.3);

  const Spread startUp = SpreadOf(Each(windows, &RunFigures::startUpMs));
  std::printf("start-up with the files on the command line: %.0f ms (%.0f-%.0f)\n", startUp.median, startUp.low,
              startUp.high);
  const Spread first = SpreadOf(Each(windows, &RunFigures::overheadFirst));
  const Spread last = SpreadOf(Each(windows, &RunFigures::overheadLast));
  std::printf("window: per-file overhead (encoder end to next start, median of %d files): %.2f ms first, "
              "%.2f ms last\n",
              kSpan, first.median, last.median);
  std::vector<double> overheadRatios;
  for (const RunFigures& run : windows) overheadRatios.push_back(run.overheadLast / run.overheadFirst);
  const Spread overhead = SpreadOf(overheadRatios);
  std::printf("window: per-file overhead ratio, last / first: %.2f (range %.2f-%.2f) (goal at most 1.2: %s)\n",
              overhead.median, overhead.low, overhead.high, Verdict(overhead.median <= 1.2));

  const Spread threadFirst = SpreadOf(Each(windows, &RunFigures::threadCpuFirst));
  const Spread threadLast = SpreadOf(Each(windows, &RunFigures::threadCpuLast));
  const Spread threadMean = SpreadOf(Each(windows, &RunFigures::threadCpuMean));
  const double threadEach = std::max(threadFirst.median, threadLast.median);
  std::printf("window thread's CPU per file: %.2f ms first %d, %.2f ms last %d (medians), %.2f ms over the batch "
              "(%.2f-%.2f) (goal under 5 ms: %s)\n",
              threadFirst.median, kSpan, threadLast.median, kSpan, threadMean.median, threadMean.low, threadMean.high,
              Verdict(threadEach < 5));
  const auto cpu = [&](const char* what, const std::vector<RunFigures>& runs) {
    const Spread own = SpreadOf(Each(runs, &RunFigures::ownCpuMsPerFile));
    const Spread encoders = SpreadOf(Each(runs, &RunFigures::encoderCpuMsPerFile));
    std::printf("%s CPU per file, every thread: %.2f ms (%.2f-%.2f); its encoders': %.2f ms (%.2f-%.2f)\n", what,
                own.median, own.low, own.high, encoders.median, encoders.low, encoders.high);
  };
  cpu("window process's", windows);
  cpu("headless process's", headlesses);
  cpu("shell loop's", loops);

  const std::vector<double> stalls = Each(windows, &RunFigures::longestStallMs);
  const double longestStall = *std::max_element(stalls.begin(), stalls.end());
  std::printf("window: longest event-loop stall: %.0f ms (each round: %s ms) (goal under 50 ms: %s); "
              "an idle event loop's, 3 s before the rounds: %lld ms\n",
              longestStall, qPrintable(List(stalls, 0)), Verdict(longestStall < 50),
              static_cast<long long>(idle.LongestMs()));
  const auto gaps = [](const char* what, const std::vector<RunFigures>& runs) {
    const std::vector<double> longest = Each(runs, &RunFigures::longestGapMs);
    std::printf("%s: encoder end to next start, longest %.1f ms (each round: %s), median %.2f ms\n", what,
                *std::max_element(longest.begin(), longest.end()), qPrintable(List(longest, 1)),
                SpreadOf(Each(runs, &RunFigures::medianGapMs)).median);
  };
  gaps("window", windows);
  gaps("headless", headlesses);
  gaps("shell loop", loops);

  const std::vector<double> windowPeaks = Each(windows, &RunFigures::peakKb);
  const std::vector<double> headlessPeaks = Each(headlesses, &RunFigures::peakKb);
  const double windowPeak = *std::max_element(windowPeaks.begin(), windowPeaks.end()) * 1024 / 1e6;
  const double headlessPeak = *std::max_element(headlessPeaks.begin(), headlessPeaks.end()) * 1024 / 1e6;
  std::printf("peak resident memory: window (benchmark process) %.1f MB (goal under 120 MB: %s), headless %.1f MB\n",
              windowPeak, Verdict(windowPeak < 120), headlessPeak);
  return 0;
}
