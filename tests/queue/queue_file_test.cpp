#include <gtest/gtest.h>

#include <QStringList>
#include <tuple>

#include "queue/QueueFile.h"
#include "tests/common/QtPrinters.h"

// The queue file kept while a batch runs: what is written comes back, and a
// damaged file gives what can still be trusted.

namespace {

auto Fields(const FileSettings& s) {
  return std::tie(s.Presets, s.FileFormat, s.VideoBitrate, s.AutoBitrate, s.OriginalBitrate, s.TwoPass, s.Resize,
                  s.ResizeBoxCount, s.VideoWidth, s.Decomb, s.NoCrop, s.AlwaysMakeASample, s.AudioBitrate,
                  s.AudioCodec, s.AudioLang, s.KeepAllAudio, s.SubtitleLang, s.SubSettings, s.Tune, s.Mixdown,
                  s.Gain, s.Cut);
}

// Every setting away from its default, so a setting that is not written or
// not read shows.
FileSettings Unusual() {
  FileSettings s;
  s.Presets = 7;
  s.FileFormat = 1;
  s.VideoBitrate = 2345;
  s.AutoBitrate = true;
  s.OriginalBitrate = true;
  s.TwoPass = true;
  s.Resize = 1280;
  s.ResizeBoxCount = 11;
  s.VideoWidth = 1920;
  s.Decomb = true;
  s.NoCrop = true;
  s.AlwaysMakeASample = true;
  s.AudioBitrate = 192;
  s.AudioCodec = 2;
  s.AudioLang = QStringLiteral("Français");
  s.KeepAllAudio = true;
  s.SubtitleLang = QStringLiteral("日本語");
  s.SubSettings = 3;
  s.Tune = 4;
  s.Mixdown = 2;
  s.Gain = -5;
  return s;
}

TEST(QueueFile, WhatIsWrittenComesBack) {
  FileSettings cut = Unusual();
  cut.Cut = CutRange{75, 3600};
  FileSettings backwards;
  backwards.Cut = CutRange{90, 30};  // kept as the cut window stored it
  const std::vector<VideoItem> items{
      {QStringLiteral("/videos/with cut.mkv"), cut},
      {QStringLiteral("/videos/whole \"quoted\" ä\nline.mp4"), Unusual()},
      {QStringLiteral("/videos/defaults.avi"), FileSettings()},
      {QStringLiteral("/videos/backwards.mkv"), backwards},
  };
  const std::vector<VideoItem> read = ReadQueueFileText(QueueFileText(items));
  ASSERT_EQ(read.size(), items.size());
  for (size_t i = 0; i < items.size(); ++i) {
    SCOPED_TRACE(items[i].FileName.toStdString());
    EXPECT_EQ(read[i].FileName, items[i].FileName);
    EXPECT_TRUE(Fields(read[i].Settings) == Fields(items[i].Settings));
  }
  EXPECT_TRUE(ReadQueueFileText(QueueFileText({})).empty());
}

TEST(QueueFile, ADamagedFileGivesWhatCanBeTrusted) {
  const QByteArray good = QueueFileText({{QStringLiteral("/v/a.mkv"), Unusual()}});
  const auto entry = [](const char* json) {
    return QByteArray(R"({"quillvane-queue": 1, "files": [{"file": "/v/ok.mkv"}, )") + json + "]}";
  };
  struct Case {
    const char* name;
    QByteArray text;
    QStringList files;
  };
  const Case cases[] = {
      {"empty", "", {}},
      {"cut short by a power cut", good.left(good.size() / 2), {}},
      {"not JSON", "files: /v/a.mkv", {}},
      {"JSON of something else", R"({"files": [{"file": "/v/a.mkv"}]})", {}},
      {"a later version", R"({"quillvane-queue": 2, "files": [{"file": "/v/a.mkv"}]})", {}},
      {"an entry without a file", entry(R"({"settings": {}})"), {"/v/ok.mkv"}},
      {"a file name that is no text", entry(R"({"file": 12})"), {"/v/ok.mkv"}},
      {"a cut in text", entry(R"({"file": "/v/b.mkv", "cut": {"start": "10", "stop": 20}})"), {"/v/ok.mkv"}},
      {"a negative cut", entry(R"({"file": "/v/b.mkv", "cut": {"start": -1, "stop": 20}})"), {"/v/ok.mkv"}},
      {"a cut in fractions", entry(R"({"file": "/v/b.mkv", "cut": {"start": 1.5, "stop": 20}})"), {"/v/ok.mkv"}},
      {"a cut without its stop", entry(R"({"file": "/v/b.mkv", "cut": {"start": 1}})"), {"/v/ok.mkv"}},
      {"a setting of another type", entry(R"({"file": "/v/b.mkv", "settings": {"VideoBitrate": "fast"}})"),
       {"/v/ok.mkv", "/v/b.mkv"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QStringList files;
    for (const VideoItem& item : ReadQueueFileText(c.text)) {
      files << item.FileName;
      EXPECT_EQ(item.Settings.VideoBitrate, 0);
      EXPECT_FALSE(item.Settings.Cut);
    }
    EXPECT_EQ(files, c.files);
  }
}

}  // namespace
