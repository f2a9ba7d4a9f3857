// What each profile promises a device, checked on real HandBrakeCLI runs of
// short clips made by ffmpeg, read back with libmediainfo: the video codec,
// the size and frame-rate limits, the container, the audio tracks and their
// channels, and that no subtitle is burned into the picture unless asked.
// The encoder gets the arguments planning gives the profile.

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QSize>
#include <cstdio>
#include <QTemporaryDir>
#include <ostream>

#include "encode/EncoderCapabilities.h"
#include "encode/JobPlan.h"
#include "encode/OutputArgs.h"
#include "platform/Platform.h"
#include "probe/MediaInfoDll.h"
#include "probe/MediaProbe.h"
#include "settings/BuiltInPresets.h"
#include "tests/common/TestMedia.h"
#include "tests/encode/JobSetup.h"

namespace {

using MediaInfoDll::Audio;
using MediaInfoDll::General;
using MediaInfoDll::Video;

enum class Source {
  Wide,      // 2560x1440 at 59.94 fps
  Small,     // 640x360 at 59.94 fps, for the HEVC profiles
  Portrait,  // 1080x1920 at 30 fps, a phone's
};

// Every source is black, 2 s long, with 5.1 AC-3 audio in Hungarian and a
// forced Hungarian bitmap subtitle over its first 3.4 s. Each is made on the
// first use of the shared media catalogue, so a test run as a process of its
// own makes (or finds) only the source it reads.
QString Path(Source source) {
  switch (source) {
    case Source::Wide:
      return SharedMedia(SurroundClipWithForcedSubtitleRecipe(2, 2560, 1440, QStringLiteral("60000/1001")));
    case Source::Small:
      return SharedMedia(SurroundClipWithForcedSubtitleRecipe(2, 640, 360, QStringLiteral("60000/1001")));
    case Source::Portrait:
      return SharedMedia(SurroundClipWithForcedSubtitleRecipe(2, 1080, 1920, QStringLiteral("30")));
  }
  return QString();
}

class ProfilePromisesBase {
 protected:
  static void SetUpMedia() {
    ASSERT_TRUE(LoadMediaInfo(Platform::MediaInfoLibrary(QString())));
    QProcess help;
    help.start(QStringLiteral("HandBrakeCLI"), {QStringLiteral("--help")});
    ASSERT_TRUE(help.waitForFinished(60000));
    encoders = VideoEncodersInHelp(QString::fromUtf8(help.readAllStandardOutput()));
  }

  // A job as a batch plans it; the output goes to a folder of its own.
  static JobPlan Planned(Source source, int profile, int formatItem, int subtitleChoice, const QString& outputDir) {
    return Planned(Path(source), profile, formatItem, subtitleChoice, QStringLiteral("Hungarian"), outputDir);
  }
  static JobPlan Planned(const QString& made, int profile, int formatItem, int subtitleChoice, const QString& language,
                         const QString& outputDir) {
    const QString input = outputDir + QStringLiteral("/clip.mkv");
    EXPECT_FALSE(made.isEmpty()) << "the source could not be made";
    EXPECT_TRUE(QFile::copy(made, input));
    FileSettings settings;
    settings.Presets = profile;
    settings.FileFormat = formatItem;
    settings.VideoBitrate = 2000;
    settings.TwoPass = true;  // the group's "No" item: one pass
    settings.AudioCodec = 0;
    settings.AudioBitrate = 160;
    settings.AudioLang = language;
    settings.Mixdown = 4;
    settings.SubSettings = subtitleChoice + 1;
    PlanContext context;
    context.ProgramName = QStringLiteral("HandBrakeCLI");
    context.PresetFile = QStringLiteral(QV_PRESET_FILE);
    context.Exists = NameTaken;
    return PlanJob(input, ReadMediaFacts(input), settings, RunKind::Full, context);
  }

