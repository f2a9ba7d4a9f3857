// Which profiles the profile box lists: the encoders HandBrakeCLI's help
// offers, asked in the background, decide whether a hardware profile shows.

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <functional>

#include "app/ProfileBox.h"
#include "app/widgets/DropDown.h"
#include "settings/BuiltInPresets.h"
#include "encode/EncoderCapabilities.h"
#include "encode/EncoderListCache.h"
#include "tests/common/FakeEncoderHelp.h"
#include "tests/common/QtPrinters.h"

namespace {

constexpr int kNvenc = 23, kQsv = 24, kVcn = 25;

// Standard output of the real HandBrakeCLI run with one argument.
QString RealEncoderOutput(const QString& argument, bool errorChannel = false) {
  QProcess process;
  process.start(QStringLiteral("HandBrakeCLI"), {argument});
  EXPECT_TRUE(process.waitForFinished(60000));
  return QString::fromUtf8(errorChannel ? process.readAllStandardError() : process.readAllStandardOutput());
}

// The video encoders the capabilities report for a program.
QStringList KnownEncoders(const QString& program) {
  QTemporaryDir state;
  EncoderCapabilities capabilities;
  QSignalSpy known(&capabilities, &EncoderCapabilities::EncodersKnown);
  capabilities.Start(program, state.path() + QStringLiteral("/encoders.json"));
  capabilities.Start(program, state.path() + QStringLiteral("/encoders.json"));  // asked once only
  EXPECT_TRUE(known.wait(60000));
  EXPECT_EQ(known.size(), 1);
  EXPECT_TRUE(capabilities.IsKnown());
  return known.isEmpty() ? QStringList() : known.first().first().toStringList();
}

QList<int> ShownItems(const DropDown& box) {
  QList<int> shown;
  for (int i = 0; i < box.count(); ++i)
    if (box.IsItemShown(i)) shown << i;
  return shown;
}

QList<int> Range(int from, int to) {
  QList<int> values;
  for (int i = from; i < to; ++i) values << i;
  return values;
}

}  // namespace

TEST(EncoderHelp, RealHandBrakeListsItsVideoEncodersOnly) {
  const QStringList encoders = VideoEncodersInHelp(RealEncoderOutput(QStringLiteral("--help")));
  EXPECT_TRUE(encoders.contains(QStringLiteral("x264"))) << encoders.join(' ').toStdString();
  EXPECT_TRUE(encoders.contains(QStringLiteral("x265_10bit"))) << encoders.join(' ').toStdString();
  EXPECT_FALSE(encoders.contains(QStringLiteral("av_aac"))) << encoders.join(' ').toStdString();
  EXPECT_EQ(KnownEncoders(QStringLiteral("HandBrakeCLI")), encoders);
}

TEST(EncoderHelp, EveryBuiltInPresetIsOneOfTheRealHandBrakes) {
  // The list goes to standard error, each name indented by four blanks.
  const QStringList lines = RealEncoderOutput(QStringLiteral("--preset-list"), true).split(QLatin1Char('\n'));
  for (const Profiles::BuiltInPreset& preset : Profiles::kBuiltInPresets)
    EXPECT_TRUE(lines.contains(QStringLiteral("    ") + QString::fromUtf8(preset.PresetName))) << preset.PresetName;
}

