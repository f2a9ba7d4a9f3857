/*
 * Renders one job's options as an argument list for the encoder, a display line for the log and a
 * shell line. EncoderArguments and AssembleCommandLine walk the options in the same order but
 * share no text, so an option added to one has to be added to the other to keep the log true. The
 * display line joins fixed separators even around empty parts and leaves TidySpacing to shorten
 * the gaps, while an empty part adds nothing to the list. ShellCommand takes a finished list and
 * quotes it word by word.
 */
#include "encode/CommandLine.h"

#include <QRegularExpression>
#include <algorithm>

#include "log/OneLine.h"

namespace {

// Removes `remove` blanks at the first run of `runLength` blanks outside
// double quotes.
void ShortenFirstRun(QString& line, int runLength, int remove) {
  // Each double quote flips this, so one without a partner shields the rest of the line.
  bool quoted = false;
  int run = 0;
  for (int i = 0; i < line.size(); ++i) {
    const QChar c = line.at(i);
    if (c == QLatin1Char('"')) quoted = !quoted;
    // A quote or other character ends the run, so blanks on either side of a quoted part are not
    // counted together.
    run = (!quoted && c == QLatin1Char(' ')) ? run + 1 : 0;
    if (run == runLength) {
      // i is the last blank counted: in "a   b" that is 3, so two blanks go from position 1 and "a
      // b" is left. Only one run is shortened per call.
      line.remove(i - runLength + 1, remove);
      return;
    }
  }
}

QStringList StartAt(const PlannedRange& range) {
  if (!range.Start) return {};
  return {QStringLiteral("--start-at"), QStringLiteral("duration:") + QString::number(*range.Start)};
}

// The encoder's stop is a length from the start.
QStringList StopAt(const PlannedRange& range) {
  if (!range.Stop) return {};
  // Start 60 and Stop 90 give "duration:30"; with no start the stop is used as it is.
  return {QStringLiteral("--stop-at"), QStringLiteral("duration:") + QString::number(*range.Stop - range.Start.value_or(0))};
}

QStringList WidthOptions(const std::optional<int>& width) {
  if (!width) return {};
  return {QStringLiteral("-w"), QString::number(*width)};
}

// Drops the option along with an empty value, since an option left alone would take the next word
// as its value.
QStringList Option(const QString& option, const QString& value) {
  return value.isEmpty() ? QStringList() : QStringList{option, value};
}

QString Text(const QStringList& options) { return options.join(QLatin1Char(' ')); }

// A part the command line writes straight after the one before it, with a
// blank of its own.
QString Appended(const QStringList& options) {
  // These parts are listed with no separators between them, so an empty one leaves no gap.
  return options.isEmpty() ? QString() : QLatin1Char(' ') + Text(options);
}

}  // namespace

QStringList SubtitleOptions(int textStreamCount, int subtitleMode, const QString& subtitleTracks) {
  if (textStreamCount < 1 || subtitleMode == 2 || subtitleTracks.isEmpty()) return {};
  return {QStringLiteral("--subtitle"), subtitleTracks};
}

QString AssembleCommandLine(const JobOptions& job, const QString& programName) {
  const QString q = QStringLiteral("\"");
  const QString s = QStringLiteral(" ");
  // The quotes also keep TidySpacing away from blanks inside the name.
  const QString preset = job.PresetName.isEmpty() ? QString() : QStringLiteral("--preset=") + q + job.PresetName + q;
  // Empty parts leave their separators behind: with no preset, title or range, five blanks stand
  // between the input's closing quote and "-o".
  const QStringList pieces{programName + QStringLiteral(" -i ") + q,
                           job.InputPath,
                           q + s,
                           preset,
                           s,
                           Text(job.Title),
                           s,
                           Text(StartAt(job.Range)),
                           s,
                           Text(StopAt(job.Range)),
                           QStringLiteral(" -o ") + q,
                           job.OutputBase,
                           QStringLiteral("."),
                           job.OutputFormat,
                           q + QStringLiteral(" -f "),
                           job.OutputFormat,
                           s,
                           Text(job.X264Profile),
                           s,
                           Text(job.H264Level),
                           s,
                           Text(job.Tune),
                           s,
                           Text(job.Detelecine),
                           s,
                           Text(job.Decomb),
                           s,
                           Text(WidthOptions(job.Width)),
                           s,
                           Text(job.Anamorphic),
                           s,
                           Text(job.Crop),
                           s,
                           Text(job.Encoder),
                           s,
                           Text(job.VideoBitrate),
                           s,
                           Text(job.TwoPass),
                           s,
                           Text(job.FrameRate),
                           s,
                           Text(job.Subtitle),
                           s,
                           Text(job.Vfr),
                           QStringLiteral(" -a "),
                           job.AudioStreams,
                           QStringLiteral(" -E "),
                           job.AudioEncoders,
                           QStringLiteral(" -B "),
                           job.AudioBitrate,
                           Appended(job.Mixdown),
                           Appended(job.SampleRate),
                           Appended(job.Drc),
                           Appended(job.Gain),
                           s,
                           Text(job.X264Options)};
  return TidySpacing(pieces.join(QString()));
}

