#include "encode/OutputArgs.h"

#include <QFileInfo>
#include <QRandomGenerator>

#include "platform/Platform.h"
#include "encode/ProfileArgs.h"
#include "probe/MediaValues.h"

namespace {

struct TimeParts {
  QString Hour, Min, Sec;
};

// The three parts of an "hh:mm:ss" text, every blank turned into "0".
TimeParts SplitTime(const QString& text) {
  auto part = [&text](int from) { return text.mid(from, 2).replace(QLatin1Char(' '), QLatin1Char('0')); };
  return {part(0), part(3), part(6)};
}

QString DropLeadingZero(const QString& part) { return part.startsWith(QLatin1Char('0')) ? part.mid(1, 1) : part; }

QString Percent(const QString& label, const QString& value) {
  return label + QLatin1Char('%') + value + QLatin1Char('%');
}

// Logs the parts, then keeps them without their leading zero; returns the
// time in seconds.
int TakeTime(const TimeParts& parts, const QString& which, QString* hour, QString* min, QString* sec,
             QString* joined, QStringList* log) {
  *log << Percent(QStringLiteral(" %1 hour: ").arg(which), parts.Hour)
       << Percent(QStringLiteral(" %1 min: ").arg(which), parts.Min)
       << Percent(QStringLiteral(" %1 sec: ").arg(which), parts.Sec);
  *joined = parts.Hour + QLatin1Char(':') + parts.Min + QLatin1Char(':') + parts.Sec;
  *hour = DropLeadingZero(parts.Hour);
  *min = DropLeadingZero(parts.Min);
  *sec = DropLeadingZero(parts.Sec);
  const int seconds = 3600 * NumberOrZero(*hour) + 60 * NumberOrZero(*min) + NumberOrZero(*sec);
  *log << Percent(QStringLiteral(" %1 time in sec: ").arg(which), QString::number(seconds));
  return seconds;
}

}  // namespace

QString RandomText(int length) {
  static const QString kChars = QStringLiteral("abcdefghijklmnopqrstuvwxyz0123456789");
  QString text;
  for (int i = 0; i < length; ++i) text += kChars.at(static_cast<int>(QRandomGenerator::global()->bounded(kChars.size())));
  return text;
}

OutputName ChooseOutputName(const QString& inputPath, const QString& outputFormat, bool sampleMode,
                            const FileExists& exists, const SuffixMaker& makeSuffix) {
  const int slash = inputPath.lastIndexOf(Platform::Separator());
  const QString fileName = inputPath.mid(slash + 1);
  const int dot = fileName.lastIndexOf(QLatin1Char('.'));
  const QString namePart = dot >= 0 ? fileName.left(dot) : fileName;

  OutputName name;
  name.SourceBase = inputPath.left(slash + 1);
  const QString base = name.SourceBase + namePart + (sampleMode ? QStringLiteral("_sample") : QString());
  name.OutputBase = base;
  while (exists(name.OutputBase + QLatin1Char('.') + outputFormat))
    name.OutputBase = base + QLatin1Char('_') + (makeSuffix ? makeSuffix() : RandomText(6));
  return name;
}

bool NameTaken(const QString& path) {
  const QFileInfo entry(path);
  return entry.exists() || entry.isSymLink();
}

QString DetelecineArgFor(const QString& videoStandard) {
  return videoStandard.isEmpty() || videoStandard == QStringLiteral("PAL") ? QString() : QStringLiteral("--detelecine");
}

std::optional<QString> TuneArgFor(int tuneIndex) {
  switch (tuneIndex) {
    case 0: return QString();
    case 1: return QStringLiteral("--x264-tune film");
    case 2: return QStringLiteral("--x264-tune animation");
    default: return std::nullopt;
  }
}

WidthChoice WidthArgFor(const QString& resizeText, const QString& originalText, const QString& sourceWidth,
                        const QString& previousWidthArg) {
  if (sourceWidth == QStringLiteral("0")) return {QString(), QStringLiteral(" Width string: None")};
  QString choice = resizeText;
  const int px = choice.indexOf(QStringLiteral(" px"));
  if (px >= 0) choice = choice.left(px);

  QString width = previousWidthArg;
  const int wanted = NumberOrZero(choice);
  const int source = NumberOrZero(sourceWidth);
  if (wanted == source) width = QStringLiteral("-w ") + sourceWidth;
  if (wanted < source) width = QStringLiteral("-w ") + choice;
  if (choice == originalText) width = QStringLiteral("-w ") + sourceWidth;
  return {width, QStringLiteral(" Width string: ") + width};
}

