/*
 * Carries a job from the window's controls to its launch, with Job as the state the steps share.
 * StartConversion runs the profile step, then the bitrate and audio step, and launches last, once
 * their fragments are in Job. Some fragments are both input and result, such as PresetArg,
 * TuneArg, WidthArg and VideoBitrateArg, so what they hold when a step begins can matter. Where a
 * control's choice yields no value, several fragments keep the one they had.
 */
#include <QFileInfo>

#include "app/qvmainf.h"
#include "app/widgets/TimeEdit.h"
#include "encode/BitrateAudioArgs.h"
#include "encode/OutputArgs.h"
#include "encode/ProfileArgs.h"
#include "queue/CutForm.h"

// The glue between the settings panel and the argument fragments of a job:
// each method reads the controls, lets the plain functions decide, and writes
// the job state and the log.

void TForm1::StartConversion() {
  BuildProfileArgs();
  BuildBitrateAndAudioArgs();
  AssembleAndLaunch();
}

void TForm1::BuildOutputAndFilterArgs() {
  OutputFilterInput in;
  in.CurrentFile = Job.CurrentFile;
  in.SampleMode = Job.SampleMode == 1;
  in.VideoStandard = Job.VideoStandard;
  in.SourceWidth = Job.SourceWidth;
  in.VideoLength = Job.VideoLength;
  in.StartBaseline = Job.StartBaseline;
  in.FormatIndex = FormatGroupBox->ItemIndex();
  in.ProfileIndex = PresetsBox->ItemIndex();
  in.TwoPassIndex = TWOpassGroupBox->ItemIndex();
  in.NoCrop = NoCropBox->isChecked();
  in.Decomb = DecombBox->isChecked();
  in.TuneIndex = TuneBox->ItemIndex();
  in.ResizeText = ResizeBox->Text();
  in.OriginalText = SpanelText(9);
  in.StartEditText = CutWindow->StartEdit->Text();
  in.StopEditText = CutWindow->StopEdit->Text();
  // The tune and width fragments go in as they stand and are replaced by the result below, so they
  // must not be cleared before this point.
  in.PreviousTuneArg = Job.TuneArg;
  in.PreviousWidthArg = Job.WidthArg;

  // The question whether a file exists is passed in as a function, which keeps the disk access on
  // this side of the call.
  const OutputFilterArgs out =
      OutputAndFilterArgsFor(in, [](const QString& path) { return QFileInfo::exists(path); });
  Job.InputPath = out.InputPath;
  Job.OutputFormat = out.OutputFormat;
  Job.TwoPassArg = out.TwoPassArg;
  Job.SourceBase = out.Name.SourceBase;
  Job.OutputBase = out.Name.OutputBase;
  Job.CropArg = out.CropArg;
  Job.DecombArg = out.DecombArg;
  Job.DetelecineArg = out.DetelecineArg;
  Job.TuneArg = out.TuneArg;
  Job.WidthArg = out.WidthArg;
  // The range is stored both as separate hours, minutes and seconds and as ready arguments; both
  // come from the same result, so they must be copied together.
  const TimeRange& range = out.Range;
  Job.StartHour = range.StartHour;
  Job.StartMin = range.StartMin;
  Job.StartSec = range.StartSec;
  Job.StopHour = range.StopHour;
  Job.StopMin = range.StopMin;
  Job.StopSec = range.StopSec;
  Job.GlobalStartTime = range.GlobalStartTime;
  Job.GlobalStopTime = range.GlobalStopTime;
  Job.SampleStart = range.SampleStart;
  Job.StartAtArg = range.StartAtArg;
  Job.StopAtArg = range.StopAtArg;
  for (const QString& line : out.Log) Log(line);
}

