/*
 * Turns a source's facts and the settings into a JobPlan in three steps, each leaving in the plan
 * what the next one reads. ReadSource works out length, bitrate, subtitle tracks and width;
 * PlanOutput hands these to OutputAndFilterArgsFor and stores the name, filters and time range;
 * PlanEncoding adds the profile, bitrate and audio options, then joins everything into the command
 * line and argument list. PlanJob runs them in that order and leaves out the last for an analysis.
 * A refused source or a sample that is too short is recorded in the plan as a value, and planning
 * goes on past it.
 */
#include "encode/JobPlan.h"

#include "encode/BitrateAudioArgs.h"
#include "encode/CommandLine.h"
#include "encode/FrameRateArgs.h"
#include "encode/OutputCheck.h"
#include "encode/ProfileOptions.h"
#include "encode/SurroundAudio.h"
#include "probe/MediaValues.h"
#include "probe/TrackSelection.h"
#include "settings/ItemSettings.h"

namespace {

// A sample starting at this second or earlier is refused.
constexpr int kLatestRefusedSampleStart = 60;

QString Framed(const QString& label, const QString& value) {
  return label + QLatin1Char('%') + value + QLatin1Char('%');
}

// The non-empty entries of a per-stream field as label + k + ": %value%".
template <typename Field>
void LogEach(QStringList& log, const QString& label, const Field& field) {
  // The field counts from 1, so k is both the index and the number shown; an empty entry is
  // skipped without renumbering those after it.
  for (int k = 1; k <= field.size(); ++k)
    if (!field[k].isEmpty()) log << Framed(label + QString::number(k) + QStringLiteral(": "), field[k]);
}

void LogStreams(QStringList& log, const QString& file, const MediaFacts& facts, const FileSettings& settings) {
  log << Framed(QStringLiteral(" File name: "), file) << Framed(QStringLiteral(" File extension: "), facts.FileExtension)
      << QStringLiteral(" Video Stream Number: ") + QString::number(facts.VideoStreamCount)
      << QStringLiteral(" Audio Stream Number: ") + QString::number(facts.AudioStreamCount)
      << QStringLiteral(" Text Stream Number: ") + QString::number(facts.TextStreamCount)
      << QStringLiteral(" -------------- Audio Section --------------");
  LogEach(log, QStringLiteral(" Audio ID"), facts.AudioId);
  LogEach(log, QStringLiteral(" Audio Menu ID"), facts.AudioMenuId);
  LogEach(log, QStringLiteral(" Audio Codec"), facts.AudioFormat);
  LogEach(log, QStringLiteral(" Audio Language "), facts.AudioLanguage);
  log << Framed(QStringLiteral(" Selected audio language: "), settings.AudioLang)
      << QStringLiteral(" -------------- Video Section --------------");
  LogEach(log, QStringLiteral(" Video ID"), facts.VideoId);
  // Changed in a copy: facts is const, and only the logged text is rewritten.
  OneBased<QString, 5> menuIds = facts.VideoMenuId;
  for (int k = 1; k <= menuIds.size(); ++k)
    if (!menuIds[k].isEmpty()) menuIds[k] = ExtractParenthesized(menuIds[k]);
  LogEach(log, QStringLiteral(" Video Menu ID"), menuIds);
}

void LogTextStreams(QStringList& log, const MediaFacts& facts) {
  // The lists are read from 0 while the log counts from 1. TextFormat is read at TextLang's
  // indexes, so it must be at least as long.
  for (int i = 1; i <= facts.TextLang.size(); ++i) {
    const QString number = QString::number(i) + QStringLiteral(": ");
    if (!facts.TextLang.at(i - 1).isEmpty()) log << Framed(QStringLiteral(" Text Lang ") + number, facts.TextLang.at(i - 1));
    if (!facts.TextFormat.at(i - 1).isEmpty())
      log << Framed(QStringLiteral(" Text Format ") + number, facts.TextFormat.at(i - 1));
  }
}

// The width a person chose for this run; none keeps each source's own.
std::optional<int> ChosenWidth(const FileSettings& settings, const PlanContext& context) {
  // Both conditions are needed: a Resize value counts only when it was picked for this run and has
  // a position above 0 among the choices.
  if (!context.WidthChosen || ResizeChoicePosition(settings.Resize) <= 0) return std::nullopt;
  return settings.Resize;
}

struct AudioSelection {
  AudioKeepFlags Keep;
  // Made from Keep by AudioKeepPatternOf; it is what KeepsNothing tests and the log shows.
  QString Pattern;
  bool ForcedKeepAll = false;
};

// The streams in the default language, or every stream when "Keep every
// audio" is ticked; when no stream is in the default language, every stream:
// keeping nothing would leave the encoder its own default of the first track
// alone.
AudioSelection SelectAudio(const MediaFacts& facts, const FileSettings& settings, bool logged, QStringList& log) {
  AudioSelection selection;
  // Appends to Pattern instead of replacing it, so Pattern must be cleared before a second call,
  // as the fallback below does.
  const auto keep = [&](const AudioKeepFlags& flags, const QString& label) {
    selection.Keep = flags;
    selection.Pattern += AudioKeepPatternOf(flags);
    if (logged) log << Framed(label, selection.Pattern);
  };
  const auto keepAll = [&] {
    keep(SelectAllAudio(facts.AudioStreamCount, facts.VideoId[1]), QStringLiteral(" AL array (keep all): "));
  };
  if (settings.KeepAllAudio)
    keepAll();
  else
    keep(SelectAudioByLanguage(facts.AudioLanguage, facts.AudioStreamCount, facts.VideoId[1], settings.AudioLang),
         QStringLiteral(" AL array: "));
  // With two streams, neither in AudioLang, the first selection keeps nothing; the pattern is
  // emptied and both streams are kept. When logging is on, the log then holds a line for each of
  // the two selections.
  if (KeepsNothing(selection.Pattern)) {
    selection.ForcedKeepAll = true;
    selection.Pattern.clear();
    keepAll();
  }
  return selection;
}

// Needs File, Kind and Source already set in the plan. context.Exists is called to find a free
// name, so it must hold a function; MakeSuffix may be empty.
void PlanOutput(JobPlan& plan, const MediaFacts& facts, const FileSettings& settings, const PlanContext& context) {
  OutputFilterInput in;
  in.CurrentFile = plan.File;
  in.OutputFolder = settings.OutputFolder;
  in.SampleMode = plan.Kind == RunKind::Sample;
  in.VideoStandard = facts.VideoStandard;
  in.SourceWidth = plan.Source.Width;
  in.LengthSeconds = plan.Source.LengthSeconds;
  in.FormatIndex = settings.FileFormat;
  in.ProfileIndex = settings.Presets;
  in.TwoPassIndex = settings.TwoPass ? 1 : 0;
  in.NoCrop = settings.NoCrop;
  in.Decomb = settings.Decomb;
  in.TuneIndex = settings.Tune;
  in.ChosenWidth = ChosenWidth(settings, context);
  in.Cut = settings.Cut;
  const OutputFilterArgs out = OutputAndFilterArgsFor(in, context.Exists, context.MakeSuffix);

  JobOptions& job = plan.Options;
  job.InputPath = plan.File;
  job.OutputFormat = out.OutputFormat;
  job.OutputBase = out.Name.OutputBase;
  job.TwoPass = out.TwoPass;
  job.Crop = out.Crop;
  job.Decomb = out.Decomb;
  job.Detelecine = out.Detelecine;
  job.Tune = out.Tune;
  job.Width = out.Width;
  job.Range = out.Range.Range;
  // With an output folder set, this is that folder and not the source's own.
  plan.SourceBase = out.Name.SourceBase;
  plan.SampleStart = out.Range.SampleStart;
  plan.OutputLog = out.Log;
}

// Must run after PlanOutput: it reads SampleStart and completes the same Options, whose name,
// format and range go into the output path and the expected length.
void PlanEncoding(JobPlan& plan, const MediaFacts& facts, const FileSettings& settings, const PlanContext& context) {
  JobOptions& job = plan.Options;
  QStringList& log = plan.EncodeLog;
  const int profile = settings.Presets;
  const ProfileOptions options = ProfileOptionsFor(profile);
  job.PresetName = options.PresetName;
  job.X264Profile = options.X264Profile;
  job.H264Level = options.H264Level;
  job.Encoder = options.Encoder;
  job.Title = options.Title;
  job.X264Options = options.X264Options;
  job.Anamorphic = options.Anamorphic;
  job.Vfr = options.Vfr;
  if (!options.LogLine.isEmpty()) log << options.LogLine;

  log << QStringLiteral(" ------------- Program Section -------------");
  if (PresetDecidesVideo(profile)) {
    // A built-in device preset decides codec, size, frame rate and rate
    // control: nothing of ours overrides it.
    log << QStringLiteral(" Video: decided by the preset.");
  } else {
    VideoBitrateInput video;
    video.AutoBitrate = settings.AutoBitrate;
    video.OriginalBitrate = settings.OriginalBitrate;
    video.ProfileIndex = profile;
    video.SourceWidth = facts.Width;
    video.SourceHeight = facts.Height;
    // The text ReadSource normalised, which is the overall bitrate when the stream's own is not
    // known.
    video.SourceBitrate = plan.Source.BitrateText;
    video.SpinValue = settings.VideoBitrate;
    const VideoBitrateDecision bitrate = DecideVideoBitrate(video);
    plan.SpinWrites = bitrate.SpinWrites;
    job.VideoBitrate = bitrate.VideoBitrate;
    log << bitrate.Log;
    job.FrameRate = FrameRateOptions(facts.FrameRate, PresetPeakFrameRate(options.PresetName));
  }

  job.AudioBitrate = AudioBitrateArg(settings.AudioBitrate);
  job.SampleRate = {QStringLiteral("-R"), QStringLiteral("48")};
  job.Drc = {QStringLiteral("-D"), QStringLiteral("0")};
  job.Gain = GainOptions(settings.Gain);
  job.Mixdown = MixdownOptions(settings.Mixdown);

  const int codec = settings.AudioCodec;
  // A single stream is taken as track 1 whatever its language, so the language setting matters
  // only from two streams on. Without audio both texts stay empty.
  if (facts.AudioStreamCount > 1) {
    const AudioSelection selection = SelectAudio(facts, settings, !context.ListUsed, log);
    // ForcedKeepAll can also be set when the user had ticked the choice; only a change the user
    // did not ask for is reported to the panel.
    plan.KeepAllAudioForced = selection.ForcedKeepAll && !settings.KeepAllAudio;
    const AudioTracks tracks = KeptAudioTracks(selection.Keep, facts.AudioFormat, codec,
                                               settings.KeepAllAudio || selection.ForcedKeepAll);
    job.AudioStreams = tracks.TrackArg;
    job.AudioEncoders = tracks.EncoderArg;
  } else if (facts.AudioStreamCount == 1) {
    job.AudioStreams = QStringLiteral("1");
    job.AudioEncoders = AudioEncoderName(codec);
  }
  // Each track its own bitrate and mixdown: the encoder gives a track with
  // none of its own its default, not the value of the track before.
  job.AudioBitrate = PerTrack(job.AudioBitrate, job.AudioStreams);
  // Element 0 is the option and element 1 its value, and only the value is spread over the tracks.
  // An empty list has no element 1, hence the size check.
  if (job.Mixdown.size() == 2) job.Mixdown[1] = PerTrack(job.Mixdown[1], job.AudioStreams);
  // Called once the per-track values are in job, and before AudioLogLines, so that the log tells
  // the final audio options.
  if (const QString surround = AddSurroundTracks(profile, facts, job); !surround.isEmpty()) log << surround;
  log << AudioLogLines(job);

  // Takes the same SubSettings - 1 as ReadSource, so the options agree with the tracks chosen
  // there.
  job.Subtitle = SubtitleOptions(facts.TextStreamCount, settings.SubSettings - 1, plan.Source.SubtitleTracks);
  // A 180 s source starts its sample at 180 / 2 - 30 = 60 and is refused; one of 182 s starts at
  // 61 and passes.
  plan.SampleTooShort = plan.Kind == RunKind::Sample && plan.SampleStart <= kLatestRefusedSampleStart;
  // Stays empty for a refused sample, while the arguments, output path and expected length below
  // are filled all the same. A caller must therefore go by SampleTooShort, not by whether there
  // are arguments.
  if (!plan.SampleTooShort) plan.CommandLine = AssembleCommandLine(job, context.ProgramName);
  plan.Arguments = EncoderArguments(job, context.PresetFile);
  // Joined exactly as ChooseOutputName joined it for its exists test, so this is the path that was
  // found free.
  plan.OutputPath = job.OutputBase + QLatin1Char('.') + job.OutputFormat;
  plan.ExpectedSeconds = ExpectedOutputSeconds(plan.Source.LengthSeconds, job.Range);
}

}  // namespace

