// How a headless run names its profile and which it refuses: a script names a
// profile the same way on every machine and in every interface language, and
// a hardware profile this machine's encoder cannot run converts nothing.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

#include "encode/EncoderCapabilities.h"
#include "encode/EncoderListCache.h"
#include "encode/ProfileOptions.h"
#include "i18n/ProfileCaptions.h"
#include "settings/IniFile.h"
#include "settings/ProfileNames.h"
#include "settings/SettingsFile.h"
#include "tests/common/FakeEncoder.h"
#include "tests/common/QtPrinters.h"
#include "tests/common/TestMedia.h"

namespace {

constexpr int kCustom = 12, kGeneral = 13, kNvenc = 23, kQsv = 24, kVcn = 25, kNoRun = -1;

// The preset a run with the custom profile or a built-in preset profile
// passes: none for the custom one.
QString PresetOf(int profile) {
  if (profile == kNoRun) return QStringLiteral("no run");
  return ProfileOptionsFor(profile).PresetName;
}

struct Result {
  int exitCode = -1;
  QString out, errors;
};

class HeadlessProfiles : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(QFile::copy(QV_PROGRAM, app.path() + "/quillvane"));
    QFile::setPermissions(app.path() + "/quillvane", QFile::ReadOwner | QFile::ExeOwner);
    WriteEncoder({});
    ASSERT_TRUE(QFile::copy(QV_PRESET_FILE, app.path() + "/lib/quillvane-presets.json"));
    QDir().mkpath(app.path() + "/languages");
    for (const char* name : {"German.txt", "Hungarian.txt"})
      ASSERT_TRUE(QFile::copy(QStringLiteral(QV_SOURCE_DIR "/languages/") + name, app.path() + "/languages/" + name));
    ASSERT_TRUE(MakeClip(media.path() + "/clip.mp4", 2, 160, 90));
  }
  // A stand-in encoder whose help offers the software encoders and these;
  // errorLines make each run fail with exit code 3 and these last words.
  void WriteEncoder(const QStringList& hardware, const QStringList& errorLines = {}) {
    FakeEncoderOptions options;
    options.sleepMs = 0;
    options.progress = false;
    options.output = errorLines.isEmpty() ? FakeEncoderOptions::Output::Copy : FakeEncoderOptions::Output::None;
    options.hardwareEncoders = hardware;
    options.errorLines = errorLines;
    options.exitCode = errorLines.isEmpty() ? 0 : 3;
    WriteFakeEncoder(app.path() + "/lib/", options);
  }
  // qv.ini with the default lines, these keys changed.
  QByteArray Store(const QStringList& changes) {
    QStringList lines = SettingsFile::DefaultLines();
    for (const QString& change : changes)
      for (QString& line : lines)
        if (line.section('=', 0, 0) == change.section('=', 0, 0)) line = change;
    const QByteArray text = Ini::JoinLines(lines);
    QFile file(app.path() + "/qv.ini");
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
    return text;
  }
  // With no display and no platform plugin; lang is the user's locale.
  Result Run(const QStringList& arguments, const QString& lang = "C.UTF-8") {
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "no-such-platform");
    env.remove("DISPLAY");
    for (const QString& name : env.keys())
      if (name.startsWith("LC_") || name == "LANGUAGE") env.remove(name);
    env.insert("LANG", lang);
    env.insert("HOME", app.path());
    env.insert("XDG_STATE_HOME", app.path() + "/state");
    program.setProcessEnvironment(env);
    program.start(app.path() + "/quillvane", arguments);
    EXPECT_TRUE(program.waitForFinished(120000));
    const Result result{program.exitCode(), QString::fromUtf8(program.readAllStandardOutput()),
                        QString::fromUtf8(program.readAllStandardError())};
    for (const QString& output : QDir(media.path()).entryList({"clip_*", "clip.m*v"}))
      QFile::remove(media.path() + "/" + output);
    return result;
  }
  Result Convert(const QStringList& options, const QString& lang = "C.UTF-8") {
    QFile::remove(app.path() + "/lib/args.txt");
    return Run(QStringList{"--headless"} + options + QStringList{media.path() + "/clip.mp4"}, lang);
  }
  QList<QStringList> EncoderRuns() const { return FakeEncoderRuns(app.path() + "/lib/"); }
  // The preset the last run was given; empty for none.
  QString LastPreset() const {
    const QList<QStringList> runs = EncoderRuns();
    if (runs.isEmpty()) return QStringLiteral("no run");
    for (const QString& argument : runs.last())
      if (argument.startsWith("--preset=")) return argument.mid(9);
    return QString();
  }
  QByteArray Ini() const {
    QFile file(app.path() + "/qv.ini");
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
  QTemporaryDir app, media;
};

