/*
 * Writes a shell script that plays the encoder, and reads back what its runs recorded. Each option
 * adds its step to the script in a fixed order, so the order of the code here is the order in
 * which a run acts. The script appends to args.txt and pids beside itself; the readers below parse
 * those files, so both sides have to change together. The process group helpers look at /proc
 * instead.
 */
#include "tests/common/FakeEncoder.h"

#include <QDir>
#include <QFile>

#include "tests/common/FakeEncoderHelp.h"

namespace {

// text as one shell word, taken literally.
QString ShellQuoted(QString text) {
  // A single quote cannot stand inside single quotes, so it closes them, adds an escaped quote and
  // opens them again: it's becomes 'it'\''s'.
  return QLatin1Char('\'') + text.replace(QLatin1Char('\''), QLatin1String("'\\''")) + QLatin1Char('\'');
}

QString OutputLines(FakeEncoderOptions::Output output) {
  switch (output) {
    case FakeEncoderOptions::Output::Text:
      return QStringLiteral("if [ -n \"$out\" ]; then echo fake > \"$out\"; fi\n");
    case FakeEncoderOptions::Output::Copy:
      // A failed copy ends the script at once with code 1, whatever exit code was asked for.
      return QStringLiteral("cp \"$in\" \"$out\" || exit 1\n");
    case FakeEncoderOptions::Output::None:
      break;
  }
  return QString();
}

}  // namespace

// libDir must end in a slash, as file names are joined straight onto it. Writing again replaces
// the script but keeps args.txt and pids, so earlier runs still count.
void WriteFakeEncoder(const QString& libDir, const FakeEncoderOptions& options) {
  QDir().mkpath(libDir);
  // "--help" (the program's question for the usable encoders) is answered
  // and not recorded as a run. A run's record is gathered first and appended
  // in one write, so runs that overlap do not mix their lines.
  QString script = QStringLiteral("#!/bin/sh\n") + FakeHelpAnswer(SoftwareVideoEncoders() + options.hardwareEncoders) +
                   QStringLiteral(
                       "here=$(dirname \"$0\")\n"
                       "record='--run--\n'\n"
                       "in=\n"
                       "out=\n"
                       "prev=\n"
                       "for a in \"$@\"; do\n"
                       "  record=\"$record$a\n\"\n"
                       "  if [ \"$prev\" = \"-i\" ]; then in=$a; fi\n"
                       "  if [ \"$prev\" = \"-o\" ]; then out=$a; fi\n"
                       "  prev=$a\n"
                       "done\n"
                       "printf '%s' \"$record\" >> \"$here/args.txt\"\n");
  if (options.progress)
    script += QStringLiteral(
        "printf 'Encoding: task 1 of 1, 50.00 %% (10.00 fps, avg 10.00 fps, ETA 00h00m01s)\\r'\n");
  if (options.outputFirst) script += OutputLines(options.output);
  // Written after the record and any early output, so an id in this file means both are done.
  script += QStringLiteral("echo $$ >> \"$here/pids\"\n");
  if (!options.waitFor.isEmpty())
    script += QStringLiteral("while [ ! -e \"$here\"/%1 ]; do sleep 0.05; done\n").arg(ShellQuoted(options.waitFor));
  // exec replaces the shell, so none of the steps added below is reached: no failure, late output,
  // error lines or exit code.
  if (options.endless)
    script += QStringLiteral("exec sleep 3600\n");
  else if (options.sleepMs > 0)
    script += QStringLiteral("sleep %1\n").arg(QString::number(options.sleepMs / 1000.0, 'f', 3));
  // Looks for the text anywhere in the source's file name, without its folder. The run fails
  // before a late output is written, but an early one stays.
  if (!options.failFor.isEmpty())
    script += QStringLiteral("case \"${in##*/}\" in *%1*) exit 1;; esac\n").arg(ShellQuoted(options.failFor));
  if (!options.outputFirst) script += OutputLines(options.output);
  if (!options.errorLines.isEmpty()) {
    // printf repeats its format for each argument, so one call prints every line.
    script += QStringLiteral("printf '%s\\n'");
    for (const QString& line : options.errorLines) script += QLatin1Char(' ') + ShellQuoted(line);
    script += QStringLiteral(" >&2\n");
  }
  script += QStringLiteral("exit %1\n").arg(options.exitCode);

  QFile file(libDir + QStringLiteral("HandBrakeCLI"));
  file.open(QIODevice::WriteOnly | QIODevice::Truncate);
  file.write(script.toUtf8());
  file.close();
  file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup |
                      QFile::ReadOther | QFile::ExeOther);
}

void WriteFakeEncoder(const QString& libDir, int exitCode, int sleepMs) {
  FakeEncoderOptions options;
  options.exitCode = exitCode;
  options.sleepMs = sleepMs;
  // A run meant to succeed leaves a full copy of its input; one meant to fail leaves only a short
  // text.
  options.output = exitCode == 0 ? FakeEncoderOptions::Output::Copy : FakeEncoderOptions::Output::Text;
  WriteFakeEncoder(libDir, options);
}

QList<QStringList> FakeEncoderRuns(const QString& libDir) {
  QList<QStringList> runs;
  QFile file(libDir + QStringLiteral("args.txt"));
  if (!file.open(QIODevice::ReadOnly)) return runs;
  for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
    // Lines before the first marker and empty arguments are dropped, and an argument holding a
    // line end comes back as two. No file yet means no runs.
    if (line == QStringLiteral("--run--"))
      runs.append(QStringList());
    else if (!runs.isEmpty() && !line.isEmpty())
      runs.last().append(line);
  }
  return runs;
}

QList<qint64> FakeEncoderPids(const QString& libDir) {
  QList<qint64> pids;
  QFile file(libDir + QStringLiteral("pids"));
  if (!file.open(QIODevice::ReadOnly)) return pids;
  // A line still being written has no line end yet and is not counted.
  const QList<QByteArray> lines = file.readAll().split('\n');
  // The piece after the last line end is left out: "12\n34" gives only 12, while "12\n34\n" gives
  // both.
  for (qsizetype i = 0; i + 1 < lines.size(); ++i) pids << lines.at(i).toLongLong();
  return pids;
}

QString ProcessGroupStates(qint64 group) {
  QString states;
  for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
    if (entry.toLongLong() <= 0) continue;
    QFile stat(QStringLiteral("/proc/%1/stat").arg(entry));
    if (!stat.open(QIODevice::ReadOnly)) continue;
    const QByteArray text = stat.readAll();
    // After the name in brackets: state, parent, group.
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    if (fields.size() > 2 && fields.at(2).toLongLong() == group && fields.at(0) != "Z")
      states += QString::fromLatin1(fields.at(0));
  }
  return states;
}

bool GroupsStopped(const QList<qint64>& groups) {
  for (qint64 group : groups) {
    const QString states = ProcessGroupStates(group);
    // A group with no live process does not count as stopped. "TT" passes, "TS" does not.
    if (states.isEmpty() || states.count(QLatin1Char('T')) != states.size()) return false;
  }
  return true;
}

QString RunOption(const QStringList& run, const QString& option) {
  const qsizetype i = run.indexOf(option);
  // Empty both when the option is missing and when nothing follows it.
  return i >= 0 && i + 1 < run.size() ? run.at(i + 1) : QString();
}