void TForm1::BuildProfileArgs() {
  const int profile = PresetsBox->ItemIndex();
  // The format depends on the profile as well as on the format box, so it is settled again here
  // and replaces what BuildOutputAndFilterArgs may have stored.
  Job.OutputFormat = OutputFormatFor(FormatGroupBox->ItemIndex(), profile);
  // The preset fragment in Job is an input here and is overwritten by the result on the next line.
  const ProfileArgs args = ProfileArgsFor(profile, Job.PresetArg);
  Job.PresetArg = args.PresetArg;
  Job.X264ProfileArg = args.X264ProfileArg;
  Job.H264LevelArg = args.H264LevelArg;
  Job.EncoderArg = args.EncoderArg;
  Job.TitleArg = args.TitleArg;
  Job.X264OptionsArg = args.X264OptionsArg;
  Job.AnamorphicArg = args.AnamorphicArg;
  Job.VfrArg = args.VfrArg;
  if (!args.LogLine.isEmpty()) Log(args.LogLine);
}

void TForm1::BuildBitrateAndAudioArgs() {
  Log(QStringLiteral(" ------------- Program Section -------------"));

  VideoBitrateInput video;
  video.AutoBitrate = AutoBitrateBox->isChecked();
  video.OriginalBitrate = OriginalBitrateBox->isChecked();
  video.ProfileIndex = PresetsBox->ItemIndex();
  video.SourceWidth = Job.SourceWidth;
  // Job.VideoBitrateArg must still hold the source's bitrate here; further down the decided
  // bitrate takes its place.
  video.SourceBitrate = Job.VideoBitrateArg;
  video.SpinValue = VBitrateSpin->value();
  video.SpinMinimum = VBitrateSpin->minimum();
  video.SpinMaximum = VBitrateSpin->maximum();
  const VideoBitrateDecision bitrate = DecideVideoBitrate(video);
  // Through the spin, so that its change handling stores the value used.
  for (int value : bitrate.SpinWrites) VBitrateSpin->setValue(value);
  // Assigned after the spin writes, so that the decided text has the last word over what their
  // change handling stored.
  Job.VideoBitrateArg = bitrate.VideoBitrateArg;
  for (const QString& line : bitrate.Log) Log(line);

  // A box position without a bitrate leaves the fragment as it was.
  if (const auto audioBitrate = AudioBitrateFor(ABitrateBox->ItemIndex())) Job.AudioBitrateArg = *audioBitrate;
  // This fragment carries its option name and a leading space, while AudioTrackArg below holds
  // only the bare value.
  Job.SampleRateArg = QStringLiteral(" -R 48");
  Job.DrcArg = QStringLiteral(" -D 0");
  Job.GainArg = GainArgFor(GainSpin->value());
  MixdownChange();

  // Cleared whatever the stream count is, so that a source with one audio stream or none does not
  // show an earlier source's pattern.
  Job.AudioKeepPattern.clear();
  const int codec = AudioCodecBox->ItemIndex();
  if (Job.AudioStreamCount > 1) {
    SelectAudioTracks();
    // Keeping every track needs only the keep flags and the codec; otherwise the streams' own
    // formats take part in the choice too.
    const AudioTracks tracks = KeepAllAudioBox->isChecked() ? AudioTrackLists(Job.AudioKeep, codec)
                                                            : AudioEncoderChoice(Job.AudioKeep, Job.AudioFormat, codec);
    Job.AudioTrackArg = tracks.TrackArg;
    Job.AudioEncoderArg = tracks.EncoderArg;
  } else if (Job.AudioStreamCount == 1) {
    // A single stream leaves nothing to select, so it is named directly and SelectAudioTracks is
    // not run.
    Job.AudioTrackArg = QStringLiteral("1");
    if (!AudioEncoderName(codec).isEmpty()) Job.AudioEncoderArg = AudioEncoderName(codec);
  }
  for (const QString& line : AudioLogLines(Job)) Log(line);
}

void TForm1::MixdownChange() {
  // Also called while the arguments are built, so that the fragment follows the box at launch even
  // if no change was signalled before.
  if (const auto mixdown = MixdownArgFor(MixdownBox->ItemIndex())) Job.MixdownArg = *mixdown;
}