// Solves the start in TimeRangeFor backwards: the first accepted start is 61, so half the length
// must be 91 and the length 182. At 181 s the half is 90 and the start 60, still refused. The 30
// here must stay equal to the one there.
int ShortestSampledSeconds() {
  // The sample starts at half the length less 30 s, the half rounded down.
  return (kLatestRefusedSampleStart + 1 + 30) * 2;
}

SourceReading ReadSource(const QString& file, const MediaFacts& facts, const FileSettings& settings) {
  SourceReading source;
  QStringList& log = source.Log;
  LogStreams(log, file, facts, settings);

  log << Framed(QStringLiteral(" Video duration: "), facts.DurationText);
  const DurationParts parts = ParseDurationText(facts.DurationText);
  log << Framed(QStringLiteral(" Video hours: "), parts.Hours) << Framed(QStringLiteral(" Video minutes: "), parts.Minutes)
      << Framed(QStringLiteral(" Video seconds: "), parts.Seconds);
  source.LengthSeconds = LengthSeconds(parts);

  source.BitrateText = NormalizeBitrateText(facts.BitrateText);
  if (facts.BitrateIsOverall) {
    log << Framed(QStringLiteral(" Video bitrate (overall): "), source.BitrateText);
  } else {
    log << Framed(QStringLiteral(" Video bitrate (original): "), source.BitrateText);
    // Set in this branch only, so an overall bitrate never passes for the stream's own.
    source.StreamBitrate = source.BitrateText;
  }
  log << Framed(QStringLiteral(" Video frame rate "), facts.FrameRate)
      << Framed(QStringLiteral(" Video standard "), facts.VideoStandard)
      << Framed(QStringLiteral(" Video width: "), facts.Width) << Framed(QStringLiteral(" Video height: "), facts.Height);
  LogTextStreams(log, facts);

  source.SubtitleTracks = ChooseSubtitleTracks(facts.TextStreamCount, settings.SubSettings - 1, facts.TextLang,
                                                 facts.TextFormat, settings.SubtitleLang);
  log << Framed(QStringLiteral(" Valid Text Stream: "), source.SubtitleTracks);
  // A width of 0 makes PlannedWidth give no width at all, whatever was chosen.
  source.Width = NumberOrZero(facts.Width);
  source.Problem = SourceFailure(facts);
  return source;
}

JobPlan PlanJob(const QString& file, const MediaFacts& facts, const FileSettings& settings, RunKind kind,
                const PlanContext& context) {
  JobPlan plan;
  plan.File = file;
  plan.Kind = kind;
  plan.Source = ReadSource(file, facts, settings);
  PlanOutput(plan, facts, settings, context);
  // An analysis keeps its name, filters and range in Options, but OutputPath, CommandLine and
  // Arguments stay empty and ExpectedSeconds stays 0.
  if (kind != RunKind::Analyse) PlanEncoding(plan, facts, settings, context);
  return plan;
}
