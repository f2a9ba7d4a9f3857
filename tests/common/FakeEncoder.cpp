#include "tests/common/FakeEncoder.h"

#include <QDir>
#include <QFile>

#include "tests/common/FakeEncoderHelp.h"

void WriteFakeEncoder(const QString& libDir, int exitCode, int sleepMs) {
  QDir().mkpath(libDir);
  // "--help" (the program's question for the usable encoders) is answered
  // and not recorded as a run.
  const QString script = QStringLiteral("#!/bin/sh\n") + FakeHelpAnswer(SoftwareVideoEncoders()) +
                         QStringLiteral(
                             "here=$(dirname \"$0\")\n"
                             "echo --run-- >> \"$here/args.txt\"\n"
                             "out=\n"
                             "in=\n"
                             "prev=\n"
                             "for a in \"$@\"; do\n"
                             "  printf '%s\\n' \"$a\" >> \"$here/args.txt\"\n"
                             "  if [ \"$prev\" = \"-o\" ]; then out=$a; fi\n"
                             "  if [ \"$prev\" = \"-i\" ]; then in=$a; fi\n"
                             "  prev=$a\n"
                             "done\n"
                             "printf 'Encoding: task 1 of 1, 50.00 %% (10.00 fps, avg 10.00 fps, ETA 00h00m01s)\\r'\n"
                             "sleep %1\n"
                             "if [ -n \"$out\" ]; then\n"
                             "  if [ %2 -eq 0 ]; then cp \"$in\" \"$out\"; else echo fake > \"$out\"; fi\n"
                             "fi\n"
                             "exit %2\n")
                             .arg(QString::number(sleepMs / 1000.0, 'f', 3))
                             .arg(exitCode);
  QFile file(libDir + QStringLiteral("HandBrakeCLI"));
  file.open(QIODevice::WriteOnly | QIODevice::Truncate);
  file.write(script.toUtf8());
  file.close();
  file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup |
                      QFile::ReadOther | QFile::ExeOther);
}

QList<QStringList> FakeEncoderRuns(const QString& libDir) {
  QList<QStringList> runs;
  QFile file(libDir + QStringLiteral("args.txt"));
  if (!file.open(QIODevice::ReadOnly)) return runs;
  for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
    if (line == QStringLiteral("--run--"))
      runs.append(QStringList());
    else if (!runs.isEmpty() && !line.isEmpty())
      runs.last().append(line);
  }
  return runs;
}

QString RunOption(const QStringList& run, const QString& option) {
  const qsizetype i = run.indexOf(option);
  return i >= 0 && i + 1 < run.size() ? run.at(i + 1) : QString();
}
