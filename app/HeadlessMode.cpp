#include "app/HeadlessMode.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QFileInfo>
#include <cstdio>
#include <unistd.h>
#include <utility>

#include "app/HeadlessResults.h"
#include "app/ProfileListing.h"
#include "app/SleepInhibitor.h"
#include "platform/OutputMarks.h"
#include "platform/Platform.h"
#include "encode/BatchRunner.h"
#include "encode/EncoderCapabilities.h"
#include "encode/EncoderListCache.h"
#include "encode/FailureReasons.h"
#include "encode/OutputArgs.h"
#include "i18n/ProfileByName.h"
#include "log/OneLine.h"
#include "queue/VideoPaths.h"
#include "settings/ProfileNames.h"
#include "settings/ProfileSettings.h"
#include "session/RunRecord.h"
#include "session/Session.h"
#include "settings/SettingsFile.h"

namespace {

constexpr int kUsageError = 2;
// More encoders than this at once only compete for the same cores and memory.
constexpr int kMostJobs = 64;

const char kUsage[] =
    "Usage: quillvane [FILE...]\n"
    "       quillvane --headless [--profile NAME] [--format mkv|mp4] [--sample]\n"
    "                            [--jobs N] [--results FILE] FILE|FOLDER...\n"
    "       quillvane --list-profiles | --help | --version\n"
    "\n"
    "Without --headless the window starts with the files in its list.\n"
    "--headless converts with the stored settings (qv.ini), without a window:\n"
    "  --profile NAME   use this profile for this run: its name as --list-profiles\n"
    "                   gives it (general-1080p), or its caption in English or in\n"
    "                   the interface language\n"
    "  --format FORMAT  mkv or mp4 for this run\n"
    "  --sample         make a sample before each full conversion\n"
    "  --jobs N         convert N files at once, each with an encoder of its own\n"
    "                   (default 1); Ctrl+Z pauses every encoder, fg goes on\n"
    "  --results FILE   write a line to FILE as each file ends: converted or\n"
    "                   failed, a tab and the file's name, its control characters\n"
    "                   escaped as in log.txt (\\n, \\t, \\xHH, \\uHHHH, \\\\)\n"
    "--list-profiles prints each profile's name, caption and use, and marks the\n"
    "hardware ones this machine's HandBrakeCLI cannot encode with.\n"
    "Exit status: 0 every file converted, 1 a file failed, 2 usage error or a\n"
    "profile this machine cannot encode with (nothing converted).\n";

// One line, whatever a file name in it holds: a script reading these lines
// must not meet one that a name made.
void Say(const QString& text) { std::fprintf(stderr, "%s\n", OneLine(text).toLocal8Bit().constData()); }

int Usage(const QString& problem) {
  Say(QStringLiteral("quillvane: ") + problem);
  std::fputs(kUsage, stderr);
  return kUsageError;
}

// Needs no display: the application object only tells the program's folder,
// where the encoder is looked for first.
int ListProfiles(char* argv[]) {
  int appArgc = 1;
  QCoreApplication app(appArgc, argv);
  QString appDir = Platform::ApplicationDir();
  if (!appDir.endsWith(Platform::Separator())) appDir += Platform::Separator();
  const QStringList encoders =
      KnownVideoEncoders(FindEncoder(appDir).Program, Platform::StateDir(appDir) + EncoderListFileName());
  for (const QString& line : ProfileListLines(encoders)) std::printf("%s\n", line.toLocal8Bit().constData());
  return 0;
}

// Every file would fail with a hardware profile whose encoder this machine
// lacks, so the run is refused before any starts. A stored one is refused
// too rather than swapped for another profile behind the script's back.
int RefuseProfile(int profile, const QString& missing, const QString& encoder, const QString& storedIn) {
  Say(QStringLiteral("quillvane: the profile %1 (%2) needs the video encoder %3, which %4 does not offer on this "
                     "machine")
          .arg(Profiles::StableName(profile), QString::fromUtf8(Profiles::BuiltInPresetOf(profile)->Caption), missing,
               encoder));
  if (!storedIn.isEmpty())
    Say(QStringLiteral("quillvane: it is the stored profile (Presets=%1 in %2); choose another for this run with "
                       "--profile NAME")
            .arg(profile)
            .arg(storedIn));
  Say(QStringLiteral("quillvane: nothing converted; quillvane --list-profiles shows which profiles this machine "
                     "offers"));
  return kUsageError;
}

struct Options {
  QStringList paths;
  QString profile;
  QString format;
  QString results;
  QString jobs;
  bool sample = false;
};

}  // namespace

