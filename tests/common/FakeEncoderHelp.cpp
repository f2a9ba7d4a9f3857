/*
 * Builds the text a fake encoder prints for "--help", and the shell lines that print it. The text
 * lists the wanted video encoders, then a fixed set of audio ones, and is wrapped in a test on the
 * first argument. That block can head a larger script or, as in the last function here, make up
 * nearly the whole of one.
 */
#include "tests/common/FakeEncoderHelp.h"

#include <QDir>
#include <QFile>

QStringList SoftwareVideoEncoders() {
  return {QStringLiteral("svt_av1"), QStringLiteral("x264"), QStringLiteral("x264_10bit"), QStringLiteral("x265"),
          QStringLiteral("x265_10bit"), QStringLiteral("mpeg4"), QStringLiteral("VP9")};
}

QString FakeHelpText(const QStringList& videoEncoders) {
  const QString indent = QStringLiteral("                               ");
  QString text = QStringLiteral(
      "Video Options ----------------------------------------------------------------\n\n"
      "   -e, --encoder <string>  Select video encoder:\n");
  for (const QString& name : videoEncoders) text += indent + name + QLatin1Char('\n');
  text += QStringLiteral(
      "       --encoder-preset <string>\n"
      "                           Adjust video encoding settings for a particular\n\n"
      "Audio Options ----------------------------------------------------------------\n\n"
      "   -E, --aencoder <string> Select audio encoder(s):\n");
  // The indent is the same as for the video names, so only the lines between the lists tell them
  // apart.
  for (const char* name : {"none", "av_aac", "copy:aac", "ac3"}) text += indent + QLatin1String(name) + QLatin1Char('\n');
  return text;
}

QString FakeHelpAnswer(const QStringList& videoEncoders) {
  // The quotes around HELP make the shell print the text unchanged. The text must end in a line
  // end, or the closing HELP would not stand alone on its line and the here-document would run on.
  return QStringLiteral("if [ \"$1\" = \"--help\" ]; then\ncat <<'HELP'\n") + FakeHelpText(videoEncoders) +
         QStringLiteral("HELP\nexit 0\nfi\n");
}

void WriteFakeHelpEncoder(const QString& libDir, const QStringList& videoEncoders) {
  QDir().mkpath(libDir);
  QFile file(libDir + QStringLiteral("HandBrakeCLI"));
  file.open(QIODevice::WriteOnly | QIODevice::Truncate);
  // A call that does not start with "--help" fails with exit code 1.
  file.write((QStringLiteral("#!/bin/sh\n") + FakeHelpAnswer(videoEncoders) + QStringLiteral("exit 1\n")).toUtf8());
  file.close();
  file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}
