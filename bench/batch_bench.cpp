// Measures a batch of large and small sources through the window, with a
// stand-in encoder that sleeps 100 ms: the longest time the window's event
// loop was blocked, the gap between one encoder's end and the next one's
// start, and the time from the batch's start to its first encoder start,
// against the same for a batch of one small clip.
//
//   batch_bench OUTPUT LARGE CLIP...
//
// OUTPUT is what the stand-in encoder leaves as each job's output (a file at
// least as long as any source); the batch is the first clip, ten hard links
// of LARGE, then the other clips. It starts with a small clip so that both
// batches' first encoder waits for the same probe. The links are made in a
// folder beside LARGE and removed after.

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "bench/BenchFigures.h"
#include "bench/BenchWindow.h"
#include "encode/BatchRunner.h"

namespace {

constexpr int kRounds = 5;
constexpr int kLargeCopies = 10;
constexpr int kTimeoutMs = 600000;

struct BatchFigures {
  bool ok = false;
  int runs = 0;
  double firstStartMs = -1;
  qint64 longestStallMs = 0;
  std::vector<double> gapsMs;  // before the second run, the third, ...
};

// For each run after the first, the time from the previous encoder's end to
// its start, as the stand-in encoder noted them; *runs counts the starts.
std::vector<double> GapsMs(const QString& timesPath, int* runs) {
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

BatchFigures MeasureBatch(const StandInEncoder& encoder, const QStringList& files) {
  BatchFigures figures;
  BenchWindow window(encoder);
  if (!window.Start(files)) return figures;
  QElapsedTimer clock;
  bool started = false;
  QObject::connect(&window.Runner(), &BatchRunner::EncoderStarted, [&] {
    if (started) return;
    started = true;
    figures.firstStartMs = clock.nsecsElapsed() / 1e6;
  });
  StallMeter stalls;
  stalls.Start();
  clock.start();
  figures.ok = window.RunBatch(kTimeoutMs);
  stalls.Stop();
  figures.longestStallMs = stalls.LongestMs();
  figures.gapsMs = GapsMs(window.LibDir() + QStringLiteral("times.txt"), &figures.runs);
  figures.ok = figures.ok && figures.runs == files.size();
  return figures;
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const QStringList args = QApplication::arguments();
  if (args.size() < 4) {
    std::fprintf(stderr, "usage: batch_bench OUTPUT LARGE CLIP...\n");
    return 2;
  }
  const StandInEncoder encoder{args.at(1), 0.1, true};
  const QString large = args.at(2);
  const QStringList clips = args.mid(3);

  const auto folder = FolderBeside(large);
  QStringList batch = LinkCopies(clips.first(), folder->path(), QStringLiteral("clip0-"), 1);
  const QStringList one = batch;
  batch << LinkCopies(large, folder->path(), QStringLiteral("large-"), kLargeCopies);
  for (int i = 1; i < clips.size(); ++i)
    batch << LinkCopies(clips.at(i), folder->path(), QStringLiteral("clip%1-").arg(i), 1);
  if (batch.size() != 1 + kLargeCopies + clips.size() - 1) {
    std::fprintf(stderr, "could not link the sources into %s\n", qPrintable(folder->path()));
    return 1;
  }

  // A first batch warms the process (fonts, the media library, the disk
  // cache); then the two kinds of batches alternate.
  MeasureBatch(encoder, one);
  std::vector<double> firstOne, firstBatch;
  std::vector<qint64> stalls;
  double longestGapToClip = 0, longestGapToLarge = 0;
  for (int round = 0; round < kRounds; ++round) {
    const BatchFigures single = MeasureBatch(encoder, one);
    const BatchFigures whole = MeasureBatch(encoder, batch);
    if (!single.ok || !whole.ok) {
      std::fprintf(stderr, "a batch did not run every file: %d of 1, %d of %lld\n", single.runs, whole.runs,
                   static_cast<long long>(batch.size()));
      return 1;
    }
    firstOne.push_back(single.firstStartMs);
    firstBatch.push_back(whole.firstStartMs);
    stalls.push_back(whole.longestStallMs);
    for (size_t i = 0; i < whole.gapsMs.size(); ++i) {
      const bool toLarge = i < kLargeCopies;  // the second to the eleventh run are the large files
      double& longest = toLarge ? longestGapToLarge : longestGapToClip;
      longest = std::max(longest, whole.gapsMs[i]);
    }
  }

  const double ratio = Median(firstBatch) / Median(firstOne);
  std::printf("batch of %lld files (%d of %.0f MB, %lld small clips), stand-in encoder of 100 ms, %d batches:\n",
              static_cast<long long>(batch.size()), kLargeCopies, QFileInfo(large).size() / 1e6,
              static_cast<long long>(clips.size()), kRounds);
  const qint64 longestStall = *std::max_element(stalls.begin(), stalls.end());
  QStringList each;
  for (qint64 stall : stalls) each << QString::number(stall);
  std::printf("longest event-loop stall during the batch: %lld ms (each batch: %s ms) (goal under 50 ms: %s)\n",
              static_cast<long long>(longestStall), qPrintable(each.join(QStringLiteral(", "))),
              Verdict(longestStall < 50));
  std::printf("batch gap (longest, encoder end to next start): %.1f ms before a small clip (goal under 100 ms: %s), "
              "%.1f ms before a large file (its probe)\n",
              longestGapToClip, Verdict(longestGapToClip < 100), longestGapToLarge);
  std::printf("batch start to first encoder start: %.1f ms for that batch, %.1f ms for one small clip (medians)\n",
              Median(firstBatch), Median(firstOne));
  std::printf("first-start ratio: %.2f (goal at most 1.5: %s)\n", ratio, Verdict(ratio <= 1.5));
  return 0;
}