std::optional<int> RunHeadlessIfAsked(int argc, char* argv[]) {
  bool headless = false;
  Options options;
  for (int i = 1; i < argc; ++i) {
    const QString arg = QString::fromLocal8Bit(argv[i]);
    const auto value = [&]() -> std::optional<QString> {
      if (i + 1 >= argc) return std::nullopt;
      return QString::fromLocal8Bit(argv[++i]);
    };
    if (arg == QStringLiteral("--help")) {
      std::fputs(kUsage, stdout);
      return 0;
    }
    if (arg == QStringLiteral("--version")) {
      std::printf("quillvane 0.9.9.5\n");
      return 0;
    }
    if (arg == QStringLiteral("--list-profiles")) return ListProfiles(argv);
    if (arg == QStringLiteral("--headless")) {
      headless = true;
    } else if (arg == QStringLiteral("--sample")) {
      options.sample = true;
    } else if (QString* const target = arg == QStringLiteral("--profile")   ? &options.profile
                                       : arg == QStringLiteral("--format")  ? &options.format
                                       : arg == QStringLiteral("--results") ? &options.results
                                       : arg == QStringLiteral("--jobs")    ? &options.jobs
                                                                            : nullptr) {
      const auto given = value();
      if (!given) return Usage(arg + QStringLiteral(" needs a value"));
      *target = *given;
    } else if (arg.startsWith(QStringLiteral("--"))) {
      if (!headless) return std::nullopt;  // the window's own arguments
      return Usage(QStringLiteral("unknown option ") + arg);
    } else {
      options.paths << arg;
    }
  }
  if (!headless) {
    if (!options.profile.isEmpty() || !options.format.isEmpty() || options.sample || !options.results.isEmpty() ||
        !options.jobs.isEmpty())
      return Usage(QStringLiteral("--profile, --format, --sample, --jobs and --results go with --headless"));
    return std::nullopt;
  }
  if (options.paths.isEmpty()) return Usage(QStringLiteral("no file or folder given"));
  if (!options.format.isEmpty() && options.format != QStringLiteral("mkv") && options.format != QStringLiteral("mp4"))
    return Usage(QStringLiteral("--format takes mkv or mp4"));
  int jobs = 1;
  if (!options.jobs.isEmpty()) {
    bool number = false;
    jobs = options.jobs.toInt(&number);
    if (!number || jobs < 1 || jobs > kMostJobs)
      return Usage(QStringLiteral("--jobs takes a whole number from 1 to %1").arg(kMostJobs));
  }
  for (const QString& path : options.paths)
    if (!QFileInfo::exists(path)) return Usage(QStringLiteral("no such file or folder: ") + path);
  HeadlessResults results;
  if (QString error; !options.results.isEmpty() && !results.Open(options.results, &error))
    return Usage(QStringLiteral("cannot write %1: %2").arg(options.results, error));

  // No window and no display: the stored settings are read, never written.
  int appArgc = 1;
  QCoreApplication app(appArgc, argv);
  Platform::EnsureUtf8FileNames();
  QCoreApplication::setApplicationName(QStringLiteral("quillvane"));
  QString appDir = Platform::ApplicationDir();
  if (!appDir.endsWith(Platform::Separator())) appDir += Platform::Separator();
  Session session(appDir);
  const QString& dataDir = session.DataDir;
  const QString& stateDir = session.StateDir;
  ActivityLog& log = session.Log;
  const StartUp start = session.Start(Platform::UserLanguageName().left(128), Say);
  const InterfaceLanguage& language = start.Language;
  FileSettings settings = start.Settings;
  if (!options.profile.isEmpty()) {
    const int profile = ProfileNamed(options.profile, language.Table);
    if (profile < 0) {
      QStringList names;
      for (int i = 0; i < Profiles::kProfileCount; ++i) names << Profiles::StableName(i);
      return Usage(QStringLiteral("unknown profile \"%1\"; give one of: %2 (quillvane --list-profiles says what each "
                                  "is for), or its caption")
                       .arg(options.profile, names.join(", ")));
    }
    settings = WithProfile(settings, profile);
  }
  if (const Profiles::BuiltInPreset* preset = Profiles::BuiltInPresetOf(settings.Presets); preset && *preset->Encoder) {
    const QString encoder = FindEncoder(appDir).Program;
    const QString missing =
        MissingEncoder(settings.Presets, KnownVideoEncoders(encoder, stateDir + EncoderListFileName()));
    if (!missing.isEmpty())
      return RefuseProfile(settings.Presets, missing, encoder,
                           options.profile.isEmpty() ? dataDir + SettingsFile::FileName() : QString());
  }
  if (!options.format.isEmpty()) settings.FileFormat = options.format == QStringLiteral("mp4") ? 1 : 0;
  if (options.sample) settings.AlwaysMakeASample = true;

  if (!start.MediaLoaded) {
    Say(QStringLiteral("ERROR while loading %1. The program abort.").arg(start.MediaLibrary));
    return 1;
  }

  VideoListModel& list = session.List;
  const OutputMarks marks(stateDir);
  // What runs killed outright left half written goes first: a folder listed
  // now neither converts it nor gives its source another name.
  for (const QString& line : ClearEndedRuns(stateDir, marks)) {
    log.Add(TimeOfDay() + QStringLiteral(": ") + line);
    Say(QStringLiteral("quillvane: ") + line);
  }
  const ExpandedPaths expanded = ExpandVideoPaths(options.paths, marks.Test());
  if (expanded.LeftOut > 0) {
    log.Add(LeftOutLogLine(expanded.LeftOut));
    Say(QStringLiteral("quillvane:") + LeftOutLogLine(expanded.LeftOut));
  }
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
  if (items.isEmpty()) {
    Say(QStringLiteral("quillvane: no supported video file given"));
    return 1;
  }

  BatchRunner& runner = session.Runner;
  PlanContext context;
  context.ProgramName = Platform::EncoderExecutableName();
  context.PresetFile = Platform::PresetFile(appDir);
  context.Exists = NameTaken;
  const int count = static_cast<int>(items.size());
  int number = 0;  // of the files started so far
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
                             .arg(done ? QStringLiteral("done") : QStringLiteral("failed: ") + reason));
                   });
  QObject::connect(&runner, &BatchRunner::Message, &app, [&](const QString& text) { Say(text); });
  QObject::connect(&runner, &BatchRunner::Error, &app, [&](const QString& text) { Say(text); });
  // The errors and the encoder's last lines, each said on its own line and
  // set in, as they are no lines of this program's.
  QObject::connect(&runner, &BatchRunner::RunFailed, &app, [&](const QString& text) {
    for (const QString& line : text.split(QLatin1Char('\n'))) Say(QStringLiteral("  ") + line);
  });
  runner.SetConversionsAtOnce(jobs);
  QObject::connect(&session, &Session::Notice, &app, [](const QString& text) { Say(QStringLiteral("quillvane: ") + text); });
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
  const RunRecord record(stateDir);
  if (!record.Kept()) {
    const QString why = QStringLiteral("outputs are not recorded, so a run killed now leaves its output behind: ");
    log.Add(TimeOfDay() + QStringLiteral(": ") + why + record.Problem());
    Say(QStringLiteral("quillvane: ") + why + record.Problem());
  }
  QObject::connect(&runner, &BatchRunner::Planned, &app, [&](const JobPlan& plan) {
    QString error;
    if (record.Kept() && !record.Note(WritingNote{plan.File, plan.OutputPath, plan.OutputCreated}, &error))
      Say(QStringLiteral("quillvane: the output is not recorded: ") + error);
  });
  QStringList names;
  for (const VideoItem& item : items) names << item.FileName;
  runner.StartBatch(names, context);
  return app.exec();
}
