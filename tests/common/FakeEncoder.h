#pragma once
// A stand-in for HandBrakeCLI: a shell script that records its arguments (one
// per line, in args.txt beside itself, appended per run with a "--run--"
// separator), prints a progress line, sleeps, copies the file named after "-i"
// to the one named after "-o" (a failing one writes a stub there) and exits with the given code. Asked "--help", it lists the software
// video encoders only and records nothing.

#include <QString>
#include <QStringList>

void WriteFakeEncoder(const QString& libDir, int exitCode, int sleepMs);

// The argument lists of every run recorded in libDir/args.txt.
QList<QStringList> FakeEncoderRuns(const QString& libDir);

// The argument after option in one recorded run; empty when absent.
QString RunOption(const QStringList& run, const QString& option);
