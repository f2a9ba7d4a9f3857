// The settings panel's handlers as the user meets them, after a first start.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <functional>

#include "encode/JobPlan.h"
#include "tests/common/TestApp.h"
#include "tests/common/SettingsTestSupport.h"
#include "tests/common/Controls.h"
#include "app/panels/SettingsPanel.h"

using namespace SettingsTest;

namespace {

// Drives the settings panel's controls in a running application and checks both the controls' new
// state and the values that reach the settings file. Start writes defaults plus a test's changes
// and only then launches, so a test calls it before it uses f(). Stored reads a key back after an
// action, which separates what the panel shows from what is kept. The bitrate table starts an
// application of its own for each case instead of the shared one, and the tune test follows a
// choice further, into the planned job's encoder options.
class PanelHandlers : public ::testing::Test {
 protected:
  // Returns void because ASSERT_TRUE leaves the function with a plain return.
  void Start(const QStringList& changes = {}) {
    // Has to come before app.Start(), so that the panel is built from these values and not from a
    // first start's defaults.
    app.WriteIni(DefaultIniWith(changes));
    ASSERT_TRUE(app.Start());
  }
  MainWindow& f() { return app.Form(); }
  // An empty optional equals no string, so a key without a value fails an EXPECT_EQ instead of
  // passing for an empty text.
  std::optional<QString> Stored(const char* key) { return IniValue(app, QLatin1String(key)); }

