/*
 * Turns the options of a run without a window into settings, or into an exit status that stops it.
 * StartRun starts the session and hands its stored settings to SettingsForRun, which lays the
 * options over them; an empty optional means go on, a number is the status to end with. What the
 * user reads goes to standard error, nearly all of it through Say. SayRunnerWords and
 * RecordOutputs only connect to the runner's signals, so they must be called before it starts or
 * its first words and outputs are missed.
 */
#include "app/HeadlessRun.h"

#include <QFileInfo>
#include <QCoreApplication>
#include <cstdio>

#include "encode/BatchRunner.h"
#include "encode/EncoderCapabilities.h"
#include "encode/EncoderListCache.h"
#include "encode/OutputArgs.h"
#include "i18n/ProfileByName.h"
#include "log/OneLine.h"
#include "platform/Platform.h"
#include "session/RunRecord.h"
#include "session/Session.h"
#include "settings/ProfileNames.h"
#include "settings/ProfileSettings.h"
#include "settings/SettingsFile.h"

namespace {

// The doubled backslashes print as single ones: \\xHH reads \xHH on the terminal, while a single
// one would start an escape of the C++ literal. The exit statuses named at the end must agree with
// kUsageError (2) and with the 1 that StartRun returns.
const char kUsage[] =
    "Usage: quillvane [FILE...]\n"
    "       quillvane --headless [--profile NAME] [--format mkv|mp4] [--sample]\n"
    "                            [--jobs N] [--output-folder DIR] [--results FILE]\n"
    "                            FILE|FOLDER...\n"
    "       quillvane --watch [--profile NAME] [--format mkv|mp4] [--jobs N]\n"
    "                         [--output-folder DIR] FOLDER...\n"
    "       quillvane --list-profiles | --help | --version\n"
    "\n"
    "Without --headless or --watch the window starts with the files in its list\n"
    "(a name starting with \"-\" after \"--\").\n"
    "--headless converts with the stored settings (qv.ini), without a window:\n"
    "  --profile NAME   use this profile for this run: its name as --list-profiles\n"
    "                   gives it (general-1080p), or its caption in English or in\n"
    "                   the interface language\n"
    "  --format FORMAT  mkv or mp4 for this run\n"
    "  --sample         make a sample before each full conversion\n"
    "  --jobs N         convert N files at once, each with an encoder of its own\n"
    "                   (default 1); Ctrl+Z pauses every encoder, fg goes on\n"
    "  --output-folder DIR  write the outputs in DIR rather than beside their\n"
    "                   sources (or the folder qv.ini names), for this run\n"
    "  --results FILE   write a line to FILE as each file ends: converted or\n"
    "                   failed, a tab and the file's name, its control characters\n"
    "                   escaped as in log.txt (\\n, \\t, \\xHH, \\uHHHH, \\\\)\n"
    "--watch converts the videos in the folders and their subfolders that it has\n"
    "not converted before, then each one that arrives, until SIGTERM or Ctrl+C\n"
    "(exit 0); SIGHUP reads qv.ini again. A file is taken once it is closed and\n"
    "has not changed for 3 seconds.\n"
    "--list-profiles prints each profile's name, caption and use, and marks the\n"
    "hardware ones this machine's HandBrakeCLI cannot encode with.\n"
    "Exit status: 0 every file converted, 1 a file failed, 2 usage error, a\n"
    "folder to watch that cannot be read, or a profile this machine cannot\n"
    "encode with (nothing converted).\n";

// Every file would fail with a hardware profile whose encoder this machine
// lacks, so the run is refused before any starts. A stored one is refused
// too rather than swapped for another profile behind the script's back.
int RefuseProfile(int profile, const QString& missing, const QString& encoder, const QString& storedIn) {
  // The profile must have a built-in preset, as its caption is read unchecked; SettingsForRun has
  // tested that before it calls. All four values go in by one arg call, so a "%1" inside the
  // encoder's path is not filled in again.
  Say(QStringLiteral("quillvane: the profile %1 (%2) needs the video encoder %3, which %4 does not offer on this "
                     "machine")
          .arg(Profiles::StableName(profile), QString::fromUtf8(Profiles::BuiltInPresetOf(profile)->Caption), missing,
               encoder));
  // storedIn is empty when --profile named the profile, and the hint about the settings file is
  // then left out. The number is put in before the path, so that percent signs in the path stay as
  // they are.
  if (!storedIn.isEmpty())
    Say(QStringLiteral("quillvane: it is the stored profile (Presets=%1 in %2); choose another for this run with "
                       "--profile NAME")
            .arg(profile)
            .arg(storedIn));
  Say(QStringLiteral("quillvane: nothing converted; quillvane --list-profiles shows which profiles this machine "
                     "offers"));
  return kUsageError;
}

}  // namespace

