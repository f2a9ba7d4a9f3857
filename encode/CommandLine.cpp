#include "encode/CommandLine.h"

#include "encode/ProfileArgs.h"

namespace {

// Removes `remove` blanks at the first run of `runLength` blanks outside
// double quotes.
void ShortenFirstRun(QString& line, int runLength, int remove) {
  bool quoted = false;
  int run = 0;
  for (int i = 0; i < line.size(); ++i) {
    const QChar c = line.at(i);
    if (c == QLatin1Char('"')) quoted = !quoted;
    run = (!quoted && c == QLatin1Char(' ')) ? run + 1 : 0;
    if (run == runLength) {
      line.remove(i - runLength + 1, remove);
      return;
    }
  }
}

// A fragment holding one option: the option, then everything after its first
// blank as one value. A lone flag gives itself; an option whose value is
// empty gives nothing.
QStringList OptionAndValue(const QString& fragment) {
  int start = 0;
  while (start < fragment.size() && fragment.at(start) == QLatin1Char(' ')) ++start;
  const QString text = fragment.mid(start);
  if (text.isEmpty()) return {};
  const int blank = text.indexOf(QLatin1Char(' '));
  if (blank < 0) return {text};
  const QString value = text.mid(blank + 1);
  if (value.isEmpty()) return {};
  return {text.left(blank), value};
}

// A fragment of several fixed options and values, split at its blanks.
QStringList Words(const QString& fragment) { return fragment.split(QLatin1Char(' '), Qt::SkipEmptyParts); }

QStringList Option(const QString& option, const QString& value) {
  return value.isEmpty() ? QStringList() : QStringList{option, value};
}

}  // namespace

QString SubtitleFragment(int textStreamCount, int subtitleMode, const QString& subtitleTrackArg) {
  if (textStreamCount < 1 || subtitleMode == 2 || subtitleTrackArg.isEmpty()) return QString();
  return QStringLiteral("--subtitle ") + subtitleTrackArg;
}

QString AssembleCommandLine(const JobFragments& job, const QString& programName) {
  const QString q = QStringLiteral("\"");
  const QString s = QStringLiteral(" ");
  const QStringList pieces{programName + QStringLiteral(" -i ") + q,  // 1
                           job.InputPath,
                           q + s,
                           job.PresetArg,
                           s,  // 5
                           job.TitleArg,
                           s,
                           job.StartAtArg,
                           s,
                           job.StopAtArg,  // 10
                           QStringLiteral(" -o ") + q,
                           job.OutputBase,
                           QStringLiteral("."),
                           job.OutputFormat,
                           q + QStringLiteral(" -f "),  // 15
                           job.OutputFormat,
                           s,
                           job.X264ProfileArg,
                           s,
                           job.H264LevelArg,  // 20
                           s,
                           job.TuneArg,
                           s,
                           job.DetelecineArg,
                           s,  // 25
                           job.DecombArg,
                           s,
                           job.WidthArg,
                           s,
                           job.AnamorphicArg,  // 30
                           s,
                           job.CropArg,
                           s,
                           job.EncoderArg,
                           s,  // 35
                           job.VideoBitrateArg,
                           s,
                           job.TwoPassArg,
                           s,
                           job.FrameRateArg,  // 40
                           s,
                           job.SubtitleArg,
                           s,
                           job.VfrArg,
                           QStringLiteral(" -a "),  // 45
                           job.AudioTrackArg,
                           QStringLiteral(" -E "),
                           job.AudioEncoderArg,
                           QStringLiteral(" -B "),
                           job.AudioBitrateArg,  // 50
                           job.MixdownArg,
                           job.SampleRateArg,
                           job.DrcArg,
                           job.GainArg,
                           s,  // 55
                           job.X264OptionsArg};
  return TidySpacing(pieces.join(QString()));
}

QString TidySpacing(QString line) {
  for (int round = 0; round < 5; ++round) ShortenFirstRun(line, 3, 2);
  for (int round = 0; round < 5; ++round) ShortenFirstRun(line, 2, 1);
  return line;
}

QStringList EncoderArguments(const JobFragments& job, const QString& presetFile) {
  QStringList args{QStringLiteral("-i"), job.InputPath};
  const QString preset = PresetNameOf(job.PresetArg);
  if (!preset.isEmpty())
    args << QStringLiteral("--preset-import-file") << presetFile << QStringLiteral("--preset=") + preset;
  args << Words(job.TitleArg) << OptionAndValue(job.StartAtArg) << OptionAndValue(job.StopAtArg);
  args << QStringLiteral("-o") << job.OutputBase + QLatin1Char('.') + job.OutputFormat;
  args << Option(QStringLiteral("-f"), job.OutputFormat);
  for (const QString* fragment : {&job.X264ProfileArg, &job.H264LevelArg, &job.TuneArg, &job.DetelecineArg,
                                  &job.DecombArg, &job.WidthArg})
    args << OptionAndValue(*fragment);
  args << Words(job.AnamorphicArg) << OptionAndValue(job.CropArg) << OptionAndValue(job.EncoderArg)
       << OptionAndValue(job.VideoBitrateArg) << Words(job.TwoPassArg) << OptionAndValue(job.FrameRateArg)
       << OptionAndValue(job.SubtitleArg) << OptionAndValue(job.VfrArg);
  args << Option(QStringLiteral("-a"), job.AudioTrackArg) << Option(QStringLiteral("-E"), job.AudioEncoderArg)
       << Option(QStringLiteral("-B"), job.AudioBitrateArg);
  for (const QString* fragment : {&job.MixdownArg, &job.SampleRateArg, &job.DrcArg, &job.GainArg})
    args << OptionAndValue(*fragment);
  args << Words(job.X264OptionsArg);
  return args;
}