  static QStringList encoders;
};
QStringList ProfilePromisesBase::encoders;

class ProfilePromises : public ::testing::Test, protected ProfilePromisesBase {
 protected:
  static void SetUpTestSuite() { SetUpMedia(); }
};

QString Field(const QString& file, MediaInfoDll::StreamKind kind, int stream, const char* parameter) {
  const MediaInfoDll::Handle media = MediaInfoDll::New();
  MediaInfoDll::Open(media, file);
  const QString value = MediaInfoDll::Get(media, kind, stream, QString::fromLatin1(parameter));
  MediaInfoDll::Close(media);
  MediaInfoDll::Delete(media);
  return value;
}

// Each audio track of file: its format and channels ("AAC 2").
QStringList AudioTracksOf(const QString& file) {
  QStringList audio;
  for (int k = 0; k < Field(file, General, 0, "AudioCount").toInt(); ++k)
    audio << Field(file, Audio, k, "Format") + QLatin1Char(' ') + Field(file, Audio, k, "Channel(s)");
  return audio;
}

constexpr int kDisable = 2, kAllSubtitles = 1;

struct Promise {
  const char* id;  // the test's name: the profile's stable name, and what is special about the row
  int profile;
  int formatItem;  // 0 MKV, 1 MP4
  Source source;
  const char* container;  // MediaInfo's format of the file
  const char* codec;
  int maxWidth, maxHeight;  // 0: the source's own size exactly
  double maxRate;           // frames a second at most
  QStringList audio;        // each track: format and channels
};

// Named by its id in the test's list and its failures.
void PrintTo(const Promise& promise, std::ostream* os) { *os << promise.id; }

const QStringList kStereo{"AAC 2"};
const QStringList kSurround{"AAC 2", "AC-3 6"};
const Promise kPromises[] = {
    {"normal", 0, 0, Source::Wide, "Matroska", "AVC", 2560, 1440, 60, kStereo},
    {"high", 1, 0, Source::Wide, "Matroska", "AVC", 2560, 1440, 60, kStereo},
    {"ipod", 2, 1, Source::Wide, "MPEG-4", "AVC", 320, 240, 30, kStereo},
    {"ipod_touch", 3, 1, Source::Wide, "MPEG-4", "AVC", 960, 640, 30, kStereo},
    {"iphone_old", 4, 1, Source::Wide, "MPEG-4", "AVC", 960, 640, 30, kStereo},
    {"iphone_4", 5, 1, Source::Wide, "MPEG-4", "AVC", 960, 640, 30, kStereo},
    {"ipad", 6, 1, Source::Wide, "MPEG-4", "AVC", 1280, 720, 30, kStereo},
    {"android_mid", 7, 1, Source::Wide, "MPEG-4", "AVC", 480, 270, 30, kStereo},
    {"android_high", 8, 1, Source::Wide, "MPEG-4", "AVC", 720, 576, 30, kStereo},
    {"appletv", 9, 1, Source::Wide, "MPEG-4", "AVC", 960, 720, 30, kStereo},
    {"appletv_2", 10, 1, Source::Wide, "MPEG-4", "AVC", 1280, 720, 30, kStereo},
    {"appletv_3", 11, 1, Source::Wide, "MPEG-4", "AVC", 1920, 1080, 30, kStereo},
    {"custom", 12, 0, Source::Wide, "Matroska", "AVC", 0, 0, 60, kStereo},
    {"custom_a_phones_portrait_clip", 12, 1, Source::Portrait, "MPEG-4", "AVC", 0, 0, 30, kStereo},
    {"general_1080p", 13, 1, Source::Wide, "MPEG-4", "AVC", 1920, 1080, 30, kStereo},
    {"general_1080p_portrait", 13, 0, Source::Portrait, "Matroska", "AVC", 1080, 1080, 30, kStereo},
    {"hq_1080p_surround", 14, 1, Source::Wide, "MPEG-4", "AVC", 1920, 1080, 30, kSurround},
    {"apple_1080p60", 15, 1, Source::Wide, "MPEG-4", "AVC", 1920, 1080, 60, kSurround},
    {"chromecast_1080p60", 16, 1, Source::Wide, "MPEG-4", "AVC", 1920, 1080, 60, kSurround},
    {"android_1080p", 17, 1, Source::Wide, "MPEG-4", "AVC", 1920, 1080, 30, kStereo},
    {"amazon_fire_1080p", 18, 1, Source::Wide, "MPEG-4", "AVC", 1920, 1080, 30, kSurround},
    {"roku_4k_hevc", 19, 0, Source::Small, "Matroska", "HEVC", 3840, 2160, 60, kSurround},
    {"playstation_1080p", 20, 1, Source::Wide, "MPEG-4", "AVC", 1920, 1080, 30, kSurround},
    {"xbox_1080p", 21, 1, Source::Wide, "MPEG-4", "AVC", 1920, 1080, 30, kSurround},
    {"h265_mkv_archive_mp4_asked", 22, 1, Source::Small, "Matroska", "HEVC", 1920, 1080, 30, kStereo},
    {"h265_nvenc_1080p", 23, 1, Source::Wide, "MPEG-4", "HEVC", 1920, 1080, 30, kStereo},
    {"h265_qsv_1080p", 24, 1, Source::Wide, "MPEG-4", "HEVC", 1920, 1080, 30, kStereo},
    {"h265_vcn_1080p", 25, 1, Source::Wide, "MPEG-4", "HEVC", 1920, 1080, 30, kStereo},
};

// One row of the table a test: CTest runs each as a process of its own, so
// the rows' encoder runs can go side by side.
class ProfilePromise : public ::testing::TestWithParam<Promise>, protected ProfilePromisesBase {
 protected:
  static void SetUpTestSuite() { SetUpMedia(); }
};

}  // namespace