// The text is an argument of "%s" and not the format itself, so a percent sign in a file name
// prints as it is.
void Say(const QString& text) { std::fprintf(stderr, "%s\n", OneLine(text).toLocal8Bit().constData()); }

// The usage is written with fputs because Say would make one line of it.
int UsageError(const QString& problem) {
  Say(QStringLiteral("quillvane: ") + problem);
  std::fputs(kUsage, stderr);
  return kUsageError;
}

const char* UsageText() { return kUsage; }

// The profile is settled first, since the encoder check reads the one that results. *settings is
// overwritten even when the run is refused, so it counts only when nothing is returned.
std::optional<int> SettingsForRun(const RunOptions& options, const Session& session, const StartUp& start,
                                  FileSettings* settings) {
  *settings = start.Settings;
  if (!options.Profile.isEmpty()) {
    // Profile 0 is a valid one, so only a negative number means that no name or caption matched.
    const int profile = ProfileNamed(options.Profile, start.Language.Table);
    if (profile < 0) {
      QStringList names;
      for (int i = 0; i < Profiles::kProfileCount; ++i) names << Profiles::StableName(i);
      return UsageError(QStringLiteral("unknown profile \"%1\"; give one of: %2 (quillvane --list-profiles says what "
                                       "each is for), or its caption")
                            .arg(options.Profile, names.join(", ")));
    }
    *settings = WithProfile(*settings, profile);
  }
  // Tests the profile now in force, named or stored. A profile without a built-in preset, or whose
  // preset has an empty encoder name, passes unchecked.
  if (const Profiles::BuiltInPreset* preset = Profiles::BuiltInPresetOf(settings->Presets); preset && *preset->Encoder) {
    const QString encoder = FindEncoder(session.AppDir).Program;
    const QString missing =
        MissingEncoder(settings->Presets, KnownVideoEncoders(encoder, session.StateDir + EncoderListFileName()));
    if (!missing.isEmpty())
      return RefuseProfile(settings->Presets, missing, encoder,
                           options.Profile.isEmpty() ? session.DataDir + SettingsFile::FileName() : QString());
  }
  // "mp4" gives 1 and any other text 0, so "mkv" gives 0; without the option the stored format
  // stays.
  if (!options.Format.isEmpty()) settings->FileFormat = options.Format == QStringLiteral("mp4") ? 1 : 0;
  // The option can only switch samples on: without it, a stored true still holds.
  if (options.Sample) settings->AlwaysMakeASample = true;
  // A folder given for the run replaces the stored one before that is looked at, so a run can go
  // on while the stored disk is unplugged.
  if (!options.OutputFolder.isEmpty()) {
    settings->OutputFolder = options.OutputFolder;
  } else if (!settings->OutputFolder.isEmpty()) {
    // The stored folder gone (an unplugged disk): refused before any file starts.
    const QFileInfo folder(settings->OutputFolder);
    if (!folder.isDir() || !folder.isWritable())
      return UsageError(QStringLiteral("the output folder %1 stored in %2 (SaveTo) %3; name another with "
                                       "--output-folder DIR")
                            .arg(settings->OutputFolder, session.DataDir + SettingsFile::FileName(),
                                 folder.isDir() ? QStringLiteral("cannot be written") : QStringLiteral("does not exist")));
  }
  return std::nullopt;
}

