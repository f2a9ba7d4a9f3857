#pragma once
// Everything of a job that depends on the source's place on disk, the filter
// choices and the time range: the output name, two-pass, crop, decomb,
// detelecine, tune, width and the start and stop fragments.

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// length characters, each drawn from a-z and 0-9.
QString RandomText(int length);

using FileExists = std::function<bool(const QString& path)>;
using SuffixMaker = std::function<QString()>;

struct OutputName {
  QString SourceBase;  // the source's folder, ending with "/"
  QString OutputBase;  // the output path without "." and extension
};

// True when any directory entry has this name, a dangling link included.
bool NameTaken(const QString& path);

// The output beside the source: the source's name without its last
// extension, "_sample" appended for a sample; then "_" and six random
// characters while that name with outputFormat is taken, so no file that is
// there already is ever written over.
OutputName ChooseOutputName(const QString& inputPath, const QString& outputFormat, bool sampleMode,
                            const FileExists& exists, const SuffixMaker& makeSuffix = SuffixMaker());

// "--detelecine" for a TV standard other than PAL; empty for PAL or none.
QString DetelecineArgFor(const QString& videoStandard);
// Tune items 0 "None", 1 "Film", 2 "Animation"; no value for no item (the
// fragment stays as it was).
std::optional<QString> TuneArgFor(int tuneIndex);

struct WidthChoice {
  QString WidthArg;
  QString LogLine;
};
// resizeText: the width box's text ("1280 px" or the "Original" text
// originalText). A choice wider than the source keeps previousWidthArg.
WidthChoice WidthArgFor(const QString& resizeText, const QString& originalText, const QString& sourceWidth,
                        const QString& previousWidthArg);

struct TimeRange {
  QString StartHour, StartMin, StartSec;  // without a leading zero
  QString StopHour, StopMin, StopSec;
  QString GlobalStartTime, GlobalStopTime;  // "hh:mm:ss"
  int SampleStart = 0;
  QString StartAtArg, StopAtArg;
  QStringList Log;
};
// startText and stopText: the cut window's edits ("hh:mm:ss", a blank for
// every digit not typed). A sample takes the minute in the middle of
// videoLength. A start equal to startBaseline and a stop equal to
// videoLength give no fragment.
TimeRange TimeRangeFor(const QString& startText, const QString& stopText, const QString& videoLength,
                       const QString& startBaseline, bool sampleMode);

struct OutputFilterInput {
  QString CurrentFile;
  bool SampleMode = false;
  QString VideoStandard;
  QString SourceWidth;
  QString VideoLength;
  QString StartBaseline;
  int FormatIndex = -1;
  int ProfileIndex = -1;
  int TwoPassIndex = -1;
  bool NoCrop = false;
  bool Decomb = false;
  int TuneIndex = -1;
  QString ResizeText;
  QString OriginalText;  // the width box's text for the source's own width
  QString StartEditText;
  QString StopEditText;
  QString PreviousTuneArg;
  QString PreviousWidthArg;
};

struct OutputFilterArgs {
  QString InputPath;
  QString OutputFormat;
  QString TwoPassArg;
  OutputName Name;
  QString CropArg;
  QString DecombArg;
  QString DetelecineArg;
  QString TuneArg;
  QString WidthArg;
  TimeRange Range;
  QStringList Log;  // every line, in order (the time range's included)
};

OutputFilterArgs OutputAndFilterArgsFor(const OutputFilterInput& in, const FileExists& exists,
                                        const SuffixMaker& makeSuffix = SuffixMaker());