TEST_P(ProfilePromise, IsKept) {
  const Promise& p = GetParam();
  if (const Profiles::BuiltInPreset* preset = Profiles::BuiltInPresetOf(p.profile);
      preset && *preset->Encoder && !encoders.contains(QString::fromLatin1(preset->Encoder)))
    GTEST_SKIP() << "this machine's encoder has no " << preset->Encoder;
  QTemporaryDir out;
  const JobPlan plan = Planned(p.source, p.profile, p.formatItem, kDisable, out.path());
  QProcess encoder;
  encoder.start(QStringLiteral("HandBrakeCLI"), plan.Arguments);
  ASSERT_TRUE(encoder.waitForFinished(600000));
  ASSERT_EQ(encoder.exitCode(), 0) << encoder.readAllStandardError().right(2000).toStdString();
  const QString file = plan.OutputPath;

  EXPECT_EQ(Field(file, General, 0, "Format"), QString::fromLatin1(p.container));
  EXPECT_EQ(Field(file, Video, 0, "Format"), QString::fromLatin1(p.codec));
  const int width = Field(file, Video, 0, "Width").toInt();
  const int height = Field(file, Video, 0, "Height").toInt();
  const int sourceWidth = Field(Path(p.source), Video, 0, "Width").toInt();
  const int sourceHeight = Field(Path(p.source), Video, 0, "Height").toInt();
  if (p.maxWidth == 0) {
    EXPECT_EQ(QSize(width, height), QSize(sourceWidth, sourceHeight));
  } else {
    EXPECT_GT(width, 0);
    EXPECT_LE(width, p.maxWidth);
    EXPECT_LE(height, p.maxHeight);
  }
  // The source's shape, in square pixels: only rounding to even sizes,
  // which the pixel shape makes up for.
  EXPECT_NEAR(double(width) / height, double(sourceWidth) / sourceHeight, 2.0 / height) << width << "x" << height;
  EXPECT_NEAR(Field(file, Video, 0, "PixelAspectRatio").toDouble(), 1.0, 0.005);
  EXPECT_LE(Field(file, Video, 0, "FrameRate").toDouble(), p.maxRate + 0.01);

  EXPECT_EQ(AudioTracksOf(file), p.audio);

  // "Disable subtitles": none in the file, and none burned into the picture.
  EXPECT_EQ(Field(file, General, 0, "TextCount"), QString());
  EXPECT_LT(BrightestLuma(file, 0.5, 1.5), 40);
}

