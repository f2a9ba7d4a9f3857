/*
 * Works out where a job's output goes, which filters it passes and which part of the source it
 * converts. OutputAndFilterArgsFor leads: it settles the format first, because a free name can
 * only be looked for with its extension, then the name, the filters and the time range, logging as
 * it goes. The helpers keep no state between calls; the disk is asked only through the exists
 * function passed in and through NameTaken. IsOutputNameOf recognises the names ChooseOutputName
 * builds, so the two must change together.
 */
#include "encode/OutputArgs.h"

#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <utility>

#include "encode/ProfileOptions.h"
#include "platform/Platform.h"

namespace {

// Shared by the random suffix and the pattern in IsOutputNameOf, so that both agree on its length.
constexpr int kSuffixLength = 6;

// The source's folder ending with "/", and its name without the last extension.
std::pair<QString, QString> SourceBaseAndName(const QString& inputPath) {
  // Without a separator the index is -1: the folder comes out empty and the whole path is the
  // name.
  const int slash = inputPath.lastIndexOf(Platform::Separator());
  const QString fileName = inputPath.mid(slash + 1);
  // Only the last extension goes: "film.part1.avi" gives "film.part1".
  const int dot = fileName.lastIndexOf(QLatin1Char('.'));
  return {inputPath.left(slash + 1), dot >= 0 ? fileName.left(dot) : fileName};
}

// The folder ending with one "/".
QString InFolder(const QString& folder) {
  return folder.endsWith(Platform::Separator()) ? folder : folder + Platform::Separator();
}

QString Percent(const QString& label, const QString& value) {
  return label + QLatin1Char('%') + value + QLatin1Char('%');
}

// The hours, minutes and seconds of a time, two digits each, then the
// seconds in all.
void LogTime(int seconds, const QString& which, QStringList* log) {
  // value() gives an empty text for a part that is missing, where indexing would fail.
  const QStringList parts = TimeOfSeconds(seconds).split(QLatin1Char(':'));
  *log << Percent(QStringLiteral(" %1 hour: ").arg(which), parts.value(0))
       << Percent(QStringLiteral(" %1 min: ").arg(which), parts.value(1))
       << Percent(QStringLiteral(" %1 sec: ").arg(which), parts.value(2))
       << Percent(QStringLiteral(" %1 time in sec: ").arg(which), QString::number(seconds));
}

}  // namespace

QString RandomText(int length) {
  // These characters must stay within the [a-z0-9] of IsOutputNameOf, or its pattern would miss
  // the program's own outputs.
  static const QString kChars = QStringLiteral("abcdefghijklmnopqrstuvwxyz0123456789");
  QString text;
  for (int i = 0; i < length; ++i) text += kChars.at(static_cast<int>(QRandomGenerator::global()->bounded(kChars.size())));
  return text;
}

OutputName ChooseOutputName(const QString& inputPath, const QString& outputFormat, bool sampleMode,
                            const FileExists& exists, const SuffixMaker& makeSuffix, const QString& outputFolder) {
  const auto [sourceBase, namePart] = SourceBaseAndName(inputPath);
  OutputName name;
  name.SourceBase = outputFolder.isEmpty() ? sourceBase : InFolder(outputFolder);
  const QString base = name.SourceBase + namePart + (sampleMode ? QStringLiteral("_sample") : QString());
  name.OutputBase = base;
  // Each try starts again from base, so suffixes do not pile up: with "film.mkv" taken, the next
  // try is of the form "film_k3x9qa.mkv". The loop ends only when exists returns false, so
  // makeSuffix must not keep giving a taken name.
  while (exists(name.OutputBase + QLatin1Char('.') + outputFormat))
    name.OutputBase = base + QLatin1Char('_') + (makeSuffix ? makeSuffix() : RandomText(kSuffixLength));
  return name;
}

bool NameTaken(const QString& path) {
  const QFileInfo entry(path);
  // exists() follows a link to its target and is false when the target is gone; isSymLink()
  // catches that case.
  return entry.exists() || entry.isSymLink();
}

// Judges by the form of the name alone and does not look at the disk. A name made with another
// SuffixMaker is recognised only if its suffix is six characters from a-z and 0-9.
bool IsOutputNameOf(const QString& path, const QString& source, const QString& outputFolder) {
  // The same for every source: the extensions of every profile and choice.
  static const QString kEnd =
      QStringLiteral("(_sample)?(_[a-z0-9]{%1})?\\.(%2)")
          .arg(kSuffixLength)
          .arg(OutputFormats().join(QLatin1Char('|')));
  const auto [sourceBase, namePart] = SourceBaseAndName(source);
  const auto hasForm = [&](const QString& folder) {
    // The folder and name are escaped because they may hold pattern characters such as "(" or ".";
    // anchoring makes the whole path match, not a part of it.
    const QRegularExpression form(
        QRegularExpression::anchoredPattern(QRegularExpression::escape(folder + namePart) + kEnd));
    return form.match(path).hasMatch();
  };
  // A source "film.mkv" has the form of its own output, so it is ruled out first.
  return path != source && (hasForm(sourceBase) || (!outputFolder.isEmpty() && hasForm(InFolder(outputFolder))));
}