TEST_F(HeadlessProfiles, AProfileIsNamedByItsStableNameOrEitherCaptionInAGermanInterface) {
  const struct {
    const char* how;
    const char* lang;        // the user's locale
    const char* storedLang;  // qv.ini's Lang key
  } interfaces[] = {{"LANG=de_DE.UTF-8", "de_DE.UTF-8", ""}, {"Lang=German", "C.UTF-8", "German"}};
  const struct {
    const char* name;
    int profile;
  } names[] = {
      {"custom", kCustom},         {"Custom profile", kCustom}, {"Eigenes Profil", kCustom},
      {"general-1080p", kGeneral}, {"General 1080p", kGeneral}, {"Allgemein 1080p", kGeneral},
  };
  for (const auto& interface : interfaces) {
    // Stored: the normal profile, so that each run shows the one it named.
    const QByteArray stored = Store({"Presets=0", QStringLiteral("Lang=") + interface.storedLang});
    for (const auto& name : names) {
      SCOPED_TRACE(std::string(interface.how) + ", --profile " + name.name);
      const Result result = Convert({"--profile", name.name}, interface.lang);
      EXPECT_EQ(result.exitCode, 0) << result.errors.toStdString();
      EXPECT_EQ(LastPreset(), PresetOf(name.profile));
      EXPECT_EQ(Ini(), stored);
    }
  }
}

TEST_F(HeadlessProfiles, AnUnknownNameIsAUsageErrorThatSaysWhichNamesThereAre) {
  const Result result = Convert({"--profile", "Allgemein 4K"}, "de_DE.UTF-8");
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_TRUE(result.errors.contains("unknown profile \"Allgemein 4K\"")) << result.errors.toStdString();
  EXPECT_TRUE(result.errors.contains("custom, general-1080p")) << result.errors.toStdString();
  EXPECT_TRUE(EncoderRuns().isEmpty());
}

TEST_F(HeadlessProfiles, ListProfilesGivesNameCaptionAndUseAndMarksTheEncodersThisMachineLacks) {
  WriteEncoder({"nvenc_h265"});
  const QStringList captions = ProfileCaptions(LanguageTable());
  for (const QStringList& arguments : {QStringList{"--list-profiles"}, QStringList{"--headless", "--list-profiles"}}) {
    SCOPED_TRACE(arguments.join(' ').toStdString());
    const Result result = Run(arguments, "de_DE.UTF-8");
    EXPECT_EQ(result.exitCode, 0) << result.errors.toStdString();
    const QStringList lines = result.out.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), Profiles::kProfileCount) << result.out.toStdString();
    for (int profile = 0; profile < Profiles::kProfileCount; ++profile) {
      const QString& line = lines.at(profile);
      SCOPED_TRACE(line.toStdString());
      EXPECT_EQ(line.section(' ', 0, 0), Profiles::StableName(profile));
      EXPECT_TRUE(line.contains(captions.at(profile)));  // English, whatever the interface language
      EXPECT_TRUE(line.contains(Profiles::Purpose(profile)));
      EXPECT_EQ(line.contains("unavailable"), profile == kQsv || profile == kVcn);
    }
    EXPECT_TRUE(lines.at(kQsv).endsWith("(unavailable: this HandBrakeCLI offers no qsv_h265)"));
  }
}

TEST_F(HeadlessProfiles, AHardwareProfileWhoseEncoderIsMissingIsRefusedBeforeAnyFile) {
  const struct {
    const char* how;
    QStringList stored;
    QStringList options;
    QStringList offered;  // hardware encoders the help lists
    int exitCode;
    QStringList says;
    int profile;  // the one the encoder ran with
  } cases[] = {
      {"named", {}, {"--profile", "h265-nvenc-1080p"}, {}, 2,
       {"the profile h265-nvenc-1080p (H.265 NVENC 1080p) needs the video encoder nvenc_h265, which " + app.path() +
            "/lib/HandBrakeCLI does not offer",
        "nothing converted"},
       kNoRun},
      {"stored", {"Presets=24"}, {}, {"nvenc_h265"}, 2,
       {"needs the video encoder qsv_h265", "it is the stored profile (Presets=24 in " + app.path() + "/qv.ini)"},
       kNoRun},
      {"stored, another named for the run", {"Presets=23"}, {"--profile", "general-1080p"}, {}, 0, {}, kGeneral},
      {"named and offered", {}, {"--profile", "H.265 NVENC 1080p"}, {"nvenc_h265"}, 0, {}, kNvenc},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    for (const char* file : {"/qv.ini", "/log.txt"}) QFile::remove(app.path() + file);
    WriteEncoder(c.offered);
    const QByteArray stored = c.stored.isEmpty() ? QByteArray() : Store(c.stored);
    const Result result = Convert(c.options);
    EXPECT_EQ(result.exitCode, c.exitCode) << result.errors.toStdString();
    for (const QString& text : c.says) EXPECT_TRUE(result.errors.contains(text)) << result.errors.toStdString();
    EXPECT_EQ(LastPreset(), PresetOf(c.profile));
    EXPECT_EQ(Ini(), stored);
    if (c.exitCode == 2) {
      EXPECT_FALSE(QFile::exists(app.path() + "/log.txt"));
    }
  }
}

