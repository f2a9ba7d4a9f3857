#include "app/HeadlessMode.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHash>
#include <cstdio>
#include <unistd.h>
#include <utility>

#include "app/HeadlessResults.h"
#include "app/HeadlessRun.h"
#include "app/ProfileListing.h"
#include "app/SleepInhibitor.h"
#include "app/WatchMode.h"
#include "encode/BatchRunner.h"
#include "encode/EncoderCapabilities.h"
#include "encode/EncoderListCache.h"
#include "encode/FailureReasons.h"
#include "platform/OutputMarks.h"
#include "platform/Platform.h"
#include "queue/VideoPaths.h"
#include "session/RunRecord.h"
#include "session/Session.h"

namespace {

// More encoders than this at once only compete for the same cores and memory.
constexpr int kMostJobs = 64;

// Needs no display: the application object only tells the program's folder,
// where the encoder is looked for first.
int ListProfiles(char* argv[]) {
  // QCoreApplication keeps a reference to this count, so it must outlive the application object. A
  // count of 1 shows Qt the program's name only, not our own options.
  int appArgc = 1;
  QCoreApplication app(appArgc, argv);
  QString appDir = Platform::ApplicationDir();
  // File names are appended to the folder as they are, so it has to end with a separator.
  if (!appDir.endsWith(Platform::Separator())) appDir += Platform::Separator();
  const QStringList encoders =
      KnownVideoEncoders(FindEncoder(appDir).Program, Platform::StateDir(appDir) + EncoderListFileName());
  for (const QString& line : ProfileListLines(encoders)) std::printf("%s\n", line.toLocal8Bit().constData());
  return 0;
}

// Converts the files and folders given, and ends.
int RunBatch(const RunOptions& options, char* argv[]) {
  HeadlessResults results;
  if (QString error; !options.Results.isEmpty() && !results.Open(options.Results, &error))
    return UsageError(QStringLiteral("cannot write %1: %2").arg(options.Results, error));

  // No window and no display: the stored settings are read, never written.
  int appArgc = 1;
  QCoreApplication app(appArgc, argv);
  const QString appDir = PrepareProgram();
  Session session(appDir);
  ActivityLog& log = session.Log;
  StartUp start;
  FileSettings settings;
  if (const auto ended = StartRun(options, session, &start, &settings)) return *ended;

  VideoListModel& list = session.List;
  const OutputMarks marks(session.StateDir);
  ClearLeftOutputs(session, marks);
  const ExpandedPaths expanded = ExpandVideoPaths(options.Paths, OwnOutputsOf(marks, settings.OutputFolder));
  if (expanded.LeftOut > 0) {
    log.Add(LeftOutLogLine(expanded.LeftOut));
    Say(QStringLiteral("quillvane:") + LeftOutLogLine(expanded.LeftOut));
  }
  // Not failed, and not in the results: nothing was asked of them. A file
  // named on its own is converted again.
  for (const QString& file : expanded.Converted)
    Say(QStringLiteral("quillvane: already converted (an output of ours is there), left out: ") + file);
  if (!expanded.Converted.isEmpty()) log.Add(ConvertedLogLine(static_cast<int>(expanded.Converted.size())));
  const QStringList& files = expanded.Files;
  const auto leaveOut = [&](const QString& why, const QString& file) {
    log.Add(TimeOfDay() + QStringLiteral(": ERROR - %1, the file is left out: ").arg(why) + file);
    Say(QStringLiteral("quillvane: %1, the file is left out: ").arg(why) + file);
    results.Add(file, false);
  };
  for (const QString& file : files) {
    const VideoListModel::Added added = list.Add(file, settings);
    if (added == VideoListModel::Added::UndecodableName) leaveOut(QStringLiteral("the name is not UTF-8 text"), file);
    if (added == VideoListModel::Added::Unsupported) leaveOut(FailureText(Failure::UnsupportedExtension), file);
    if (added == VideoListModel::Added::NotAFile) leaveOut(NotAFileReason(file), file);
  }
  const QList<VideoItem> items = list.Items();
  if (items.isEmpty() && files.isEmpty() && !expanded.Converted.isEmpty()) {
    Say(QStringLiteral("0 of 0 files converted, 0 failed (each one has an output of ours already)"));
    return 0;
  }
  if (items.isEmpty()) {
    Say(QStringLiteral("quillvane: no supported video file given"));
    return 1;
  }

  BatchRunner& runner = session.Runner;
  runner.SetConversionsAtOnce(options.Jobs);
  const int count = static_cast<int>(items.size());
  int number = 0;               // of the files started so far
  QHash<QString, int> numbers;  // of the files under way
  int converted = 0;
  const bool terminal = ::isatty(STDERR_FILENO) == 1;
  QElapsedTimer lastPercent;
  QObject::connect(&runner, &BatchRunner::FileStarting, &app, [&](int, const VideoItem& item) {
    numbers.insert(item.FileName, ++number);
    Say(QStringLiteral("[%1/%2] %3").arg(number).arg(count).arg(item.FileName));
  });
  QString stopReason;  // why the last file failed: a batch that stops early stops for it
  QObject::connect(&runner, &BatchRunner::FileEnded, &app,
                   [&](const QString& file, FileOutcome outcome, const QString& reason) {
                     // Nobody skips here: a file converts or fails.
                     const bool done = outcome == FileOutcome::Converted;
                     converted += done ? 1 : 0;
                     results.Add(file, done);
                     if (!done) stopReason = reason;
                     Say(QStringLiteral("[%1/%2] %3")
                             .arg(numbers.take(file))
                             .arg(count)
                             .arg(done ? DoneText(session.Tally.SizesOf(file)) : QStringLiteral("failed: ") + reason));
                   });
  SayRunnerWords(session, &app);
  QObject::connect(&runner, &BatchRunner::Progress, &app, [&](const EncoderProgress& progress, const BatchEstimate&) {
    if (!terminal || (lastPercent.isValid() && lastPercent.elapsed() < 1000)) return;
    lastPercent.start();
    std::fprintf(stderr, "\r  %5.1f %%\r", progress.OverallPercent());
  });
  // Every file given counts: those left out, and those a stopped batch never
  // reached, did not convert.
  const auto finish = [&] {
    // A batch that stopped (no encoder, log.txt not writable) names each
    // file it never reached, with the reason it stopped for.
    for (int at = number; at < count; ++at) {
      Say(QStringLiteral("[%1/%2] %3").arg(at + 1).arg(count).arg(items.at(at).FileName));
      Say(QStringLiteral("[%1/%2] failed: %3").arg(at + 1).arg(count).arg(stopReason));
      results.Add(items.at(at).FileName, false);
    }
    const int total = static_cast<int>(files.size());
    Say(QStringLiteral("%1 of %2 files converted, %3 failed").arg(converted).arg(total).arg(total - converted));
    app.exit(converted == total ? 0 : 1);
  };
  QObject::connect(&runner, &BatchRunner::BatchEnded, &app, finish);
  QObject::connect(&runner, &BatchRunner::BatchStopped, &app, finish);
  Platform::OnTerminationRequest(&app, [&] {
    runner.Abort();
    Say(QStringLiteral("quillvane: stopped"));
    app.exit(1);
  });
  // A long run (a night's cron job) must not end in a sleeping computer;
  // the lock goes when this run ends, however it ends.
  SleepInhibitor awake;
  awake.Take(QDBusConnection::systemBus());
  // Ctrl+Z pauses the encoders, which run in groups of their own that the
  // terminal does not stop, then this program; fg lets them all go on, and
  // each file still converts whole. Paused, the computer may sleep.
  bool stoppedHere = false;
  Platform::OnJobControl(
      &app,
      [&] {
        stoppedHere = true;
        runner.Pause();
        awake.Release();
        Platform::StopThisProgram();
      },
      [&] {
        if (!std::exchange(stoppedHere, false)) return;
        awake.Take(QDBusConnection::systemBus());
        runner.Resume();
      });
  // No queue file: a headless run that never ends is simply run again. Its
  // outputs are recorded, so that the next run removes one it left half
  // written.
  const RunRecord record(session.StateDir);
  RecordOutputs(session, record, &app);
  QStringList names;
  for (const VideoItem& item : items) names << item.FileName;
  runner.StartBatch(names, RunPlanContext(appDir));
  return app.exec();
}

}  // namespace

