#pragma once
// Everything of a job that depends on the source's place on disk, the filter
// choices and the time range: the output name, two-pass, crop, decomb,
// detelecine, tune, width and the range converted.

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "encode/JobOptions.h"
#include "model/CutRange.h"

// length characters, each drawn from a-z and 0-9.
QString RandomText(int length);

using FileExists = std::function<bool(const QString& path)>;
using SuffixMaker = std::function<QString()>;

struct OutputName {
  QString SourceBase;  // the folder the output is in (the source's, or the output folder), ending with "/"
  QString OutputBase;  // the output path without "." and extension
};

// True when any directory entry has this name, a dangling link included.
bool NameTaken(const QString& path);

// True when path has the form of an output ChooseOutputName gives source
// (beside it or in outputFolder when one is given, its name, "_sample", a
// random suffix, an extension the program writes: ".mkv", ".mp4" or ".m4v")
// and is not the source itself.
bool IsOutputNameOf(const QString& path, const QString& source, const QString& outputFolder = QString());

// The output beside the source, or in outputFolder when one is given: the
// source's name without its last extension, "_sample" appended for a
// sample; then "_" and six random characters while that name with
// outputFormat is taken, so no file that is there already is ever written
// over, in either place.
OutputName ChooseOutputName(const QString& inputPath, const QString& outputFormat, bool sampleMode,
                            const FileExists& exists, const SuffixMaker& makeSuffix = SuffixMaker(),
                            const QString& outputFolder = QString());

// "--detelecine" for a TV standard other than PAL; nothing for PAL or none.
QStringList DetelecineOptions(const QString& videoStandard);
// Tune items 1 "Film" and 2 "Animation"; nothing for 0 "None" or no item.
QStringList TuneOptions(int tuneIndex);

// The width the encoder is told: the chosen one when it is not wider than
// the source, the source's own when none is chosen; none when the source
// has no width or the choice is wider than the source.
std::optional<int> PlannedWidth(const std::optional<int>& chosenWidth, int sourceWidth);

struct TimeRange {
  PlannedRange Range;
  int SampleStart = 0;
  QStringList Log;
};
// A cut range (none: the whole file) of a source lengthSeconds long. A
// sample takes the minute in the middle of the source. An end that is the
// source's own (start 0, stop at the length) is left to the encoder.
TimeRange TimeRangeFor(const std::optional<CutRange>& cut, int lengthSeconds, bool sampleMode);

struct OutputFilterInput {
  QString CurrentFile;
  QString OutputFolder;  // empty: beside the source
  bool SampleMode = false;
  QString VideoStandard;
  int SourceWidth = 0;
  int LengthSeconds = 0;
  int FormatIndex = -1;
  int ProfileIndex = -1;
  int TwoPassIndex = -1;
  bool NoCrop = false;
  bool Decomb = false;
  int TuneIndex = -1;
  std::optional<int> ChosenWidth;  // none keeps the source's width
  std::optional<CutRange> Cut;
};

// The output, the filters and the time range of a job. A profile whose
// preset decides the video gets no two-pass, crop, decomb, tune or width
// option, and its log lines say so.
struct OutputFilterArgs {
  QString OutputFormat;
  OutputName Name;
  QStringList TwoPass;
  QStringList Crop;
  QStringList Decomb;
  QStringList Detelecine;
  QStringList Tune;
  std::optional<int> Width;
  TimeRange Range;
  QStringList Log;  // every line, in order (the time range's included)
};

OutputFilterArgs OutputAndFilterArgsFor(const OutputFilterInput& in, const FileExists& exists,
                                        const SuffixMaker& makeSuffix = SuffixMaker());