TEST(ProfileList, HardwareProfilesShowOnlyWhenTheEncoderOffersTheirEncoder) {
  const QList<int> software = Range(0, kNvenc);
  const struct {
    const char* name;
    QStringList extra;  // hardware encoders offered besides the software ones
    QList<int> visible;
  } cases[] = {
      {"none", {}, software},
      {"NVENC", {"nvenc_h265"}, software + QList<int>{kNvenc}},
      {"QSV and VCN", {"qsv_h265", "vce_h265"}, software + QList<int>{kQsv, kVcn}},
      {"an H.264 encoder of the same family is not enough", {"nvenc_h264"}, software},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QTemporaryDir dir;
    const QString lib = dir.path() + QStringLiteral("/lib/");
    WriteFakeHelpEncoder(lib, SoftwareVideoEncoders() + c.extra);
    const QStringList encoders = KnownEncoders(lib + QStringLiteral("HandBrakeCLI"));
    EXPECT_EQ(encoders, SoftwareVideoEncoders() + c.extra);
    EXPECT_EQ(AskVideoEncoders(lib + QStringLiteral("HandBrakeCLI")), encoders);  // headless asks and waits
    EXPECT_EQ(VisibleProfiles(encoders), c.visible);

    DropDown box;
    box.addItems(QStringList(Profiles::kFirstBuiltInPreset, QStringLiteral("classic")));
    AddBuiltInPresetItems(&box);
    EXPECT_EQ(box.count(), Profiles::kProfileCount);
    EXPECT_EQ(ShownItems(box), software);  // until the encoder has answered
    ShowUsableProfiles(&box, encoders);
    EXPECT_EQ(ShownItems(box), c.visible);
  }
}

TEST(ProfileList, AProgramThatCannotStartOffersNoEncoder) {
  QTemporaryDir dir;
  EXPECT_EQ(KnownEncoders(dir.path() + QStringLiteral("/lib/HandBrakeCLI")), QStringList());
  EXPECT_EQ(AskVideoEncoders(dir.path() + QStringLiteral("/lib/HandBrakeCLI")), QStringList());
  EXPECT_EQ(VisibleProfiles({}), Range(0, kNvenc));
}

TEST(ProfileList, AHiddenItemKeepsItsIndexAndOnlyCodeSelectsIt) {
  DropDown box;
  box.addItems(QStringList(Profiles::kFirstBuiltInPreset, QStringLiteral("classic")));
  AddBuiltInPresetItems(&box);
  ShowUsableProfiles(&box, {QStringLiteral("qsv_h265")});

  box.SetItemIndex(22);
  QTest::keyClick(&box, Qt::Key_Down);  // over the hidden NVENC item
  EXPECT_EQ(box.ItemIndex(), kQsv);
  QTest::keyClick(&box, Qt::Key_Down);  // the hidden VCN item is the last
  EXPECT_EQ(box.ItemIndex(), kQsv);

  box.SetText(QStringLiteral("H.265 NVENC 1080p"));
  EXPECT_EQ(box.ItemIndex(), -1);
  EXPECT_EQ(box.Text(), QStringLiteral("H.265 NVENC 1080p"));

  // A stored profile is put on the box by code, shown or not.
  box.SetItemIndex(kNvenc);
  EXPECT_EQ(box.ItemIndex(), kNvenc);
  EXPECT_EQ(box.Text(), QStringLiteral("H.265 NVENC 1080p"));
}

// Asking HandBrakeCLI costs a start a third of a second of CPU: its answer is
// kept until the encoder at that path changes, or another one is used.
TEST(EncoderListCache, AsksAgainOnlyWhenTheEncoderChanges) {
  QTemporaryDir dir;
  const QString lib = dir.path() + QStringLiteral("/lib/"), cache = dir.path() + QStringLiteral("/encoders.json");
  const QString program = lib + QStringLiteral("HandBrakeCLI");
  QDir().mkpath(lib);
  const auto write = [&](const QString& path, const QStringList& encoders, const QByteArray& padding) {
    QFile script(path);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\necho asked >> \"$0.asked\"\n" + FakeHelpAnswer(encoders).toUtf8() + "\n#" + padding + "\n");
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  };
  const auto asked = [](const QString& path) {
    QFile count(path + QStringLiteral(".asked"));
    return count.open(QIODevice::ReadOnly) ? count.readAll().count('\n') : 0;
  };
  const QStringList nvenc = SoftwareVideoEncoders() << QStringLiteral("nvenc_h265");
  write(program, nvenc, "");

  EXPECT_EQ(KnownVideoEncoders(program, cache), nvenc);
  EXPECT_EQ(asked(program), 1);
  EXPECT_EQ(KnownVideoEncoders(program, cache), nvenc);  // kept
  {
    EncoderCapabilities window;  // the window reads what headless kept
    QSignalSpy known(&window, &EncoderCapabilities::EncodersKnown);
    window.Start(program, cache);
    ASSERT_TRUE(known.wait(5000));
    EXPECT_EQ(known.first().first().toStringList(), nvenc);
  }
  EXPECT_EQ(asked(program), 1);

  // Another build installed over it: other encoders, another size.
  write(program, SoftwareVideoEncoders(), "a longer build");
  EXPECT_EQ(KnownVideoEncoders(program, cache), SoftwareVideoEncoders());
  EXPECT_EQ(asked(program), 2);
  // The same size, changed later.
  QFile touched(program);
  ASSERT_TRUE(touched.open(QIODevice::ReadWrite));
  ASSERT_TRUE(touched.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime));
  touched.close();
  EXPECT_EQ(KnownVideoEncoders(program, cache), SoftwareVideoEncoders());
  EXPECT_EQ(asked(program), 3);
  // Another encoder at another path.
  const QString other = dir.path() + QStringLiteral("/HandBrakeCLI");
  write(other, nvenc, "a longer build");
  EXPECT_EQ(KnownVideoEncoders(other, cache), nvenc);
  EXPECT_EQ(asked(other), 1);
  // One that cannot run answers nothing, and nothing is kept for it.
  EXPECT_EQ(KnownVideoEncoders(dir.path() + QStringLiteral("/missing"), cache), QStringList());
  EXPECT_EQ(KnownVideoEncoders(other, cache), nvenc);
  EXPECT_EQ(asked(other), 1);
}

