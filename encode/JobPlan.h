#pragma once
// A job planned from a file's settings, what the media library found in it
// and the kind of run: the output, the encoder's options, the command line
// and argument list, and the log lines of each step. Nothing here touches a
// window, a file or the settings.

#include <QList>
#include <QString>
#include <QStringList>

#include "encode/FailureReasons.h"
#include "encode/JobOptions.h"
#include "encode/OutputArgs.h"
#include "model/CreatedFile.h"
#include "probe/MediaFacts.h"
#include "model/FileSettings.h"

enum class RunKind { Analyse, Full, Sample };

struct PlanContext {
  // Once the list's add button was used, the audio selection is not logged.
  bool ListUsed = false;
  // The user picked an output width since the last line click; otherwise
  // every source keeps its own width.
  bool WidthChosen = false;
  QString ProgramName;   // the encoder as the logged command line names it
  QString PresetFile;
  FileExists Exists;
  SuffixMaker MakeSuffix;  // empty: random characters
};

// What the probe found, logged, and what follows from the facts alone.
struct SourceReading {
  QStringList Log;  // " File name: " to " Valid Text Stream: "
  int LengthSeconds = 0;
  QString BitrateText;    // kbit/s as read (the stream's own, else the overall)
  QString StreamBitrate;  // the stream's own bitrate; empty when only the overall is known
  QString SubtitleTracks;  // the chosen text streams ("1,2"); empty for none
  int Width = 0;  // 0: the source has no picture and is refused
  std::optional<Failure> Problem;  // why it is refused
  bool Refused() const { return Problem.has_value(); }
};

struct JobPlan {
  QString File;
  RunKind Kind = RunKind::Full;
  SourceReading Source;
  QStringList OutputLog;  // output name, filters and time range
  QStringList EncodeLog;  // profile, " Program Section ", bitrate and audio
  JobOptions Options;
  QString SourceBase;  // the source's folder, ending with "/"
  QString OutputPath;
  // The file the runner created when it took OutputPath; not recorded for an
  // analysis, or when the name could not be taken.
  CreatedFile OutputCreated;
  int SampleStart = 0;
  bool SampleTooShort = false;  // the source is shorter than ShortestSampledSeconds()
  QString CommandLine;
  QStringList Arguments;
  double ExpectedSeconds = 0;  // the length a complete output has
  // Shown on the panel, as the run decided them: the automatic or original
  // bitrate for the bitrate spin, and "Keep every audio" when the language
  // kept no stream.
  QList<int> SpinWrites;
  bool KeepAllAudioForced = false;
};

// The shortest source a sample is made of: the sample is the minute in the
// middle, and must not start in the first minute.
int ShortestSampledSeconds();

SourceReading ReadSource(const QString& file, const MediaFacts& facts, const FileSettings& settings);

// The whole plan; for RunKind::Analyse only the source and output steps.
JobPlan PlanJob(const QString& file, const MediaFacts& facts, const FileSettings& settings, RunKind kind,
                const PlanContext& context);

