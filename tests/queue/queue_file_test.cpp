/*
 * Turns lists of videos into queue file text and back, and checks which entries, settings and
 * unfinished outputs the reader lets through. Rules() gives the reader its outside knowledge as
 * fixed answers (fallback settings, usable profiles, existing sources), so the listed videos need
 * not be on disk. Missing() is the baseline for refused or absent settings, and Fields() compares
 * two sets of settings. One test makes a round trip in memory, one puts a hand-written entry
 * behind a good one, and one reads damaged files from a temporary folder.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QSet>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <tuple>

#include "encode/EncoderCapabilities.h"
#include "queue/QueueFile.h"
#include "settings/IniFile.h"
#include "settings/Profiles.h"
#include "settings/StoredSettings.h"
#include "tests/common/QtPrinters.h"

// The queue file kept while a batch runs: what is written comes back, and a
// damaged or hand-written file gives only what the window could have set.

namespace {

// The tuple holds references into s, so it must be used while s lives; a comparison within one
// expression may use temporaries. A setting not named here can differ without any comparison
// failing.
auto Fields(const FileSettings& s) {
  return std::tie(s.Presets, s.FileFormat, s.VideoBitrate, s.AutoBitrate, s.OriginalBitrate, s.TwoPass, s.Resize,
                  s.ResizeBoxCount, s.VideoWidth, s.Decomb, s.NoCrop, s.AlwaysMakeASample, s.AudioBitrate,
                  s.AudioCodec, s.AudioLang, s.KeepAllAudio, s.SubtitleLang, s.SubSettings, s.Tune, s.Mixdown,
                  s.Gain, s.Cut);
}

// What a start reads when qv.ini has no keys.
FileSettings Missing() { return LoadSettings(QByteArray(), {"English", "German"}, QStringLiteral("English")); }

// A machine without hardware encoders, where the sources below are there.
QueueFileRules Rules() {
  // Static, so the lambda below can use the set without a capture after Rules() has returned. A
  // test source missing from it counts as gone, and its entry is left out.
  static const QSet<QString> there{"/v/ok.mkv", "/v/a.mkv", "/v/b.mkv", "/videos/with cut.mkv",
                                   "/videos/whole \"quoted\" ä\nline.mp4", "/videos/defaults.avi"};
  // The empty braces stand for a machine with no hardware encoders; an empty answer from
  // MissingEncoder means the profile can be used.
  return QueueFileRules{Missing(), [](int profile) { return MissingEncoder(profile, {}).isEmpty(); },
                        [](const QString& path) { return there.contains(path); }};
}

// Looks the number up rather than fixing it, so the test case follows changes to the profile
// table. Gives the first profile that lacks its encoder, or -1 if there is none.
int HardwareProfile() {
  for (int profile = 0; profile < Profiles::kProfileCount; ++profile)
    if (!MissingEncoder(profile, {}).isEmpty()) return profile;
  return -1;
}

// Every setting away from its default and within its range, so a setting
// that is not written or not read shows.
FileSettings Unusual() {
  // A value the reader refuses would come back as the one from Missing() and break the round trip,
  // so the values must also fit each other: 640 is refused with AudioCodec 0, and AutoBitrate must
  // be off while OriginalBitrate is on. Mixdown 8, SubSettings 3 and Tune 2 are accepted, while
  // one more of each is refused.
  FileSettings s;
  s.Presets = 7;
  s.FileFormat = 1;
  s.VideoBitrate = 2345;
  s.AutoBitrate = false;
  s.OriginalBitrate = true;
  s.TwoPass = true;
  s.Resize = 1280;
  s.ResizeBoxCount = 11;
  s.VideoWidth = 1920;
  s.Decomb = true;
  s.NoCrop = true;
  s.AlwaysMakeASample = true;
  s.AudioBitrate = 640;
  s.AudioCodec = 1;
  s.AudioLang = QStringLiteral("Français");
  s.KeepAllAudio = true;
  s.SubtitleLang = QStringLiteral("日本語");
  s.SubSettings = 3;
  s.Tune = 2;
  s.Mixdown = 8;
  s.Gain = -5;
  return s;
}

TEST(QueueFile, WhatIsWrittenComesBack) {
  FileSettings cut = Unusual();
  cut.Cut = CutRange{75, 3600};
  // The names carry quotes, a letter outside ASCII and a line break, which JSON has to escape or
  // encode. The unfinished output lies beside its source and starts with the source's base name,
  // otherwise the reader would drop it.
  std::vector<VideoItem> items{
      {QStringLiteral("/videos/with cut.mkv"), cut, QStringLiteral("/videos/with cut_sample_a1b2c3.mp4")},
      {QStringLiteral("/videos/whole \"quoted\" ä\nline.mp4"), Unusual()},
      {QStringLiteral("/videos/defaults.avi"), Missing()},
  };
  // An inode beyond what a double holds exactly.
  items[0].PartialOutputCreated = CreatedFile{0xfd01, (quint64{1} << 60) + 1, true};
  const QueueReading read = ReadQueueFileText(QueueFileText(items), Rules());
  EXPECT_EQ(read.Unreadable, QString());
  EXPECT_EQ(read.LeftOut, QStringList());
  // Stops here on a different size, since the loop indexes both lists by the same i.
  ASSERT_EQ(read.Items.size(), items.size());
  for (size_t i = 0; i < items.size(); ++i) {
    SCOPED_TRACE(items[i].FileName.toStdString());
    EXPECT_EQ(read.Items[i].FileName, items[i].FileName);
    EXPECT_EQ(read.Items[i].PartialOutput, items[i].PartialOutput);
    EXPECT_EQ(read.Items[i].PartialOutputCreated.Device, items[i].PartialOutputCreated.Device);
    // Near 2^60 neighbouring doubles are 256 apart, so an inode of 2^60 + 1 passed through a JSON
    // number held as a double would come back as 2^60.
    EXPECT_EQ(read.Items[i].PartialOutputCreated.Inode, items[i].PartialOutputCreated.Inode);
    EXPECT_EQ(read.Items[i].PartialOutputCreated.Marked, items[i].PartialOutputCreated.Marked);
    // A replaced setting is not reported in LeftOut, so only this comparison shows it.
    EXPECT_TRUE(Fields(read.Items[i].Settings) == Fields(items[i].Settings));
  }
  EXPECT_TRUE(ReadQueueFileText(QueueFileText({}), Rules()).Items.empty());
}

// Each entry beside a good one; a setting out of its range takes the value
// of its missing qv.ini key, an entry that cannot be converted as it was
// listed is left out and named.
TEST(QueueFile, EachEntryIsHeldToWhatTheWindowCouldHaveSet) {
  const auto entry = [](const QString& json) {
    return QByteArray(R"({"quillvane-queue": 1, "files": [{"file": "/v/ok.mkv"}, )") + json.toUtf8() + "]}";
  };
  // Builds the expected settings from Missing() plus one change, so a case names only what
  // differs. The change is captured by copy because the returned function outlives the argument.
  const auto with = [](std::function<void(FileSettings&)> change) {
    return [change](FileSettings s) {
      change(s);
      return s;
    };
  };
  // Unlike nullptr, this expects the entry to be kept, with its refused setting back at the
  // fallback.
  const auto same = [](FileSettings s) { return s; };
  struct Case {
    const char* name;
    QString json;
    std::function<FileSettings(FileSettings)> expected;  // from Missing(); none: left out
    QString partialOutput = QString();
  };
  // One character over the limit, the shortest text that must be refused.
  const QString longText(IniFile::kMaxValueLength + 1, QLatin1Char('x'));
  // The longest stop is 99:99:99 in seconds: 99*3600 + 99*60 + 99 = 362439, so 362440 is refused.
  // A bad source or cut loses the whole entry, while a bad setting loses only itself: AudioCodec 0
  // with bitrate 640 keeps the codec and takes the fallback bitrate. For /v/b.mkv an output is
  // kept directly in /v or in the named output folder /w, but not in /w/x or under the name c.mkv.
  const Case cases[] = {
      // The source.
      {"a relative path", R"({"file": "b.mkv"})", nullptr},
      {"a file that is not there", R"({"file": "/v/gone.mkv"})", nullptr},
      {"no file", R"({"settings": {}})", nullptr},
      {"a file name that is no text", R"({"file": 12})", nullptr},
      // The cut range.
      {"a stop before the start", R"({"file": "/v/b.mkv", "cut": {"start": 500, "stop": 20}})", nullptr},
      {"a stop at the start", R"({"file": "/v/b.mkv", "cut": {"start": 20, "stop": 20}})", nullptr},
      {"a negative stop", R"({"file": "/v/b.mkv", "cut": {"start": 0, "stop": -480}})", nullptr},
      {"a stop past 99:99:99", R"({"file": "/v/b.mkv", "cut": {"start": 0, "stop": 362440}})", nullptr},
      {"a cut in text", R"({"file": "/v/b.mkv", "cut": {"start": "10", "stop": 20}})", nullptr},
      {"a cut in fractions", R"({"file": "/v/b.mkv", "cut": {"start": 1.5, "stop": 20}})", nullptr},
      {"a cut without its stop", R"({"file": "/v/b.mkv", "cut": {"start": 1}})", nullptr},
      {"a cut of the longest range", R"({"file": "/v/b.mkv", "cut": {"start": 0, "stop": 362439}})",
       with([](FileSettings& s) { s.Cut = CutRange{0, 362439}; })},
      // Settings out of range.
      {"a negative video bitrate", R"({"file": "/v/b.mkv", "settings": {"VideoBitrate": -5}})", same},
      {"a gain of a billion", R"({"file": "/v/b.mkv", "settings": {"Gain": 1000000000}})", same},
      {"a gain at its limit", R"({"file": "/v/b.mkv", "settings": {"Gain": -20}})",
       with([](FileSettings& s) { s.Gain = -20; })},
      {"a profile past the last", R"({"file": "/v/b.mkv", "settings": {"Presets": 99}})", same},
      {"a hardware profile this machine lacks",
       QStringLiteral(R"({"file": "/v/b.mkv", "settings": {"Presets": %1}})").arg(HardwareProfile()), same},
      {"a format past MP4", R"({"file": "/v/b.mkv", "settings": {"FileFormat": 2}})", same},
      {"a width not offered", R"({"file": "/v/b.mkv", "settings": {"Resize": 1000}})", same},
      {"an AC3 bitrate with AAC", R"({"file": "/v/b.mkv", "settings": {"AudioCodec": 0, "AudioBitrate": 640}})",
       with([](FileSettings& s) { s.AudioCodec = 0; })},
      {"no audio codec and no bitrate", R"({"file": "/v/b.mkv", "settings": {"AudioCodec": -1, "AudioBitrate": 0}})",
       with([](FileSettings& s) { s.AudioCodec = -1, s.AudioBitrate = 0; })},
      {"a codec past MP3", R"({"file": "/v/b.mkv", "settings": {"AudioCodec": 3}})", same},
      {"a mixdown past 7.1", R"({"file": "/v/b.mkv", "settings": {"Mixdown": 9}})", same},
      {"a subtitle mode past the last", R"({"file": "/v/b.mkv", "settings": {"SubSettings": 4}})", same},
      {"a tune past Animation", R"({"file": "/v/b.mkv", "settings": {"Tune": 3}})", same},
      {"a language longer than qv.ini holds",
       QStringLiteral(R"({"file": "/v/b.mkv", "settings": {"AudioLang": "%1"}})").arg(longText), same},
      {"auto and original bitrate",
       R"({"file": "/v/b.mkv", "settings": {"AutoBitrate": true, "OriginalBitrate": true}})",
       with([](FileSettings& s) { s.AutoBitrate = false, s.OriginalBitrate = true; })},
      {"a setting of another type", R"({"file": "/v/b.mkv", "settings": {"VideoBitrate": "fast"}})", same},
      // The unfinished output, removed at the next start only in its own form.
      {"an output beside its source", R"({"file": "/v/b.mkv", "writing": "/v/b_x1y2z3.mkv"})", same,
       "/v/b_x1y2z3.mkv"},
      {"an output that is no output of its source", R"({"file": "/v/b.mkv", "writing": "/home/me/.bashrc"})", same},
      {"an output in another folder", R"({"file": "/v/b.mkv", "writing": "/w/b_x1y2z3.mkv"})", same},
      {"a relative output", R"({"file": "/v/b.mkv", "writing": "b_x1y2z3.mkv"})", same},
      {"the source as its output", R"({"file": "/v/b.mkv", "writing": "/v/b.mkv"})", same},
      {"an output in the output folder the entry names",
       R"({"file": "/v/b.mkv", "settings": {"OutputFolder": "/w"}, "writing": "/w/b_x1y2z3.mkv"})",
       with([](FileSettings& s) { s.OutputFolder = "/w"; }), "/w/b_x1y2z3.mkv"},
      {"an output beside its source while an output folder is named",
       R"({"file": "/v/b.mkv", "settings": {"OutputFolder": "/w"}, "writing": "/v/b_sample.mkv"})",
       with([](FileSettings& s) { s.OutputFolder = "/w"; }), "/v/b_sample.mkv"},
      {"another file in the output folder",
       R"({"file": "/v/b.mkv", "settings": {"OutputFolder": "/w"}, "writing": "/w/c.mkv"})",
       with([](FileSettings& s) { s.OutputFolder = "/w"; })},
      {"a relative output folder", R"({"file": "/v/b.mkv", "settings": {"OutputFolder": "w"}})", same},
      {"an output below the output folder",
       R"({"file": "/v/b.mkv", "settings": {"OutputFolder": "/w"}, "writing": "/w/x/b.mkv"})",
       with([](FileSettings& s) { s.OutputFolder = "/w"; })},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QueueReading read = ReadQueueFileText(entry(c.json), Rules());
    EXPECT_EQ(read.Unreadable, QString());
    ASSERT_FALSE(read.Items.empty());
    EXPECT_EQ(read.Items[0].FileName, "/v/ok.mkv");
    // The good entry names no settings, so it must get exactly the fallback ones, whatever stands
    // next to it.
    EXPECT_TRUE(Fields(read.Items[0].Settings) == Fields(Missing()));
    if (!c.expected) {
      EXPECT_EQ(read.Items.size(), 1u);
      EXPECT_EQ(read.LeftOut.size(), 1) << read.LeftOut.join('\n').toStdString();
      // A refused entry leaves no second item to look at.
      continue;
    }
    ASSERT_EQ(read.Items.size(), 2u);
    EXPECT_TRUE(Fields(read.Items[1].Settings) == Fields(c.expected(Missing())));
    EXPECT_EQ(read.Items[1].PartialOutput, c.partialOutput);
    // An output not removed is named, so that nobody wonders why it stays.
    const bool outputRefused = c.json.contains("writing") && c.partialOutput.isEmpty();
    // The entry stays although its output is refused: "/home/me/.bashrc" gives one line in
    // LeftOut, "/v/b_x1y2z3.mkv" none, and a setting put back to its fallback none either.
    EXPECT_EQ(read.LeftOut.size(), outputRefused ? 1 : 0) << read.LeftOut.join('\n').toStdString();
  }
}

TEST(QueueFile, AFileThatCannotBeReadSaysWhy) {
  const QByteArray good = QueueFileText({{QStringLiteral("/v/a.mkv"), Unusual()}});
  QTemporaryDir dir;
  // The file is closed, and its text flushed, when out goes out of scope, before any reader opens
  // the path. EXPECT is used because ASSERT cannot stand in a function that returns a value.
  const auto file = [&dir](const char* name, const QByteArray& text) {
    const QString path = dir.filePath(QLatin1String(name));
    QFile out(path);
    EXPECT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(text);
    return path;
  };
  // Blanks after the list: valid JSON, and larger than any list of ours.
  QByteArray large = good;
  // The blanks end up inside the object only if the byte taken off is its closing brace.
  large.chop(1);
  // The blanks alone reach the limit, so the whole is over it by the size of the good text,
  // however long that is.
  large += QByteArray(kMaxQueueFileSize, ' ') + "}";
  struct Case {
    const char* name;
    QString path;
  };
  const Case cases[] = {
      {"empty", file("empty", "")},
      {"cut short", file("short", good.left(good.size() / 2))},
      {"not JSON", file("text", "files: /v/a.mkv")},
      {"JSON of something else", file("other", R"({"files": [{"file": "/v/a.mkv"}]})")},
      {"a later version", file("later", R"({"quillvane-queue": 2, "files": [{"file": "/v/a.mkv"}]})")},
      {"larger than the limit", file("large", large)},
      {"a folder", dir.path()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QueueReading read = ReadQueueFile(c.path, Rules());
    // A damaged file yields a reason and no items, whereas a damaged entry costs only itself.
    EXPECT_FALSE(read.Unreadable.isEmpty());
    EXPECT_TRUE(read.Items.empty());
  }
  // The short and large files are made from this same text, so its being read shows that they fail
  // for the change made to them.
  EXPECT_EQ(ReadQueueFile(file("good", good), Rules()).Items.size(), 1u);
}

}  // namespace