QStringList DetelecineOptions(const QString& videoStandard) {
  if (videoStandard.isEmpty() || videoStandard == QStringLiteral("PAL")) return {};
  return {QStringLiteral("--detelecine")};
}

QStringList TuneOptions(int tuneIndex) {
  switch (tuneIndex) {
    case 1: return {QStringLiteral("--x264-tune"), QStringLiteral("film")};
    case 2: return {QStringLiteral("--x264-tune"), QStringLiteral("animation")};
    default: return {};
  }
}

// For a source 1280 wide, a choice of 720 gives 720, no choice gives 1280 and a choice of 1920
// gives none.
std::optional<int> PlannedWidth(const std::optional<int>& chosenWidth, int sourceWidth) {
  if (sourceWidth <= 0) return std::nullopt;
  if (!chosenWidth) return sourceWidth;
  if (*chosenWidth <= sourceWidth) return chosenWidth;
  return std::nullopt;
}

TimeRange TimeRangeFor(const std::optional<CutRange>& cut, int lengthSeconds, bool sampleMode) {
  TimeRange range;
  // A sample ignores the cut and is measured on the whole source.
  const int start = !sampleMode && cut ? cut->StartSeconds : 0;
  const int stop = !sampleMode && cut ? cut->StopSeconds : lengthSeconds;
  LogTime(start, QStringLiteral("Start"), &range.Log);
  LogTime(stop, QStringLiteral("Stop"), &range.Log);

  // 600 s gives 270, so the sample runs from 270 to 330. A short source gives a low or even
  // negative start (40 s gives -10); it is not corrected here, and PlanEncoding marks such a
  // sample as too short.
  range.SampleStart = stop / 2 - 30;
  range.Log << Percent(QStringLiteral(" Sample Middle Time: "), QString::number(range.SampleStart));
  if (sampleMode) {
    range.Range = {range.SampleStart, range.SampleStart + 60};
  } else {
    // A cut from 0 to 300 of a 600 s source sets only Stop.
    if (start != 0) range.Range.Start = start;
    if (stop != lengthSeconds) range.Range.Stop = stop;
  }
  range.Log << Percent(QStringLiteral(" GlobalStartTime: "), TimeOfSeconds(start))
            << Percent(QStringLiteral(" CutWindow.StartEdit.Text: "), TimeOfSeconds(0))
            << Percent(QStringLiteral(" GlobalStopTime: "), TimeOfSeconds(stop))
            << Percent(QStringLiteral(" CutWindow.StopEdit.Text: "), TimeOfSeconds(lengthSeconds));
  return range;
}

OutputFilterArgs OutputAndFilterArgsFor(const OutputFilterInput& in, const FileExists& exists,
                                        const SuffixMaker& makeSuffix) {
  OutputFilterArgs out;
  // The built-in presets decide the video's filters and size themselves.
  const bool ours = !PresetDecidesVideo(in.ProfileIndex);
  const auto text = [](const QStringList& options) { return options.join(QLatin1Char(' ')); };

  out.OutputFormat = OutputFormatFor(in.FormatIndex, in.ProfileIndex);
  out.Log << Percent(QStringLiteral(" Output format: "), out.OutputFormat);

  if (ours && in.TwoPassIndex != 1) out.TwoPass = {QStringLiteral("-2"), QStringLiteral("-T")};
  out.Log << Percent(QStringLiteral(" Two Pass: "), out.TwoPass.isEmpty() ? QStringLiteral("None") : text(out.TwoPass));

  out.Name = ChooseOutputName(in.CurrentFile, out.OutputFormat, in.SampleMode, exists, makeSuffix, in.OutputFolder);
  out.Log << Percent(QStringLiteral(" Saved filename with path: "), out.Name.OutputBase);

  if (ours && in.NoCrop) out.Crop = {QStringLiteral("--crop"), QStringLiteral("0:0:0:0")};
  out.Log << QStringLiteral(" Crop: ") + (out.Crop.isEmpty() ? QStringLiteral("Auto") : text(out.Crop));
  if (ours && in.Decomb) out.Decomb = {QStringLiteral("--decomb")};
  out.Log << QStringLiteral(" Decomb: ") + (out.Decomb.isEmpty() ? QStringLiteral("None") : text(out.Decomb));
  // Detelecine follows the source's standard for every profile.
  out.Detelecine = DetelecineOptions(in.VideoStandard);
  out.Log << Percent(QStringLiteral(" Detelecine: "), text(out.Detelecine));

  if (ours) out.Tune = TuneOptions(in.TuneIndex);

  if (ours) out.Width = PlannedWidth(in.ChosenWidth, in.SourceWidth);
  QString width = QStringLiteral("None");
  // The log tells three cases apart: "None" when the preset decides or the source has no width,
  // "-w 720" for a planned width, and an empty text when the choice is wider than the source.
  if (ours && in.SourceWidth > 0) width = out.Width ? QStringLiteral("-w ") + QString::number(*out.Width) : QString();
  out.Log << QStringLiteral(" Width string: ") + width;

  out.Range = TimeRangeFor(in.Cut, in.LengthSeconds, in.SampleMode);
  out.Log << out.Range.Log;
  return out;
}
