#pragma once
// What a run without the window does alike whether it converts the files it
// was given (--headless) or watches folders (--watch): its options, its lines
// on standard error, the settings its options make of the stored ones, and
// the runner's words said.

#include <QObject>
#include <QString>
#include <QStringList>
#include <optional>

#include "encode/JobPlan.h"
#include "model/FileSettings.h"

class OutputMarks;
class RunRecord;
class Session;
struct StartUp;

struct RunOptions {
  QStringList Paths;
  QString Profile;  // as given; empty: the stored one
  QString Format;   // "mkv", "mp4" or empty
  QString Results;  // the results file; empty: none
  int Jobs = 1;     // files converted at once
  QString OutputFolder;  // absolute; empty: the stored choice
  bool Sample = false;
};

constexpr int kUsageError = 2;

// One line on standard error, whatever a file name in it holds: a script
// reading these lines must not meet one that a name made.
void Say(const QString& text);
// The problem and the usage on standard error; kUsageError.
int UsageError(const QString& problem);
const char* UsageText();

// The stored settings with the run's options applied (a profile named, a
// format, a sample first), in *settings; an exit status instead when the
// run is refused: an unknown profile, or a hardware profile whose encoder
// this machine lacks, named or stored.
std::optional<int> SettingsForRun(const RunOptions& options, const Session& session, const StartUp& start,
                                  FileSettings* settings);

// The program's folder, ending with "/", for a run without the window once
// its application object is made (file names taken as UTF-8).
QString PrepareProgram();

// The session's start with the run's settings in *settings (see
// SettingsForRun); an exit status instead when the run cannot go on (a
// refused profile, no media library), said on standard error.
std::optional<int> StartRun(const RunOptions& options, Session& session, StartUp* start, FileSettings* settings);

// How a run from appDir (ending with "/") plans its jobs.
PlanContext RunPlanContext(const QString& appDir);

// The runner's messages and errors, a failed run's lines (set in) and the
// session's notices, said on standard error for as long as context lives.
void SayRunnerWords(Session& session, QObject* context);

// Removes what runs killed outright left half written, logged and said: a
// folder listed after neither converts it nor gives its source another name.
void ClearLeftOutputs(Session& session, const OutputMarks& marks);

// Notes in record each output the runner takes, from now on; says so once
// when outputs cannot be recorded.
void RecordOutputs(Session& session, const RunRecord& record, QObject* context);