// A kept encoder list that is no regular file (a FIFO, a link to a device)
// is not read: the list comes from the encoder's help as on a first start.
TEST_F(HeadlessProfiles, ListProfilesTakesNoKeptListFromWhatIsNoRegularFile) {
  // Installed, so the state lies in the user's state folder.
  QFile marker(app.path() + "/quillvane.installed");
  ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
  marker.close();
  const QString stateDir = app.path() + "/state/quillvane/";
  ASSERT_TRUE(QDir().mkpath(stateDir));
  const QByteArray kept = QFile::encodeName(stateDir + EncoderListFileName());
  const struct {
    const char* name;
    std::function<bool()> make;
  } traps[] = {
      {"a FIFO", [&] { return ::mkfifo(kept.constData(), 0600) == 0; }},
      {"a link to /dev/zero", [&] { return ::symlink("/dev/zero", kept.constData()) == 0; }},
  };
  WriteEncoder({"nvenc_h265"});
  for (const auto& trap : traps) {
    SCOPED_TRACE(trap.name);
    ::unlink(kept.constData());
    ASSERT_TRUE(trap.make());
    const Result result = Run({"--list-profiles"});
    EXPECT_EQ(result.exitCode, 0) << result.errors.toStdString();
    EXPECT_EQ(result.out.split('\n', Qt::SkipEmptyParts).size(), Profiles::kProfileCount) << result.out.toStdString();
    EXPECT_FALSE(result.out.split('\n').value(kNvenc).contains("unavailable"));
  }
}

// The encoder list kept from a day the driver worked promises a hardware
// encoder the encoder now fails to open: that run fails, the list is
// dropped and the user told, so the next run refuses the profile instead.
TEST_F(HeadlessProfiles, AHardwareEncoderThatCannotBeOpenedDropsTheKeptListSoTheNextRunRefuses) {
  // HandBrakeCLI 1.6.1's last words for NVENC without its driver.
  const QStringList noDriver = {
      "[hevc_nvenc @ 0x7fce141f3c80] Cannot load libcuda.so.1",
      "[06:06:22] encavcodecInit: avcodec_open failed",
      "ERROR: Failure to initialise thread 'FFMPEG encoder (libavcodec)'",
      "[06:06:22] h264-decoder done: 0 frames, 0 decoder errors",
      "[06:06:22] sync: got 0 frames, 25 expected",
      "[06:06:22] libhb: work result = 3",
      "Encode failed (error 3).",
      "HandBrake has exited.",
  };
  const QStringList otherFailure = {"No title found.", "HandBrake has exited."};
  const struct {
    const char* name;
    const char* profile;
    QStringList encoderSays;
    bool dropped;
  } cases[] = {
      {"a hardware profile whose encoder cannot be opened", "h265-nvenc-1080p", noDriver, true},
      {"a hardware profile failing for another reason", "h265-nvenc-1080p", otherFailure, false},
      {"a software profile", "general-1080p", noDriver, false},
  };
  const QString program = app.path() + "/lib/HandBrakeCLI", kept = app.path() + "/" + EncoderListFileName();
  const QString said = "the list of this machine's video encoders was out of date";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (const char* file : {"/qv.ini", "/log.txt"}) QFile::remove(app.path() + file);
    // The help no longer offers the encoder; the list kept before does.
    WriteEncoder({}, c.encoderSays);
    KeepEncoders(kept, EncoderStamp(program), AskVideoEncoders(program) << "nvenc_h265");

    const Result failed = Convert({"--profile", c.profile});
    EXPECT_EQ(failed.exitCode, 1) << failed.errors.toStdString();
    EXPECT_EQ(QFile::exists(kept), !c.dropped);
    EXPECT_EQ(failed.errors.contains(said), c.dropped) << failed.errors.toStdString();
    QFile log(app.path() + "/log.txt");
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(log.readAll()).contains(said), c.dropped);
    if (!c.dropped) continue;

    const Result refused = Convert({"--profile", c.profile});
    EXPECT_EQ(refused.exitCode, 2) << refused.errors.toStdString();
    EXPECT_TRUE(refused.errors.contains("needs the video encoder nvenc_h265")) << refused.errors.toStdString();
  }
}

}  // namespace
