#pragma once
// A stand-in for HandBrakeCLI: a shell script in libDir. Asked "--help", it
// lists the software video encoders and hardwareEncoders, and records
// nothing. Any other run
// records its arguments (one per line, in args.txt beside itself, each run
// after a "--run--" line and written at once) and its process id (a line in
// "pids" beside itself), then behaves as FakeEncoderOptions says. Each step
// is taken in this order:
//   1. a progress line at 50% on standard output (progress)
//   2. the output, when written before the wait (outputFirst)
//   3. the process id is recorded
//   4. the wait: until the file waitFor exists beside the script, then
//      sleepMs; or, endless, until it is ended (it becomes a plain sleep of
//      the same process id, which ends at once when that is killed)
//   5. a source whose file name contains failFor ends here with exit code 1
//      and no output
//   6. the output, when written after the wait
//   7. errorLines on standard error, then exitCode

#include <QList>
#include <QString>
#include <QStringList>

struct FakeEncoderOptions {
  // What is written at the path after "-o": the text "fake", a copy of the
  // file after "-i" (a complete output for the output check; a copy that
  // fails ends the run with exit code 1), or nothing.
  enum class Output { Text, Copy, None };

  int exitCode = 0;
  int sleepMs = 100;
  bool progress = true;
  Output output = Output::Text;
  bool outputFirst = false;
  QString failFor;
  QString waitFor;
  bool endless = false;
  QStringList errorLines;
  QStringList hardwareEncoders;  // offered by "--help" besides the software ones
};

void WriteFakeEncoder(const QString& libDir, const FakeEncoderOptions& options);
// The plain stand-in: progress, a sleep, this exit code, and a copy of the
// source as its output (the text output when it fails).
void WriteFakeEncoder(const QString& libDir, int exitCode, int sleepMs);

// The argument lists of every run recorded in libDir/args.txt.
QList<QStringList> FakeEncoderRuns(const QString& libDir);

// The process ids of every run recorded in libDir/pids, in start order.
QList<qint64> FakeEncoderPids(const QString& libDir);

// The states (R, S, T, ...) of the living processes of the group a run's
// process id names (the runner gives each run a group of its own), from
// /proc; empty when none is left.
QString ProcessGroupStates(qint64 group);
// Every process of each group is stopped (state T).
bool GroupsStopped(const QList<qint64>& groups);

// The argument after option in one recorded run; empty when absent.
QString RunOption(const QStringList& run, const QString& option);
