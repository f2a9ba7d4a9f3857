// The media probe: reads one source with MediaInfo into the job state, logs
// every finding, offers the widths that fit, chooses the subtitle tracks and
// rejects a source without a picture; then hands over to the encoder steps.

#include "app/ActivityLog.h"
#include "app/qvmainf.h"
#include "app/widgets/TimeEdit.h"
#include "probe/MediaInfoDll.h"
#include "probe/MediaValues.h"
#include "probe/ResizeChoices.h"
#include "probe/TrackSelection.h"
#include "queue/CutForm.h"
#include "queue/TimeTexts.h"

namespace {

using MediaInfoDll::Handle;
using MediaInfoDll::StreamKind;

// ReadStreams appends this many text entries whatever the source holds, so TextLang and TextFormat
// hold 20 entries each after a probe, blanks included. A language search sees no further, while
// BuildSubtitleTrackList still numbers streams beyond the twentieth.
constexpr int kTextStreamsListed = 20;

QString Framed(const QString& label, const QString& value) {
  return label + QLatin1Char('%') + value + QLatin1Char('%');
}

QString Read(Handle media, StreamKind kind, int streamNumber, const char* parameter) {
  return MediaInfoDll::Get(media, kind, streamNumber, QString::fromLatin1(parameter));
}

// The same job state serves one source after another. TextLang and TextFormat must be emptied
// because ReadStreams appends to them, and StreamBitrate because ReadVideoFacts sets it only when
// the video stream states a bitrate of its own.
void ClearStreamFacts(TForm1& form) {
  JobState& job = form.Job;
  job.StreamBitrate.clear();
  job.SubtitleTrackArg.clear();
  job.VideoId.fill(QString());
  job.AudioId.fill(QString());
  job.AudioFormat.fill(QString());
  job.AudioMenuId.fill(QString());
  job.AudioLanguage.fill(QString());
  job.VideoMenuId.fill(QString());
  form.TextLang.clear();
  form.TextFormat.clear();
}

// The job's fields count from 1 and MediaInfo counts streams from 0, hence k - 1: AudioId[1]
// describes audio stream 0. Each slot is queried regardless of the stream counts; MediaInfo
// answers with an empty text for a stream that does not exist, and LogEach passes over those.
void ReadStreams(TForm1& form, Handle media) {
  JobState& job = form.Job;
  job.FileExtension = Read(media, MediaInfoDll::General, 0, "FileExtension");
  job.VideoStreamCount = NumberOrZero(Read(media, MediaInfoDll::General, 0, "VideoCount"));
  job.AudioStreamCount = NumberOrZero(Read(media, MediaInfoDll::General, 0, "AudioCount"));
  job.TextStreamCount = NumberOrZero(Read(media, MediaInfoDll::General, 0, "TextCount"));
  for (int k = 1; k <= job.VideoId.size(); ++k) job.VideoId[k] = Read(media, MediaInfoDll::Video, k - 1, "ID");
  for (int k = 1; k <= job.AudioId.size(); ++k) job.AudioId[k] = Read(media, MediaInfoDll::Audio, k - 1, "ID");
  for (int k = 1; k <= job.AudioFormat.size(); ++k)
    job.AudioFormat[k] = Read(media, MediaInfoDll::Audio, k - 1, "Format");
  for (int k = 1; k <= job.AudioMenuId.size(); ++k)
    job.AudioMenuId[k] = ExtractParenthesized(Read(media, MediaInfoDll::Audio, k - 1, "MenuID/String"));
  for (int k = 1; k <= job.AudioLanguage.size(); ++k)
    job.AudioLanguage[k] = Read(media, MediaInfoDll::Audio, k - 1, "Language/String");
  // Kept as MediaInfo words it. Unlike AudioMenuId, it is cut down to its parenthesized part only
  // later, in LogStreams.
  for (int k = 1; k <= job.VideoMenuId.size(); ++k)
    job.VideoMenuId[k] = Read(media, MediaInfoDll::Video, k - 1, "MenuID/String");
  for (int i = 0; i < kTextStreamsListed; ++i) {
    form.TextLang << Read(media, MediaInfoDll::Text, i, "Language/String");
    form.TextFormat << Read(media, MediaInfoDll::Text, i, "Format");
  }
}

// Logs the non-empty entries of a per-stream field as label + k + ": %value%".
template <typename Field>
void LogEach(TForm1& form, const QString& label, const Field& field) {
  for (int k = 1; k <= field.size(); ++k)
    if (!field[k].isEmpty()) form.Log(Framed(label + QString::number(k) + QStringLiteral(": "), field[k]));
}

void LogStreams(TForm1& form) {
  JobState& job = form.Job;
  form.Log(Framed(QStringLiteral(" File name: "), job.CurrentFile));
  form.Log(Framed(QStringLiteral(" File extension: "), job.FileExtension));
  form.Log(QStringLiteral(" Video Stream Number: ") + QString::number(job.VideoStreamCount));
  form.Log(QStringLiteral(" Audio Stream Number: ") + QString::number(job.AudioStreamCount));
  form.Log(QStringLiteral(" Text Stream Number: ") + QString::number(job.TextStreamCount));
  form.Log(QStringLiteral(" -------------- Audio Section --------------"));
  LogEach(form, QStringLiteral(" Audio ID"), job.AudioId);
  LogEach(form, QStringLiteral(" Audio Menu ID"), job.AudioMenuId);
  LogEach(form, QStringLiteral(" Audio Codec"), job.AudioFormat);
  LogEach(form, QStringLiteral(" Audio Language "), job.AudioLanguage);
  form.Log(Framed(QStringLiteral(" Selected audio language: "), form.AudioLang->Text()));
  form.Log(QStringLiteral(" -------------- Video Section --------------"));
  LogEach(form, QStringLiteral(" Video ID"), job.VideoId);
  // This changes the job state and does not just log it: whoever needs the short form of
  // VideoMenuId depends on LogStreams having run after ReadStreams.
  for (int k = 1; k <= job.VideoMenuId.size(); ++k)
    if (!job.VideoMenuId[k].isEmpty()) job.VideoMenuId[k] = ExtractParenthesized(job.VideoMenuId[k]);
  LogEach(form, QStringLiteral(" Video Menu ID"), job.VideoMenuId);
}

// The length goes to the cut window as its stop time. A range chosen for this
// file replaces the full length afterwards, against the untouched baseline.
void ReadLength(TForm1& form, Handle media) {
  JobState& job = form.Job;
  QString duration = Read(media, MediaInfoDll::Video, 0, "Duration/String1");
  // The container's duration stands in when the video stream states none.
  if (duration.isEmpty()) duration = Read(media, MediaInfoDll::General, 0, "Duration/String");
  form.Log(Framed(QStringLiteral(" Video duration: "), duration));
  const DurationParts parts = ParseDurationText(duration);
  form.Log(Framed(QStringLiteral(" Video hours: "), parts.Hours));
  form.Log(Framed(QStringLiteral(" Video minutes: "), parts.Minutes));
  form.Log(Framed(QStringLiteral(" Video seconds: "), parts.Seconds));
  job.VideoLength = FormatVideoLength(parts);
  form.CutWindow->StopEdit->SetText(job.VideoLength);
  job.GlobalStartTime = QStringLiteral("00:00:00");
  // This has to precede the block below, which may overwrite StartEdit; otherwise the baseline
  // would be the start of the chosen cut.
  job.StartBaseline = BlanksAsZeros(form.CutWindow->StartEdit->Text());
  // The stop time alone tells whether a range was chosen. With an empty start and a stop of
  // 00:01:00 the window shows 00:00:00 to 00:01:00.
  if (!job.CutRangeStop.isEmpty()) {
    form.CutWindow->StartEdit->SetText(job.CutRangeStart.isEmpty() ? QStringLiteral("00:00:00") : job.CutRangeStart);
    form.CutWindow->StopEdit->SetText(job.CutRangeStop);
  }
  // The range is used up here, so that the next source probed does not inherit it.
  job.CutRangeStart.clear();
  job.CutRangeStop.clear();
}

void ReadVideoFacts(TForm1& form, Handle media) {
  JobState& job = form.Job;
  QString bitrate = Read(media, MediaInfoDll::Video, 0, "BitRate/String");
  // Remembered before the fallback overwrites the empty text, because the branch below must still
  // know where the value came from.
  const bool overall = bitrate.isEmpty();
  if (overall) bitrate = Read(media, MediaInfoDll::General, 0, "OverallBitRate/String");
  job.VideoBitrateArg = NormalizeBitrateText(bitrate);
  if (overall) {
    form.Log(Framed(QStringLiteral(" Video bitrate (overall): "), job.VideoBitrateArg));
  } else {
    form.Log(Framed(QStringLiteral(" Video bitrate (original): "), job.VideoBitrateArg));
    // Set only from the video stream's own rate. After a fallback to the overall rate it stays
    // empty, as ClearStreamFacts left it, although VideoBitrateArg is filled in both cases.
    job.StreamBitrate = job.VideoBitrateArg;
  }
  job.FrameRate = Read(media, MediaInfoDll::Video, 0, "FrameRate");
  form.Log(Framed(QStringLiteral(" Video frame rate "), job.FrameRate));
  job.FrameRateArg = FrameRateArgFor(job.FrameRate);
  job.VideoStandard = Read(media, MediaInfoDll::Video, 0, "Standard");
  form.Log(Framed(QStringLiteral(" Video standard "), job.VideoStandard));
  job.SourceWidth = Read(media, MediaInfoDll::Video, 0, "Width");
  form.Log(Framed(QStringLiteral(" Video width: "), job.SourceWidth));
  job.SourceHeight = Read(media, MediaInfoDll::Video, 0, "Height");
  form.Log(Framed(QStringLiteral(" Video height: "), job.SourceHeight));
}

// Indexes both lists by the length of TextLang, which works because ReadStreams appends to the two
// in step. The numbers shown start at 1, like the track numbers SelectSubtitleTrack returns.
void LogTextStreams(TForm1& form) {
  for (int i = 1; i <= form.TextLang.size(); ++i) {
    const QString number = QString::number(i) + QStringLiteral(": ");
    if (!form.TextLang.at(i - 1).isEmpty())
      form.Log(Framed(QStringLiteral(" Text Lang ") + number, form.TextLang.at(i - 1)));
    if (!form.TextFormat.at(i - 1).isEmpty())
      form.Log(Framed(QStringLiteral(" Text Format ") + number, form.TextFormat.at(i - 1)));
  }
}

}  // namespace