INSTANTIATE_TEST_SUITE_P(EveryProfile, ProfilePromise, ::testing::ValuesIn(kPromises),
                         [](const ::testing::TestParamInfo<Promise>& row) { return std::string(row.param.id); });

// Chosen, the bitmap subtitle stays a track of its own that can be switched
// off, and the picture stays clean.
TEST_F(ProfilePromises, AChosenSubtitleIsKeptAsATrackNotBurnedIn) {
  QTemporaryDir out;
  const JobPlan plan = Planned(Source::Small, 13, 0, kAllSubtitles, out.path());
  ASSERT_TRUE(plan.Arguments.contains(QStringLiteral("--subtitle")));
  QProcess encoder;
  encoder.start(QStringLiteral("HandBrakeCLI"), plan.Arguments);
  ASSERT_TRUE(encoder.waitForFinished(600000));
  ASSERT_EQ(encoder.exitCode(), 0) << encoder.readAllStandardError().right(2000).toStdString();
  EXPECT_EQ(Field(plan.OutputPath, General, 0, "TextCount"), QStringLiteral("1"));
  EXPECT_EQ(Field(plan.OutputPath, MediaInfoDll::Text, 0, "Format"), QStringLiteral("VobSub"));
  EXPECT_LT(BrightestLuma(plan.OutputPath, 0.5, 1.5), 40);
}

// A film as most are sold: an English AC-3 5.1 main track, then an English
// commentary (mono here, so the output tells the two apart), then a German
// track. English chosen, both English tracks go out, the main one first;
// the Surround profile also keeps the main track's surround.
TEST_F(ProfilePromises, AFilmsMainTrackAndItsCommentaryBothGoOutTheMainOneFirst) {
  const QString film = SharedMedia(FfmpegRecipe(
      QStringLiteral("film-main-commentary-german.mkv"),
      {"-f", "lavfi", "-i", "color=c=black:size=320x180:rate=25:duration=2", "-f", "lavfi", "-i",
       "sine=frequency=440:duration=2", "-f", "lavfi", "-i", "sine=frequency=880:duration=2", "-f", "lavfi", "-i",
       "sine=frequency=660:duration=2", "-filter_complex", "[1:a]pan=5.1|c0=c0|c1=c0|c2=c0|c3=c0|c4=c0|c5=c0[a]",
       "-map", "0:v", "-map", "[a]", "-map", "2:a", "-map", "3:a", "-c:v", "libx264", "-preset", "ultrafast",
       "-c:a:0", "ac3", "-c:a:1", "aac", "-c:a:2", "ac3", "-metadata:s:a:0", "language=eng", "-metadata:s:a:1",
       "language=eng", "-metadata:s:a:2", "language=ger", "-t", "2"}));
  ASSERT_FALSE(film.isEmpty()) << "the source could not be made";
  const struct {
    const char* name;
    int profile;
    QStringList audio;
  } cases[] = {
      {"custom", 12, {"AAC 2", "AAC 1"}},
      {"hq_1080p_surround", 14, {"AAC 2", "AAC 1", "AC-3 6"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QTemporaryDir out;
    const JobPlan plan = Planned(film, c.profile, 1, kDisable, QStringLiteral("English"), out.path());
    QProcess encoder;
    encoder.start(QStringLiteral("HandBrakeCLI"), plan.Arguments);
    ASSERT_TRUE(encoder.waitForFinished(600000));
    ASSERT_EQ(encoder.exitCode(), 0) << encoder.readAllStandardError().right(2000).toStdString();
    EXPECT_EQ(AudioTracksOf(plan.OutputPath), c.audio);
  }
}
