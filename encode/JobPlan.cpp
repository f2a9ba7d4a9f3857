#include "encode/JobPlan.h"

#include "encode/BitrateAudioArgs.h"
#include "encode/CommandLine.h"
#include "encode/OutputCheck.h"
#include "encode/ProfileArgs.h"
#include "probe/MediaValues.h"
#include "probe/TrackSelection.h"
#include "settings/ItemSettings.h"

namespace {

// A sample starting at this second or earlier is refused: the movie is
// shorter than 182 s.
constexpr int kLatestRefusedSampleStart = 60;
const QString kZeroTime = QStringLiteral("00:00:00");

QString Framed(const QString& label, const QString& value) {
  return label + QLatin1Char('%') + value + QLatin1Char('%');
}

// The non-empty entries of a per-stream field as label + k + ": %value%".
template <typename Field>
void LogEach(QStringList& log, const QString& label, const Field& field) {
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
  OneBased<QString, 5> menuIds = facts.VideoMenuId;
  for (int k = 1; k <= menuIds.size(); ++k)
    if (!menuIds[k].isEmpty()) menuIds[k] = ExtractParenthesized(menuIds[k]);
  LogEach(log, QStringLiteral(" Video Menu ID"), menuIds);
}

void LogTextStreams(QStringList& log, const MediaFacts& facts) {
  for (int i = 1; i <= facts.TextLang.size(); ++i) {
    const QString number = QString::number(i) + QStringLiteral(": ");
    if (!facts.TextLang.at(i - 1).isEmpty()) log << Framed(QStringLiteral(" Text Lang ") + number, facts.TextLang.at(i - 1));
    if (!facts.TextFormat.at(i - 1).isEmpty())
      log << Framed(QStringLiteral(" Text Format ") + number, facts.TextFormat.at(i - 1));
  }
}

// The width box's text the settings stand for.
QString ResizeTextFor(const FileSettings& settings, const PlanContext& context) {
  const int position = ResizeChoicePosition(settings.Resize);
  if (!context.WidthChosen || position <= 0) return context.OriginalText;
  return ResizeChoiceTable().at(position);
}

struct AudioSelection {
  AudioKeepFlags Keep;
  QString Pattern;
  bool ForcedKeepAll = false;
};

// The streams in the default language, or every tagged stream when "Keep
// every audio" is ticked; when no stream is kept, every tagged stream.
AudioSelection SelectAudio(const MediaFacts& facts, const FileSettings& settings, bool logged, QStringList& log) {
  AudioSelection selection;
  const auto keep = [&](const AudioKeepFlags& flags, const QString& label) {
    selection.Keep = flags;
    selection.Pattern += AudioKeepPatternOf(flags);
    if (logged) log << Framed(label, selection.Pattern);
  };
  const auto keepAll = [&] {
    keep(SelectAllAudio(facts.AudioLanguage, facts.VideoId[1]), QStringLiteral(" AL array (keep all): "));
  };
  if (settings.KeepAllAudio)
    keepAll();
  else
    keep(SelectAudioByLanguage(facts.AudioLanguage, facts.AudioStreamCount, facts.VideoId[1], settings.AudioLang),
         QStringLiteral(" AL array: "));
  if (KeepsNothing(selection.Pattern)) {
    selection.ForcedKeepAll = true;
    selection.Pattern.clear();
    keepAll();
  }
  return selection;
}

void PlanOutput(JobPlan& plan, const MediaFacts& facts, const FileSettings& settings, const PlanContext& context) {
  OutputFilterInput in;
  in.CurrentFile = plan.File;
  in.SampleMode = plan.Kind == RunKind::Sample;
  in.VideoStandard = facts.VideoStandard;
  in.SourceWidth = facts.Width;
  in.VideoLength = plan.Source.VideoLength;
  in.StartBaseline = kZeroTime;
  in.FormatIndex = settings.FileFormat;
  in.ProfileIndex = settings.Presets;
  in.TwoPassIndex = settings.TwoPass ? 1 : 0;
  in.NoCrop = settings.NoCrop;
  in.Decomb = settings.Decomb;
  in.TuneIndex = settings.Tune;
  in.ResizeText = ResizeTextFor(settings, context);
  in.OriginalText = context.OriginalText;
  in.StartEditText = CutStartText(settings);
  in.StopEditText = CutStopText(settings, plan.Source.VideoLength);
  const OutputFilterArgs out = OutputAndFilterArgsFor(in, context.Exists, context.MakeSuffix);

  JobFragments& job = plan.Fragments;
  job.InputPath = out.InputPath;
  job.OutputFormat = out.OutputFormat;
  job.OutputBase = out.Name.OutputBase;
  job.TwoPassArg = out.TwoPassArg;
  job.CropArg = out.CropArg;
  job.DecombArg = out.DecombArg;
  job.DetelecineArg = out.DetelecineArg;
  job.TuneArg = out.TuneArg;
  job.WidthArg = out.WidthArg;
  job.StartAtArg = out.Range.StartAtArg;
  job.StopAtArg = out.Range.StopAtArg;
  plan.SourceBase = out.Name.SourceBase;
  plan.SampleStart = out.Range.SampleStart;
  plan.OutputLog = out.Log;
}

// A built-in device preset decides codec, size, frame rate and rate control:
// nothing of ours may override it.
void LeaveVideoToThePreset(JobPlan& plan, QStringList& log) {
  JobFragments& job = plan.Fragments;
  for (QString* fragment : {&job.EncoderArg, &job.VideoBitrateArg, &job.TwoPassArg, &job.WidthArg, &job.X264ProfileArg,
                            &job.H264LevelArg, &job.TuneArg, &job.X264OptionsArg, &job.FrameRateArg, &job.VfrArg,
                            &job.AnamorphicArg, &job.CropArg, &job.DecombArg})
    fragment->clear();
  log << QStringLiteral(" Video: decided by the preset.");
}

void PlanEncoding(JobPlan& plan, const MediaFacts& facts, const FileSettings& settings, const PlanContext& context) {
  JobFragments& job = plan.Fragments;
  QStringList& log = plan.EncodeLog;
  const int profile = settings.Presets;
  job.OutputFormat = OutputFormatFor(settings.FileFormat, profile);
  const ProfileArgs args = ProfileArgsFor(profile, QString());
  job.PresetArg = args.PresetArg;
  job.X264ProfileArg = args.X264ProfileArg;
  job.H264LevelArg = args.H264LevelArg;
  job.EncoderArg = args.EncoderArg;
  job.TitleArg = args.TitleArg;
  job.X264OptionsArg = args.X264OptionsArg;
  job.AnamorphicArg = args.AnamorphicArg;
  job.VfrArg = args.VfrArg;
  if (!args.LogLine.isEmpty()) log << args.LogLine;

  log << QStringLiteral(" ------------- Program Section -------------");
  if (PresetDecidesVideo(profile)) {
    LeaveVideoToThePreset(plan, log);
  } else {
    VideoBitrateInput video;
    video.AutoBitrate = settings.AutoBitrate;
    video.OriginalBitrate = settings.OriginalBitrate;
    video.ProfileIndex = profile;
    video.SourceWidth = facts.Width;
    video.SourceBitrate = plan.Source.BitrateText;
    video.SpinValue = settings.VideoBitrate;
    const VideoBitrateDecision bitrate = DecideVideoBitrate(video);
    plan.SpinWrites = bitrate.SpinWrites;
    job.VideoBitrateArg = bitrate.VideoBitrateArg;
    log << bitrate.Log;
    job.FrameRateArg = FrameRateArgFor(facts.FrameRate);
  }

  if (const auto audioBitrate = AudioBitrateFor(AudioBitrateIndex(settings.AudioBitrate))) job.AudioBitrateArg = *audioBitrate;
  job.SampleRateArg = QStringLiteral(" -R 48");
  job.DrcArg = QStringLiteral(" -D 0");
  job.GainArg = GainArgFor(settings.Gain);
  job.MixdownArg = MixdownArgFor(settings.Mixdown).value_or(QString());

  const int codec = settings.AudioCodec;
  if (facts.AudioStreamCount > 1) {
    const AudioSelection selection = SelectAudio(facts, settings, !context.ListUsed, log);
    plan.KeepAllAudioForced = selection.ForcedKeepAll && !settings.KeepAllAudio;
    const AudioTracks tracks = settings.KeepAllAudio || selection.ForcedKeepAll
                                   ? AudioTrackLists(selection.Keep, codec)
                                   : AudioEncoderChoice(selection.Keep, facts.AudioFormat, codec);
    job.AudioTrackArg = tracks.TrackArg;
    job.AudioEncoderArg = tracks.EncoderArg;
  } else if (facts.AudioStreamCount == 1) {
    job.AudioTrackArg = QStringLiteral("1");
    job.AudioEncoderArg = AudioEncoderName(codec);
  }
  log << AudioLogLines(job);

  job.SubtitleArg = SubtitleFragment(facts.TextStreamCount, settings.SubSettings - 1, plan.Source.SubtitleTrackArg);
  plan.SampleTooShort = plan.Kind == RunKind::Sample && plan.SampleStart <= kLatestRefusedSampleStart;
  if (!plan.SampleTooShort) plan.CommandLine = AssembleCommandLine(job, context.ProgramName);
  plan.Arguments = EncoderArguments(job, context.PresetFile);
  plan.OutputPath = job.OutputBase + QLatin1Char('.') + job.OutputFormat;
  plan.ExpectedSeconds = ExpectedOutputSeconds(plan.Source.VideoLength, job.StartAtArg, job.StopAtArg);
}

}  // namespace