// Works on Job.CurrentFile, which the caller must set first. The steps depend on their order:
// clearing precedes the appending in ReadStreams, the subtitle choice needs the text lists, and
// the width test needs SourceWidth from ReadVideoFacts.
void TForm1::ProbeCurrentFile() {
  ClearStreamFacts(*this);
  const Handle media = MediaInfoDll::New();
  MediaInfoDll::Open(media, Job.CurrentFile);
  ReadStreams(*this, media);
  LogStreams(*this);
  ReadLength(*this, media);
  ReadVideoFacts(*this, media);
  LogTextStreams(*this);
  Job.SubtitleTrackArg =
      ChooseSubtitleTracks(Job.TextStreamCount, SubtitleGroup->ItemIndex(), TextLang, TextFormat, SubtitleLang->Text());
  Log(Framed(QStringLiteral(" Valid Text Stream: "), Job.SubtitleTrackArg));

  // A source without a picture width is rejected; the test is the width alone.
  bool logSaved = true;
  const int width = NumberOrZero(Job.SourceWidth);
  if (width != 0) {
    // Refilling empties the box and selects its first entry, so with ResizeChanged other than 0
    // the box is left alone and its current choice survives.
    if (Job.ResizeChanged == 0) FillResizeChoices(width);
  } else {
    Ui->ShowMessage(this, QStringLiteral("Error: the extension is not supported."));
    Log(TimeOfDay() + QStringLiteral(": ERROR - the extension is not supported."));
    logSaved = SaveLog();
    // When the log cannot be saved, neither the box nor JobCancelled is touched; the function then
    // ends at the check after the handle is released.
    if (logSaved) {
      ResizeBox->setEnabled(false);
      Job.JobCancelled = 1;
    }
  }
  // The handle is released ahead of the first return, so no path leaves it open. Closing comes
  // before deleting, since the handle is gone afterwards.
  MediaInfoDll::Close(media);
  MediaInfoDll::Delete(media);
  // The order of the test matters: after a failed save in the branch above, SaveLog is not tried a
  // second time.
  if (!logSaved || !SaveLog()) return;

  // Also runs for a rejected source and for a mere analysis; only the start of the conversion
  // depends on the two flags. A click in the conversion list sets AnalyseOnly to 1 and so ends in
  // SaveLog.
  BuildOutputAndFilterArgs();
  if (Job.AnalyseOnly != 1 && Job.JobCancelled != 1)
    StartConversion();  // saves the log itself before it launches
  else
    SaveLog();  // the lines of the output and filter step reach the file
}

