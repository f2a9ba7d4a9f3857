/*
 * Reads a media file's properties as texts through the run-time bound library and turns some of
 * them into numbers. Both functions take a handle through the same order of calls: New, Open, the
 * reads, Close, Delete. One gathers the whole record of facts, with fixed numbers of stream slots
 * whatever the file holds; the other wants the duration alone and limits the parsing before it
 * opens the file.
 */
#include "probe/MediaProbe.h"

#include <QFileInfo>

#include "probe/MediaInfoDll.h"
#include "probe/MediaValues.h"

namespace {

using MediaInfoDll::Handle;
using MediaInfoDll::StreamKind;

constexpr int kTextStreamsListed = 20;

QString Read(Handle media, StreamKind kind, int streamNumber, const char* parameter) {
  return MediaInfoDll::Get(media, kind, streamNumber, QString::fromLatin1(parameter));
}

}  // namespace

// A failed Open does not end the function early. Without a loaded library the handle is null, so
// texts come back empty, counts are 0 and DurationSeconds keeps its -1.
MediaFacts ReadMediaFacts(const QString& path) {
  MediaFacts facts;
  const Handle media = MediaInfoDll::New();
  facts.Opened = MediaInfoDll::Open(media, path);
  facts.Format = Read(media, MediaInfoDll::General, 0, "Format");
  facts.FileExtension = Read(media, MediaInfoDll::General, 0, "FileExtension");
  facts.VideoStreamCount = NumberOrZero(Read(media, MediaInfoDll::General, 0, "VideoCount"));
  facts.AudioStreamCount = NumberOrZero(Read(media, MediaInfoDll::General, 0, "AudioCount"));
  facts.TextStreamCount = NumberOrZero(Read(media, MediaInfoDll::General, 0, "TextCount"));
  // Slots count from 1 and the library's streams from 0, so VideoId[1] is stream 0. Slots beyond
  // the last stream get empty texts.
  for (int k = 1; k <= facts.VideoId.size(); ++k) {
    facts.VideoId[k] = Read(media, MediaInfoDll::Video, k - 1, "ID");
    facts.VideoMenuId[k] = Read(media, MediaInfoDll::Video, k - 1, "MenuID/String");
  }
  for (int k = 1; k <= facts.AudioId.size(); ++k) {
    facts.AudioId[k] = Read(media, MediaInfoDll::Audio, k - 1, "ID");
    facts.AudioFormat[k] = Read(media, MediaInfoDll::Audio, k - 1, "Format");
    facts.AudioMenuId[k] = ExtractParenthesized(Read(media, MediaInfoDll::Audio, k - 1, "MenuID/String"));
    facts.AudioLanguage[k] = Read(media, MediaInfoDll::Audio, k - 1, "Language/String");
    facts.AudioChannels[k] = NumberOrZero(Read(media, MediaInfoDll::Audio, k - 1, "Channel(s)"));
  }
  // Both lists end up with 20 entries, existing stream or not, so an index means the same stream
  // in each; TextStreamCount tells how many are real.
  for (int i = 0; i < kTextStreamsListed; ++i) {
    facts.TextLang << Read(media, MediaInfoDll::Text, i, "Language/String");
    facts.TextFormat << Read(media, MediaInfoDll::Text, i, "Format");
  }
  facts.DurationText = Read(media, MediaInfoDll::Video, 0, "Duration/String1");
  if (facts.DurationText.isEmpty()) facts.DurationText = Read(media, MediaInfoDll::General, 0, "Duration/String");
  facts.BitrateText = Read(media, MediaInfoDll::Video, 0, "BitRate/String");
  // Set before the fallback fills the text, since emptiness is what marks the video bitrate as
  // absent.
  facts.BitrateIsOverall = facts.BitrateText.isEmpty();
  if (facts.BitrateIsOverall) facts.BitrateText = Read(media, MediaInfoDll::General, 0, "OverallBitRate/String");
  facts.FrameRate = Read(media, MediaInfoDll::Video, 0, "FrameRate");
  facts.VideoStandard = Read(media, MediaInfoDll::Video, 0, "Standard");
  facts.Width = Read(media, MediaInfoDll::Video, 0, "Width");
  facts.Height = Read(media, MediaInfoDll::Video, 0, "Height");
  bool ok = false;
  const double milliseconds = Read(media, MediaInfoDll::General, 0, "Duration").toDouble(&ok);
  // The library gives milliseconds: "75500" becomes 75.5. An empty text fails to convert and
  // leaves -1.
  if (ok) facts.DurationSeconds = milliseconds / 1000.0;
  MediaInfoDll::Close(media);
  MediaInfoDll::Delete(media);
  return facts;
}

double MediaDurationSeconds(const QString& path) {
  // Also turns away directories, before a handle exists that would need deleting.
  if (!QFileInfo(path).isFile()) return -1;
  MediaInfoDll::Handle media = MediaInfoDll::New();
  // The container's headers alone: a quarter of a full read of a finished
  // HandBrakeCLI output, and the same duration (none for one whose encoder
  // was killed). Set on this handle only; sources are read in full.
  MediaInfoDll::Option(media, QStringLiteral("File_ParseSpeed"), QStringLiteral("0"));
  MediaInfoDll::Open(media, path);
  bool ok = false;
  const double milliseconds =
      MediaInfoDll::Get(media, MediaInfoDll::General, 0, QStringLiteral("Duration")).toDouble(&ok);
  MediaInfoDll::Close(media);
  MediaInfoDll::Delete(media);
  return ok ? milliseconds / 1000.0 : -1;
}