SourceReading ReadSource(const QString& file, const MediaFacts& facts, const FileSettings& settings) {
  SourceReading source;
  QStringList& log = source.Log;
  LogStreams(log, file, facts, settings);

  log << Framed(QStringLiteral(" Video duration: "), facts.DurationText);
  const DurationParts parts = ParseDurationText(facts.DurationText);
  log << Framed(QStringLiteral(" Video hours: "), parts.Hours) << Framed(QStringLiteral(" Video minutes: "), parts.Minutes)
      << Framed(QStringLiteral(" Video seconds: "), parts.Seconds);
  source.VideoLength = FormatVideoLength(parts);

  source.BitrateText = NormalizeBitrateText(facts.BitrateText);
  if (facts.BitrateIsOverall) {
    log << Framed(QStringLiteral(" Video bitrate (overall): "), source.BitrateText);
  } else {
    log << Framed(QStringLiteral(" Video bitrate (original): "), source.BitrateText);
    source.StreamBitrate = source.BitrateText;
  }
  log << Framed(QStringLiteral(" Video frame rate "), facts.FrameRate)
      << Framed(QStringLiteral(" Video standard "), facts.VideoStandard)
      << Framed(QStringLiteral(" Video width: "), facts.Width) << Framed(QStringLiteral(" Video height: "), facts.Height);
  LogTextStreams(log, facts);

  source.SubtitleTrackArg = ChooseSubtitleTracks(facts.TextStreamCount, settings.SubSettings - 1, facts.TextLang,
                                                 facts.TextFormat, settings.SubtitleLang);
  log << Framed(QStringLiteral(" Valid Text Stream: "), source.SubtitleTrackArg);
  source.Width = NumberOrZero(facts.Width);
  return source;
}

