// How a headless run names its profile and which it refuses: a script names a
// profile the same way on every machine and in every interface language, and
// a hardware profile this machine's encoder cannot run converts nothing.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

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
  // A stand-in encoder whose help offers the software encoders and these.
  void WriteEncoder(const QStringList& hardware) {
    FakeEncoderOptions options;
    options.sleepMs = 0;
    options.progress = false;
    options.output = FakeEncoderOptions::Output::Copy;
    options.hardwareEncoders = hardware;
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

}  // namespace
