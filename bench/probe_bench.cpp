// Times N probes of one file through our MediaInfo binding (open, the probe's
// reads, close) against N runs of the mediainfo command on the same file;
// then, for each OUTPUT, the output check's read of its duration (headers
// only) against a full read of the same duration.
//
//   probe_bench FILE [N [OUTPUT...]]

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <cstdio>

#include "platform/Platform.h"
#include "probe/MediaInfoDll.h"
#include "probe/MediaProbe.h"

namespace {

using MediaInfoDll::StreamKind;

// One row of the table below: the parameter is asked for once for each stream number from 0 to
// streams - 1, whether or not the file has that many streams.
struct Read {
  StreamKind kind;
  int streams;
  const char* parameter;
};

// The reads of one probe: stream kind, how many streams, parameter.
const Read kProbeReads[] = {{MediaInfoDll::General, 1, "FileExtension"},
                            {MediaInfoDll::General, 1, "VideoCount"},
                            {MediaInfoDll::General, 1, "AudioCount"},
                            {MediaInfoDll::General, 1, "TextCount"},
                            {MediaInfoDll::Video, 5, "ID"},
                            {MediaInfoDll::Audio, 10, "ID"},
                            {MediaInfoDll::Audio, 10, "Format"},
                            {MediaInfoDll::Audio, 10, "MenuID/String"},
                            {MediaInfoDll::Audio, 10, "Language/String"},
                            {MediaInfoDll::Video, 5, "MenuID/String"},
                            {MediaInfoDll::Text, 20, "Language/String"},
                            {MediaInfoDll::Text, 20, "Format"},
                            {MediaInfoDll::Video, 1, "Duration/String1"},
                            {MediaInfoDll::Video, 1, "BitRate/String"},
                            {MediaInfoDll::General, 1, "OverallBitRate/String"},
                            {MediaInfoDll::Video, 1, "FrameRate"},
                            {MediaInfoDll::Video, 1, "Standard"},
                            {MediaInfoDll::Video, 1, "Width"},
                            {MediaInfoDll::Video, 1, "Height"}};

// Returns the nanoseconds for all runs together, so callers divide by runs. Each run opens the
// file afresh and makes 102 reads: 101 from the table (an Audio row alone makes 10) and one more
// for the width. The caller gets the width of the last run through the pointer, which must not be
// null.
qint64 TimeBinding(const QString& file, int runs, QString* width) {
  QElapsedTimer timer;
  timer.start();
  for (int run = 0; run < runs; ++run) {
    MediaInfoDll::Handle media = MediaInfoDll::New();
    MediaInfoDll::Open(media, file);
    for (const Read& read : kProbeReads)
      for (int n = 0; n < read.streams; ++n)
        MediaInfoDll::Get(media, read.kind, n, QString::fromLatin1(read.parameter));
    *width = MediaInfoDll::Get(media, MediaInfoDll::Video, 0, QStringLiteral("Width"));
    // The handle is made, closed and deleted inside the loop, so that cost is part of each run's
    // time.
    MediaInfoDll::Close(media);
    MediaInfoDll::Delete(media);
  }
  return timer.nsecsElapsed();
}

// Also a total over all runs, process start included, or -1 as soon as one run fails; an elapsed
// time is never negative, so the two can't be confused.
qint64 TimeCommand(const QString& file, int runs) {
  QElapsedTimer timer;
  timer.start();
  for (int run = 0; run < runs; ++run) {
    QProcess mediainfo;
    mediainfo.start(QStringLiteral("mediainfo"), {file});
    // The wait is false if the command can't be started or takes over 60 seconds.
    if (!mediainfo.waitForFinished(60000) || mediainfo.exitCode() != 0) return -1;
    mediainfo.readAllStandardOutput();
  }
  return timer.nsecsElapsed();
}

// A full read of the file's duration, as the output check made before it
// read the headers alone.
double FullReadSeconds(const QString& file) {
  MediaInfoDll::Handle media = MediaInfoDll::New();
  MediaInfoDll::Open(media, file);
  bool ok = false;
  const double milliseconds =
      MediaInfoDll::Get(media, MediaInfoDll::General, 0, QStringLiteral("Duration")).toDouble(&ok);
  MediaInfoDll::Close(media);
  MediaInfoDll::Delete(media);
  // Text that is no number, empty text included, leaves ok false and gives -1; a duration of 90000
  // gives 90.0 seconds.
  return ok ? milliseconds / 1000.0 : -1;
}

// Takes any callable that turns a file name into seconds, so both kinds of read go through the
// same loop. Here Read is the template parameter and hides the struct of that name. The result is
// the mean time, while seconds keeps the last run's value; runs must be at least 1.
template <typename Read>
double MsPerRead(const QString& file, int runs, Read read, double* seconds) {
  QElapsedTimer timer;
  timer.start();
  for (int run = 0; run < runs; ++run) *seconds = read(file);
  return timer.nsecsElapsed() / 1e6 / runs;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() < 2) {
    std::fprintf(stderr, "usage: probe_bench FILE [N]\n");
    return 2;
  }
  const QString file = args.at(1);
  // Text that isn't a number converts to 0 and is raised to 1, so the divisions by runs below are
  // never by zero; without N there are 20 runs.
  const int runs = args.size() > 2 ? qMax(1, args.at(2).toInt()) : 20;
  if (!LoadMediaInfo(Platform::MediaInfoLibrary(QCoreApplication::applicationDirPath() + QStringLiteral("/")))) {
    std::fprintf(stderr, "cannot load the MediaInfo library\n");
    return 1;
  }
  QString width;
  const qint64 binding = TimeBinding(file, runs, &width);
  // An empty width means the last run read no video, so its time would not stand for a probe. A
  // file without a video stream ends here too.
  if (width.isEmpty()) {
    std::fprintf(stderr, "the binding found no video width in %s\n", qPrintable(file));
    return 1;
  }
  const qint64 command = TimeCommand(file, runs);
  if (command < 0) {
    std::fprintf(stderr, "the mediainfo command failed\n");
    return 1;
  }
  std::printf("file:              %s\n", qPrintable(file));
  std::printf("runs:              %d\n", runs);
  std::printf("binding probe:     %.2f ms per run\n", binding / 1e6 / runs);
  std::printf("mediainfo command: %.2f ms per run\n", command / 1e6 / runs);
  // Above 1 the binding is faster: totals of 400 ms for the command and 40 ms for the binding
  // print 10.00.
  std::printf("ratio command/binding: %.2f\n", double(command) / double(binding));
  // Outputs start at the fourth argument, so N has to be given before them; with fewer arguments
  // the list is empty and the loop is skipped.
  for (const QString& output : args.mid(3)) {
    // Both durations are printed beside the times, which shows whether the two ways of reading
    // agree.
    double headers = 0, full = 0;
    const double headersMs = MsPerRead(output, runs, MediaDurationSeconds, &headers);
    const double fullMs = MsPerRead(output, runs, FullReadSeconds, &full);
    std::printf("output check of %s: %.2f ms per read of the headers (%.3f s), %.2f ms per full read (%.3f s)\n",
                qPrintable(output), headersMs, headers, fullMs, full);
  }
  return 0;
}