void TForm1::FillResizeChoices(int width) {
  ResizeBox->setEnabled(true);
  ResizeBox->clear();
  // The first entry is a text rather than a width, so widths begin at index 1. A source 1280 wide
  // gets six entries: this one, then 240, 320, 640, 720 and 1280.
  ResizeBox->addItem(SpanelText(9));
  ResizeBox->addItems(ResizeWidthChoices(width));
  ResizeBox->SetItemIndex(0);
}

// Keeps the streams in the default audio language, or every tagged stream
// when "Keep every audio" is ticked; when no stream is kept the box is ticked
// as a user's click would, and every tagged stream is kept from then on.
void TForm1::SelectAudioTracks() {
  // Stores the flags and appends their digits to the pattern. Because it appends, AudioKeepPattern
  // must be emptied before each call.
  const auto keep = [this](const AudioKeepFlags& flags, const QString& label) {
    Job.AudioKeep = flags;
    Job.AudioKeepPattern += AudioKeepPatternOf(flags);
    if (Job.ListUsed != 1) Log(Framed(label, Job.AudioKeepPattern));
  };
  const auto keepAll = [&] {
    keep(SelectAllAudio(Job.AudioLanguage, Job.VideoId[1]), QStringLiteral(" AL array (keep all): "));
  };
  Job.AudioKeepPattern.clear();
  if (KeepAllAudioBox->isChecked())
    keepAll();
  else
    keep(SelectAudioByLanguage(Job.AudioLanguage, Job.AudioStreamCount, Job.VideoId[1], AudioLang->Text()),
         QStringLiteral(" AL array: "));
  // Has to follow the first selection, whose pattern it examines. The box stays ticked, so a later
  // call goes straight to keepAll.
  if (KeepsNothing(Job.AudioKeepPattern)) {
    KeepAllAudioBox->setChecked(true);
    // Without this the pattern would grow to twenty digits, the ten zeros of the failed selection
    // standing in front of the new ones.
    Job.AudioKeepPattern.clear();
    keepAll();
  }
}