TimeRange TimeRangeFor(const QString& startText, const QString& stopText, const QString& videoLength,
                       const QString& startBaseline, bool sampleMode) {
  TimeRange range;
  const TimeParts start = sampleMode ? TimeParts{QStringLiteral("00"), QStringLiteral("00"), QStringLiteral("00")}
                                     : SplitTime(startText);
  const int startSeconds = TakeTime(start, QStringLiteral("Start"), &range.StartHour, &range.StartMin,
                                    &range.StartSec, &range.GlobalStartTime, &range.Log);
  const int stopSeconds = TakeTime(SplitTime(sampleMode ? videoLength : stopText), QStringLiteral("Stop"),
                                   &range.StopHour, &range.StopMin, &range.StopSec, &range.GlobalStopTime, &range.Log);

  range.SampleStart = stopSeconds / 2 - 30;
  range.Log << Percent(QStringLiteral(" Sample Middle Time: "), QString::number(range.SampleStart));

  const QString startAt = QStringLiteral("--start-at duration:");
  const QString stopAt = QStringLiteral("--stop-at duration:");
  if (sampleMode) {
    range.StartAtArg = startAt + QString::number(range.SampleStart);
    range.StopAtArg = stopAt + QStringLiteral("60");
  } else {
    if (range.GlobalStartTime != startBaseline) range.StartAtArg = startAt + QString::number(startSeconds);
    if (range.GlobalStopTime != videoLength) range.StopAtArg = stopAt + QString::number(stopSeconds - startSeconds);
  }
  range.Log << Percent(QStringLiteral(" GlobalStartTime: "), range.GlobalStartTime)
            << Percent(QStringLiteral(" CutWindow.StartEdit.Text: "), startBaseline)
            << Percent(QStringLiteral(" GlobalStopTime: "), range.GlobalStopTime)
            << Percent(QStringLiteral(" CutWindow.StopEdit.Text: "), videoLength);
  return range;
}

OutputFilterArgs OutputAndFilterArgsFor(const OutputFilterInput& in, const FileExists& exists,
                                        const SuffixMaker& makeSuffix) {
  OutputFilterArgs out;
  out.InputPath = in.CurrentFile;

  out.OutputFormat = OutputFormatFor(in.FormatIndex, in.ProfileIndex);
  out.Log << Percent(QStringLiteral(" Output format: "), out.OutputFormat);

  if (in.TwoPassIndex == 1) {
    out.Log << QStringLiteral(" Two Pass: %None%");
  } else {
    out.TwoPassArg = QStringLiteral("-2 -T");
    out.Log << Percent(QStringLiteral(" Two Pass: "), out.TwoPassArg);
  }

  out.Name = ChooseOutputName(out.InputPath, out.OutputFormat, in.SampleMode, exists, makeSuffix);
  out.Log << Percent(QStringLiteral(" Saved filename with path: "), out.Name.OutputBase);

  out.CropArg = in.NoCrop ? QStringLiteral("--crop 0:0:0:0") : QString();
  out.Log << (in.NoCrop ? QStringLiteral(" Crop: ") + out.CropArg : QStringLiteral(" Crop: Auto"));
  out.DecombArg = in.Decomb ? QStringLiteral("--decomb") : QString();
  out.Log << (in.Decomb ? QStringLiteral(" Decomb: ") + out.DecombArg : QStringLiteral(" Decomb: None"));
  out.DetelecineArg = DetelecineArgFor(in.VideoStandard);
  out.Log << Percent(QStringLiteral(" Detelecine: "), out.DetelecineArg);

  out.TuneArg = TuneArgFor(in.TuneIndex).value_or(in.PreviousTuneArg);

  const WidthChoice width = WidthArgFor(in.ResizeText, in.OriginalText, in.SourceWidth, in.PreviousWidthArg);
  out.WidthArg = width.WidthArg;
  out.Log << width.LogLine;

  out.Range = TimeRangeFor(in.StartEditText, in.StopEditText, in.VideoLength, in.StartBaseline, in.SampleMode);
  out.Log << out.Range.Log;
  return out;
}