QString PrepareProgram() {
  Platform::EnsureUtf8FileNames();
  QCoreApplication::setApplicationName(QStringLiteral("quillvane"));
  QString appDir = Platform::ApplicationDir();
  // "/opt/qv" becomes "/opt/qv/", while a folder that already ends with the separator, such as the
  // root, is left alone. File names are appended to it directly.
  if (!appDir.endsWith(Platform::Separator())) appDir += Platform::Separator();
  return appDir;
}

// The session starts first because the stored settings and the language table, which profile
// captions are matched against, come from it.
std::optional<int> StartRun(const RunOptions& options, Session& session, StartUp* start, FileSettings* settings) {
  *start = session.Start(Platform::UserLanguageName().left(128), Say);
  if (const auto refused = SettingsForRun(options, session, *start, settings)) return refused;
  // Looked at after the options, so an unknown profile ends with 2 even when the media library is
  // missing too.
  if (!start->MediaLoaded) {
    Say(QStringLiteral("ERROR while loading %1. The program abort.").arg(start->MediaLibrary));
    return 1;
  }
  return std::nullopt;
}

PlanContext RunPlanContext(const QString& appDir) {
  PlanContext context;
  context.ProgramName = Platform::EncoderExecutableName();
  context.PresetFile = Platform::PresetFile(appDir);
  context.Exists = NameTaken;
  return context;
}

void SayRunnerWords(Session& session, QObject* context) {
  BatchRunner& runner = session.Runner;
  QObject::connect(&runner, &BatchRunner::Message, context, [](const QString& text) { Say(text); });
  QObject::connect(&runner, &BatchRunner::Error, context, [](const QString& text) { Say(text); });
  // The errors and the encoder's last lines, each said on its own line and
  // set in, as they are no lines of this program's.
  QObject::connect(&runner, &BatchRunner::RunFailed, context, [](const QString& text) {
    // Split before Say, which would otherwise join the lines into one. Empty parts are kept:
    // "a\n\nb" gives three lines, the middle one only the two spaces.
    for (const QString& line : text.split(QLatin1Char('\n'))) Say(QStringLiteral("  ") + line);
  });
  QObject::connect(&session, &Session::Notice, context,
                   [](const QString& text) { Say(QStringLiteral("quillvane: ") + text); });
}

// Each line goes to the log with the time of day in front and to standard error without it.
void ClearLeftOutputs(Session& session, const OutputMarks& marks) {
  for (const QString& line : ClearEndedRuns(session.StateDir, marks)) {
    session.Log.Add(TimeOfDay() + QStringLiteral(": ") + line);
    Say(QStringLiteral("quillvane: ") + line);
  }
}

void RecordOutputs(Session& session, const RunRecord& record, QObject* context) {
  // Returns before connecting, so the warning comes once and not again for each output.
  if (!record.Kept()) {
    const QString why = QStringLiteral("outputs are not recorded, so a run killed now leaves its output behind: ");
    session.Log.Add(TimeOfDay() + QStringLiteral(": ") + why + record.Problem());
    Say(QStringLiteral("quillvane: ") + why + record.Problem());
    return;
  }
  // The lambda holds record by reference, so record must live as long as context or the runner,
  // whichever goes first.
  QObject::connect(&session.Runner, &BatchRunner::Planned, context, [&record](const JobPlan& plan) {
    QString error;
    // A note that fails is only reported; nothing here stops the job.
    if (!record.Note(WritingNote{plan.File, plan.OutputPath, plan.OutputCreated}, &error))
      Say(QStringLiteral("quillvane: the output is not recorded: ") + error);
  });
}