std::optional<int> RunHeadlessIfAsked(int argc, char* argv[], QStringList* windowFiles) {
  bool headless = false, watch = false;
  RunOptions options;
  QString jobs, outputFolder;
  bool optionsEnded = false;  // after "--" every argument is a file name
  for (int i = 1; i < argc; ++i) {
    const QString arg = QString::fromLocal8Bit(argv[i]);
    // A lone "-" is a file's name, as no option is that short.
    if (optionsEnded || !arg.startsWith(QLatin1Char('-')) || arg == QStringLiteral("-")) {
      options.Paths << arg;
      continue;
    }
    if (arg == QStringLiteral("--")) {
      optionsEnded = true;
      continue;
    }
    const auto value = [&]() -> std::optional<QString> {
      if (i + 1 >= argc) return std::nullopt;
      return QString::fromLocal8Bit(argv[++i]);
    };
    if (arg == QStringLiteral("--help") || arg == QStringLiteral("-h")) {
      std::fputs(UsageText(), stdout);
      return 0;
    }
    if (arg == QStringLiteral("--version")) {
      std::printf("quillvane 0.9.9.5\n");
      return 0;
    }
    if (arg == QStringLiteral("--list-profiles")) return ListProfiles(argv);
    if (arg == QStringLiteral("--headless")) {
      headless = true;
    } else if (arg == QStringLiteral("--watch")) {
      watch = true;
    } else if (arg == QStringLiteral("--sample")) {
      options.Sample = true;
    } else if (QString* const target = arg == QStringLiteral("--profile")   ? &options.Profile
                                       : arg == QStringLiteral("--format")  ? &options.Format
                                       : arg == QStringLiteral("--results") ? &options.Results
                                       : arg == QStringLiteral("--jobs")    ? &jobs
                                       : arg == QStringLiteral("--output-folder") ? &outputFolder
                                                                            : nullptr) {
      const auto given = value();
      if (!given) return UsageError(arg + QStringLiteral(" needs a value"));
      *target = *given;
    } else {
      // Refused in every mode: handed to a window open already, an option
      // would be taken for a file's name.
      return UsageError(QStringLiteral("unknown option ") + arg);
    }
  }
  if (!headless && !watch) {
    if (!options.Profile.isEmpty() || !options.Format.isEmpty() || options.Sample || !options.Results.isEmpty() ||
        !jobs.isEmpty() || !outputFolder.isEmpty())
      return UsageError(
          QStringLiteral("--profile, --format, --sample, --jobs, --output-folder and --results go with --headless"));
    if (windowFiles) *windowFiles = options.Paths;
    return std::nullopt;
  }
  if (headless && watch) return UsageError(QStringLiteral("--headless and --watch do not go together"));
  if (watch && (options.Sample || !options.Results.isEmpty()))
    return UsageError(QStringLiteral("--sample and --results go with --headless"));
  if (options.Paths.isEmpty()) return UsageError(watch ? QStringLiteral("no folder given") : QStringLiteral("no file or folder given"));
  if (!options.Format.isEmpty() && options.Format != QStringLiteral("mkv") && options.Format != QStringLiteral("mp4"))
    return UsageError(QStringLiteral("--format takes mkv or mp4"));
  if (!jobs.isEmpty()) {
    bool number = false;
    options.Jobs = jobs.toInt(&number);
    if (!number || options.Jobs < 1 || options.Jobs > kMostJobs)
      return UsageError(QStringLiteral("--jobs takes a whole number from 1 to %1").arg(kMostJobs));
  }
  if (!outputFolder.isEmpty()) {
    // Refused before anything starts, rather than every file failing.
    const QFileInfo folder(outputFolder);
    if (!folder.isDir()) return UsageError(QStringLiteral("--output-folder: no such folder: ") + outputFolder);
    if (!folder.isWritable()) return UsageError(QStringLiteral("--output-folder: cannot write in ") + outputFolder);
    options.OutputFolder = folder.absoluteFilePath();
  }
  if (watch) return RunWatch(options, argv);
  for (const QString& path : options.Paths)
    if (!QFileInfo::exists(path)) return UsageError(QStringLiteral("no such file or folder: ") + path);
  return RunBatch(options, argv);
}