JobPlan PlanJob(const QString& file, const MediaFacts& facts, const FileSettings& settings, RunKind kind,
                const PlanContext& context) {
  JobPlan plan;
  plan.File = file;
  plan.Kind = kind;
  plan.Source = ReadSource(file, facts, settings);
  PlanOutput(plan, facts, settings, context);
  if (kind != RunKind::Analyse) PlanEncoding(plan, facts, settings, context);
  return plan;
}

QString CutStartText(const FileSettings& settings) {
  return settings.Cut ? TimeOfSeconds(settings.Cut->StartSeconds) : kZeroTime;
}

QString CutStopText(const FileSettings& settings, const QString& videoLength) {
  return settings.Cut ? TimeOfSeconds(settings.Cut->StopSeconds) : videoLength;
}

int SecondsOfTime(const QString& text) {
  const QStringList parts = QString(text).replace(QLatin1Char(' '), QLatin1Char('0')).split(QLatin1Char(':'));
  int seconds = 0;
  for (const QString& part : parts) seconds = seconds * 60 + NumberOrZero(part);
  return seconds;
}

QString TimeOfSeconds(int seconds) {
  const auto two = [](int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
  return two(seconds / 3600) + QLatin1Char(':') + two(seconds / 60 % 60) + QLatin1Char(':') + two(seconds % 60);
}