namespace {

// A driver folder: libnvidia-encode.so.1, a link to the versioned file, and
// libcuda.so.1, which is not there yet.
struct Drivers {
  QTemporaryDir dir;
  QString Path(const char* name) const { return dir.path() + QLatin1Char('/') + QLatin1String(name); }
  QStringList Libraries() const { return {Path("libnvidia-encode.so.1"), Path("libcuda.so.1")}; }
  bool Write(const char* name, const QByteArray& bytes) const {
    QFile file(Path(name));
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
  }
};

}  // namespace

// A driver installed, removed or updated under the same encoder changes the
// stamp the kept list is kept for; nothing changed leaves it as it was.
TEST(EncoderListCache, TheStampFollowsTheDriverLibraries) {
  const struct {
    const char* name;
    std::function<bool(const Drivers&)> change;
    bool changesStamp;
  } cases[] = {
      {"nothing changed", [](const Drivers&) { return true; }, false},
      {"a driver installed",
       [](const Drivers& d) { return d.Write("libcuda.so.1", "cuda"); }, true},
      {"a driver removed", [](const Drivers& d) { return QFile::remove(d.Path("libnvidia-encode.so.1")); }, true},
      {"an update that links another version",
       [](const Drivers& d) {
         return d.Write("libnvidia-encode.so.545", "encode") && QFile::remove(d.Path("libnvidia-encode.so.1")) &&
                QFile::link(d.Path("libnvidia-encode.so.545"), d.Path("libnvidia-encode.so.1"));
       },
       true},
      // A package manager writes a new file and renames it over the old one;
      // the old one is kept alive here so that its inode is not reused.
      {"the same version installed again",
       [](const Drivers& d) {
         return QFile::link(d.Path("libnvidia-encode.so.535"), d.Path("old")) &&
                d.Write("new", "encode") &&
                ::rename(QFile::encodeName(d.Path("new")).constData(),
                         QFile::encodeName(d.Path("libnvidia-encode.so.535")).constData()) == 0;
       },
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Drivers drivers;
    ASSERT_TRUE(drivers.Write("HandBrakeCLI", "#!/bin/sh\n"));
    ASSERT_TRUE(drivers.Write("libnvidia-encode.so.535", "encode"));
    ASSERT_TRUE(QFile::link(drivers.Path("libnvidia-encode.so.535"), drivers.Path("libnvidia-encode.so.1")));
    const QString program = drivers.Path("HandBrakeCLI");
    const QString before = EncoderStamp(program, drivers.Libraries());
    ASSERT_FALSE(before.isEmpty());

    ASSERT_TRUE(c.change(drivers));
    EXPECT_EQ(EncoderStamp(program, drivers.Libraries()) != before, c.changesStamp);
  }
}