QString TidySpacing(QString line) {
  // Runs of three go first because they shrink faster: five blanks become three, then one, in two
  // rounds. Each round searches from the left again, and all ten together remove at most 15
  // blanks.
  for (int round = 0; round < 5; ++round) ShortenFirstRun(line, 3, 2);
  for (int round = 0; round < 5; ++round) ShortenFirstRun(line, 2, 1);
  return line;
}

QStringList EncoderArguments(const JobOptions& job, const QString& presetFile) {
  QStringList args{QStringLiteral("-i"), job.InputPath};
  // The name goes without quotes here: no shell parses the list, so they would become part of the
  // name.
  if (!job.PresetName.isEmpty())
    args << QStringLiteral("--preset-import-file") << presetFile << QStringLiteral("--preset=") + job.PresetName;
  args << job.Title << StartAt(job.Range) << StopAt(job.Range);
  args << QStringLiteral("-o") << job.OutputBase + QLatin1Char('.') + job.OutputFormat;
  args << Option(QStringLiteral("-f"), job.OutputFormat);
  // Appending a list adds its words one by one, so each stays a separate argument and an empty
  // part adds none.
  args << job.X264Profile << job.H264Level << job.Tune << job.Detelecine << job.Decomb << WidthOptions(job.Width)
       << job.Anamorphic << job.Crop << job.Encoder << job.VideoBitrate << job.TwoPass << job.FrameRate
       << job.Subtitle << job.Vfr;
  args << Option(QStringLiteral("-a"), job.AudioStreams) << Option(QStringLiteral("-E"), job.AudioEncoders)
       << Option(QStringLiteral("-B"), job.AudioBitrate);
  args << job.Mixdown << job.SampleRate << job.Drc << job.Gain << job.X264Options;
  return args;
}

QString ShellCommand(const QString& program, const QStringList& arguments) {
  // The + asks for at least one character, so an empty word is written as '' and not lost.
  static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_@%+=:,./-]+$"));
  // Octal bytes for what log.txt would escape, and for the backslash that
  // could start an escape there, so the logged line still pastes.
  const auto octal = [](QChar c) { return OneLineEscapes(c) || c == QLatin1Char('\\'); };
  const auto quoted = [&octal](const QString& word) -> QString {
    if (plain.match(word).hasMatch()) return word;
    // A single-quoted shell word has no escapes, so an inner quote closes it, adds \' and opens it
    // again: it's becomes 'it'\''s'.
    if (std::none_of(word.begin(), word.end(), octal)) {
      QString text = word;
      return QLatin1Char('\'') + text.replace(QLatin1Char('\''), QStringLiteral("'\\''")) + QLatin1Char('\'');
    }
    QString text = QStringLiteral("$'");
    for (const QChar c : word) {
      // Bytes get three octal digits each, so a digit that follows is not read as part of them: a
      // newline before 1 gives \0121. U+2028 becomes its three UTF-8 bytes, \342\200\250; the cast
      // to unsigned char keeps such bytes from counting as negative.
      if (c == QLatin1Char('\''))
        text += QStringLiteral("\\'");
      else if (octal(c))
        for (const char byte : QString(c).toUtf8())
          text += QStringLiteral("\\%1").arg(static_cast<unsigned char>(byte), 3, 8, QLatin1Char('0'));
      else
        text += c;
    }
    return text + QLatin1Char('\'');
  };
  QStringList words{quoted(program)};
  for (const QString& argument : arguments) words << quoted(argument);
  return words.join(QLatin1Char(' '));
}