  TestApp app;
};

TEST_F(PanelHandlers, TickingAutoUnticksOriginalBitrate) {
  Start({"AutoBitrate=0", "OriginalBitrate=1"});
  // Without this check the final "Original is unticked" could pass on a box that was never ticked,
  // with the handler doing nothing.
  ASSERT_TRUE(Control<QCheckBox>(f(), "OriginalBitrateBox")->isChecked());
  Click(Control<QCheckBox>(f(), "AutoBitrateBox"));
  EXPECT_TRUE(Control<QCheckBox>(f(), "AutoBitrateBox")->isChecked());
  EXPECT_FALSE(Control<QCheckBox>(f(), "OriginalBitrateBox")->isChecked());
  // Ticking Auto by hand locks the spin. After a plain start Auto is ticked too, yet the spin is
  // usable, as SteppingTheBitrateUnticksAuto shows.
  EXPECT_FALSE(Control<SpinEdit>(f(), "VBitrateSpin")->isEnabled());
  EXPECT_EQ(Stored("AutoBitrate"), QStringLiteral("1"));
  EXPECT_EQ(Stored("OriginalBitrate"), QStringLiteral("0"));
}

struct OriginalCase {
  const char* name;
  QString streamBitrate;
  QString videoBitrateArg;
  // Expected both in the spin and, as text, under VBitrate in the file.
  int spin;
};

TEST_F(PanelHandlers, TickingOriginalBitrateUnticksAutoAndTakesTheSourceBitrate) {
  // The first text decides. Empty, it leaves the spin at its starting 2000, even with "3100" in
  // the second. A whole number is taken as it is. Anything else falls back to the second text, so
  // "4.5" with "4500" gives 4500, and if that is no whole number either the result is 2500.
  const OriginalCase cases[] = {
      {"nothing probed: the spin stays", "", "", 2000},
      {"probed video bitrate", "4500", "4500", 4500},
      {"only the overall bitrate known: the spin stays", "", "3100", 2000},
      {"stream bitrate no whole number: the probe's argument", "4.5", "4500", 4500},
      {"neither a whole number", "4.5", "4.5", 2500},
  };
  for (const OriginalCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh application for each case brings back the spin's 2000 and the ticked Auto box; a
    // shared one would carry the previous case's bitrate into the rows that expect no change.
    TestApp one;
    ASSERT_TRUE(one.Start());
    MainWindow& form = one.Form();
    form.SettingsView->ShowSourceBitrates(c.streamBitrate, c.videoBitrateArg);
    Click(Control<QCheckBox>(form, "OriginalBitrateBox"));
    EXPECT_TRUE(Control<QCheckBox>(form, "OriginalBitrateBox")->isChecked());
    EXPECT_FALSE(Control<QCheckBox>(form, "AutoBitrateBox")->isChecked());
    EXPECT_TRUE(Control<SpinEdit>(form, "VBitrateSpin")->isEnabled());
    EXPECT_EQ(Control<SpinEdit>(form, "VBitrateSpin")->value(), c.spin);
    EXPECT_EQ(IniValue(one, "OriginalBitrate"), QStringLiteral("1"));
    EXPECT_EQ(IniValue(one, "AutoBitrate"), QStringLiteral("0"));
    EXPECT_EQ(IniValue(one, "VBitrate"), QString::number(c.spin));
  }
}

TEST_F(PanelHandlers, UntickingOriginalBitrateAfterALaunchGives2500) {
  Start({"AutoBitrate=0", "OriginalBitrate=1"});
  // "-b 4500" is not a whole number as it stands. Unticking gives 2500 although the first text is
  // empty, whereas ticking with an empty first text leaves the spin alone.
  f().SettingsView->ShowSourceBitrates(QString(), QStringLiteral("-b 4500"));
  Click(Control<QCheckBox>(f(), "OriginalBitrateBox"));
  EXPECT_FALSE(Control<QCheckBox>(f(), "AutoBitrateBox")->isChecked());  // unticking leaves Auto alone
  EXPECT_EQ(Control<SpinEdit>(f(), "VBitrateSpin")->value(), 2500);
  EXPECT_EQ(Stored("OriginalBitrate"), QStringLiteral("0"));
}

TEST_F(PanelHandlers, SteppingTheBitrateUnticksAuto) {
  Start();
  ASSERT_TRUE(Control<QCheckBox>(f(), "AutoBitrateBox")->isChecked());
  ASSERT_TRUE(Control<SpinEdit>(f(), "VBitrateSpin")->isEnabled());  // the custom profile leaves it usable
  // One step is 100, from 2000 to 1900. The change of value alone has to untick Auto, since
  // nothing clicks that box.
  Control<SpinEdit>(f(), "VBitrateSpin")->stepDown();
  EXPECT_FALSE(Control<QCheckBox>(f(), "AutoBitrateBox")->isChecked());
  EXPECT_EQ(Control<SpinEdit>(f(), "VBitrateSpin")->value(), 1900);
  EXPECT_EQ(Stored("VBitrate"), QStringLiteral("1900"));
  EXPECT_EQ(Stored("AutoBitrate"), QStringLiteral("0"));
}

TEST_F(PanelHandlers, CodecSwitchesRebuildTheBitrateChoices) {
  Start();
  // Stores a known index first, so that the checks after the codec switch can tell an untouched
  // key from a rewritten one.
  Pick(Control<DropDown>(f(), "ABitrateBox"), 1);
  ASSERT_EQ(Stored("ABitrate"), QStringLiteral("1"));

  // AC3 brings its own list of eight, indexes 0 to 7, and selects none of them.
  PickText(Control<DropDown>(f(), "AudioCodecBox"), QStringLiteral("AC3"));
  EXPECT_EQ(Control<DropDown>(f(), "ABitrateBox")->count(), 8);
  EXPECT_EQ(Control<DropDown>(f(), "ABitrateBox")->itemText(7), QStringLiteral("640 Kbps"));
  EXPECT_EQ(Control<DropDown>(f(), "ABitrateBox")->ItemIndex(), -1);
  EXPECT_EQ(Stored("ACodec"), QStringLiteral("1"));
  EXPECT_EQ(Stored("ABitrate"), QStringLiteral("1"));  // untouched until the user picks one

  // Index 6 exists only in the list of eight. The switches below go to lists of five, so the
  // stored 6 could not stay valid there.
  Pick(Control<DropDown>(f(), "ABitrateBox"), 6);
  EXPECT_EQ(Stored("ABitrate"), QStringLiteral("6"));

  // Unlike AC3, these two codecs select 192 Kbps at once and store its index 2, replacing the 6
  // picked above.
  const std::pair<const char*, const char*> switches[] = {{"AAC", "0"}, {"MP3", "2"}};
  for (const auto& [codec, stored] : switches) {
    SCOPED_TRACE(codec);
    PickText(Control<DropDown>(f(), "AudioCodecBox"), QLatin1String(codec));
    EXPECT_EQ(Control<DropDown>(f(), "ABitrateBox")->count(), 5);
    EXPECT_EQ(Control<DropDown>(f(), "ABitrateBox")->Text(), QStringLiteral("192 Kbps"));
    EXPECT_EQ(Stored("ACodec"), QLatin1String(stored));
    EXPECT_EQ(Stored("ABitrate"), QStringLiteral("2"));
  }

  // Typed text that matches no item clears the bitrate choice but keeps the five entries, and the
  // stored codec stays at MP3's 2.
  Type(Control<DropDown>(f(), "AudioCodecBox"), QStringLiteral("Opus"));
  EXPECT_EQ(Control<DropDown>(f(), "ABitrateBox")->count(), 5);
  EXPECT_EQ(Control<DropDown>(f(), "ABitrateBox")->ItemIndex(), -1);
  EXPECT_EQ(Stored("ACodec"), QStringLiteral("2"));
}

// The tune reaches the listed files' settings, and from them the encoder
// option of their jobs. Typed text selects no tune: nothing is stored and the
// job gets no tune option.
TEST_F(PanelHandlers, TuneSetsTheEncoderOption) {
  Start();
  QTemporaryDir files;
  const QString clip = files.path() + QStringLiteral("/clip.mkv");
  // The temporary QFile closes at the end of the statement and leaves an empty file, which is
  // enough to be added to the list.
  ASSERT_TRUE(QFile(clip).open(QIODevice::WriteOnly));
  ASSERT_TRUE(f().AddVideoFile(clip));
  // Plans the job anew at each call from the listed file's current settings, so it sees what the
  // last pick or typing did to them. With no tune option the join gives an empty string, which
  // compares equal to QString().
  const auto plannedTune = [&] {
    MediaFacts facts;
    facts.Width = QStringLiteral("160");
    return PlanJob(clip, facts, f().VideoAt(0).Settings, RunKind::Analyse, f().CurrentPlanContext()).Options.Tune.join(QLatin1Char(' '));
  };

  PickText(Control<DropDown>(f(), "TuneBox"), QStringLiteral("Animation"));
  EXPECT_EQ(Stored("Tune"), QStringLiteral("2"));
  EXPECT_EQ(plannedTune(), QStringLiteral("--x264-tune animation"));

  Type(Control<DropDown>(f(), "TuneBox"), QStringLiteral("Sport"));
  EXPECT_EQ(Stored("Tune"), QStringLiteral("2"));
  // The file keeps Animation's 2 while the listed file's tune becomes -1, so the two differ here
  // on purpose and the plan follows the listed file.
  EXPECT_EQ(f().VideoAt(0).Settings.Tune, -1);
  EXPECT_EQ(plannedTune(), QString());

  PickText(Control<DropDown>(f(), "TuneBox"), QStringLiteral("Film"));
  EXPECT_EQ(Stored("Tune"), QStringLiteral("1"));
  EXPECT_EQ(plannedTune(), QStringLiteral("--x264-tune film"));

  // "None" is a real item: it is stored as 0, unlike typed text, yet the job gets no tune option
  // in either case.
  PickText(Control<DropDown>(f(), "TuneBox"), QStringLiteral("None"));
  EXPECT_EQ(Stored("Tune"), QStringLiteral("0"));
  EXPECT_EQ(plannedTune(), QString());
}

TEST_F(PanelHandlers, LanguageBoxesStoreTheirText) {
  // The audio language box is enabled only while all audio is not kept, so the default has to be
  // turned off first.
  Start({"KeepAllAudio=0"});
  // These boxes store the text and not an index, so a language that is missing from the list is
  // still kept as typed.
  Type(Control<DropDown>(f(), "AudioLang"), QStringLiteral("Klingon"));
  EXPECT_EQ(Control<DropDown>(f(), "AudioLang")->ItemIndex(), -1);
  EXPECT_EQ(Stored("DefaultAudioLang"), QStringLiteral("Klingon"));
  PickText(Control<DropDown>(f(), "SubtitleLang"), QStringLiteral("Hungarian"));
  EXPECT_EQ(Stored("DefaultSubLang"), QStringLiteral("Hungarian"));
}

TEST_F(PanelHandlers, EachControlWritesItsKey) {
  Start();
  struct Action {
    const char* key;
    std::function<void()> act;
    const char* stored;
  };
  // The stored value is not always the item's index: item 0 of the two-pass group stores 1, item 1
  // of the subtitle group stores 2, and the format is stored as a word. The actions run in order
  // on one application, so each starts from the state the earlier ones left.
  const Action actions[] = {
      {"Format", [&] { ClickItem(Control<RadioGroup>(f(), "FormatGroupBox"), 1); }, "mp4"},
      {"Twopass", [&] { ClickItem(Control<RadioGroup>(f(), "TWOpassGroupBox"), 0); }, "1"},
      {"Decomb", [&] { Click(Control<QCheckBox>(f(), "DecombBox")); }, "0"},
      {"Noautocrop", [&] { Click(Control<QCheckBox>(f(), "NoCropBox")); }, "1"},
      {"AlwaysMakeASample", [&] { Click(Control<QCheckBox>(f(), "AlwaysMakeASampleBox")); }, "1"},
      {"Gain", [&] { Control<SpinEdit>(f(), "GainSpin")->stepDown(); }, "-1"},
      {"KeepSub", [&] { ClickItem(Control<RadioGroup>(f(), "SubtitleGroup"), 1); }, "2"},
      {"KeepAllAudio", [&] { Click(Control<QCheckBox>(f(), "KeepAllAudioBox")); }, "0"},
  };
  for (const Action& a : actions) {
    SCOPED_TRACE(a.key);
    a.act();
    EXPECT_EQ(Stored(a.key), QLatin1String(a.stored));
  }
  // Relies on the last action above having unticked KeepAllAudio; the click that follows ticks it
  // again and locks the language box.
  EXPECT_TRUE(Control<DropDown>(f(), "AudioLang")->isEnabled());
  Click(Control<QCheckBox>(f(), "KeepAllAudioBox"));
  EXPECT_FALSE(Control<DropDown>(f(), "AudioLang")->isEnabled());

  PickText(Control<DropDown>(f(), "ResizeBox"), QStringLiteral("Original"));
  EXPECT_TRUE(f().WidthChosen);
  // Covers the whole sequence: none of the actions above may have raised an error message.
  EXPECT_TRUE(app.Ui.Errors.isEmpty());
}

}  // namespace
