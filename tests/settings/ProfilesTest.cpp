// Choosing a profile in the profile box: its set-up of the panel and what it
// stores.

#include <gtest/gtest.h>

#include "tests/common/TestApp.h"
#include "tests/common/SettingsTestSupport.h"
#include "tests/common/Controls.h"

using namespace SettingsTest;

namespace {

// Picks entries in the profile box and checks three things apart from each other: which controls
// are locked, which values the panel shows and which values reach the settings file. The fixture
// starts from a file with AC3 and bitrate index 7, so a codec set by a profile can be told from
// the stored one. SetUpControls gathers the controls that the iPod profile locks and the custom
// profile opens. Several tests pick profiles one after another, because a profile may leave alone
// what the one before it set.
class ProfileBox : public ::testing::Test {
 protected:
  void SetUp() override {
    // AC3 at 640 Kbps, to show that a set-up's codec and bitrate are not stored.
    app.WriteIni(DefaultIniWith({"ACodec=1", "ABitrate=7"}));
    // A fatal failure in SetUp keeps the test body from running, so the tests can rely on a
    // started form.
    ASSERT_TRUE(app.Start());
  }
  MainWindow& f() { return app.Form(); }
  std::optional<QString> Stored(const char* key) { return IniValue(app, QLatin1String(key)); }
  // The controls are looked up in the form at each call, so this is usable only after the start.
  // The list mixes widget classes; the loops need no more than isEnabled and the class name, which
  // they print because the failing line alone would not say which control it was.
  QWidgetList SetUpControls() {
    return {Control<DropDown>(f(), "ResizeBox"),       Control<DropDown>(f(), "ABitrateBox"),
            Control<QCheckBox>(f(), "AutoBitrateBox"), Control<QCheckBox>(f(), "OriginalBitrateBox"),
            Control<DropDown>(f(), "AudioCodecBox"),   Control<RadioGroup>(f(), "TWOpassGroupBox"),
            Control<SpinEdit>(f(), "VBitrateSpin"),    Control<QCheckBox>(f(), "DecombBox"),
            Control<QCheckBox>(f(), "NoCropBox"),      Control<RadioGroup>(f(), "FormatGroupBox")};
  }

  TestApp app;
};

TEST_F(ProfileBox, IPodLocksThePanel) {
  PickText(Control<DropDown>(f(), "PresetsBox"), QStringLiteral("iPod"));
  // The profile is stored as a number: 2 for iPod, 0 for the normal profile, 12 for the custom
  // one.
  EXPECT_EQ(Stored("Presets"), QStringLiteral("2"));
  for (QWidget* control : SetUpControls()) EXPECT_FALSE(control->isEnabled()) << control->metaObject()->className();
  EXPECT_EQ(Control<RadioGroup>(f(), "FormatGroupBox")->ItemIndex(), 1);
  EXPECT_EQ(Control<DropDown>(f(), "AudioCodecBox")->Text(), QStringLiteral("AAC"));
  // The panel now shows AAC at 160 Kbps while the file still says codec 1 and bitrate 7, as the
  // last two checks of this block confirm.
  EXPECT_EQ(Control<DropDown>(f(), "ABitrateBox")->Text(), QStringLiteral("160 Kbps"));
  EXPECT_EQ(Control<RadioGroup>(f(), "TWOpassGroupBox")->ItemIndex(), 1);
  EXPECT_EQ(Control<SpinEdit>(f(), "VBitrateSpin")->value(), 700);
  EXPECT_FALSE(Control<QCheckBox>(f(), "AutoBitrateBox")->isChecked());
  EXPECT_FALSE(Control<QCheckBox>(f(), "OriginalBitrateBox")->isChecked());
  EXPECT_FALSE(Control<QCheckBox>(f(), "DecombBox")->isChecked());
  EXPECT_FALSE(Control<QCheckBox>(f(), "NoCropBox")->isChecked());
  // What the profile changed is stored, except its codec and audio bitrate.
  EXPECT_EQ(Stored("Format"), QStringLiteral("mp4"));
  EXPECT_EQ(Stored("VBitrate"), QStringLiteral("700"));
  EXPECT_EQ(Stored("AutoBitrate"), QStringLiteral("0"));
  EXPECT_EQ(Stored("Decomb"), QStringLiteral("0"));
  EXPECT_EQ(Stored("ACodec"), QStringLiteral("1"));
  EXPECT_EQ(Stored("ABitrate"), QStringLiteral("7"));

  // The custom profile unlocks the controls but does not restore their earlier values: item 1 of
  // the container, AAC and 700 stay as iPod set them. The Decomb box is the exception, as it is
  // ticked again and stored as 1.
  PickText(Control<DropDown>(f(), "PresetsBox"), QStringLiteral("Custom profile"));
  EXPECT_EQ(Stored("Presets"), QStringLiteral("12"));
  for (QWidget* control : SetUpControls()) EXPECT_TRUE(control->isEnabled()) << control->metaObject()->className();
  EXPECT_EQ(Control<RadioGroup>(f(), "FormatGroupBox")->ItemIndex(), 1);
  EXPECT_EQ(Control<DropDown>(f(), "AudioCodecBox")->Text(), QStringLiteral("AAC"));
  EXPECT_EQ(Control<SpinEdit>(f(), "VBitrateSpin")->value(), 700);
  EXPECT_TRUE(Control<QCheckBox>(f(), "DecombBox")->isChecked());
  EXPECT_EQ(Stored("Decomb"), QStringLiteral("1"));
  EXPECT_EQ(Control<RadioGroup>(f(), "TWOpassGroupBox")->ItemIndex(), 1);
}

TEST_F(ProfileBox, NormalLeavesTheContainerAsIPodSetIt) {
  // iPod goes first to move the container to item 1, mp4, so that the next pick has a value it
  // could overwrite.
  PickText(Control<DropDown>(f(), "PresetsBox"), QStringLiteral("iPod"));
  PickText(Control<DropDown>(f(), "PresetsBox"), QStringLiteral("Normal profile"));
  EXPECT_EQ(Stored("Presets"), QStringLiteral("0"));
  EXPECT_EQ(Control<RadioGroup>(f(), "FormatGroupBox")->ItemIndex(), 1);
  // The normal profile locks the container without choosing one, so whatever was set before can't
  // be changed until another profile opens the box.
  EXPECT_FALSE(Control<RadioGroup>(f(), "FormatGroupBox")->isEnabled());
  EXPECT_TRUE(Control<DropDown>(f(), "ResizeBox")->isEnabled());
  EXPECT_TRUE(Control<DropDown>(f(), "AudioCodecBox")->isEnabled());
  // The audio bitrate, in contrast to the container, is set anew: iPod had left it at 160 Kbps.
  EXPECT_EQ(Control<DropDown>(f(), "ABitrateBox")->Text(), QStringLiteral("192 Kbps"));
  EXPECT_TRUE(Control<QCheckBox>(f(), "DecombBox")->isEnabled());
  EXPECT_FALSE(Control<SpinEdit>(f(), "VBitrateSpin")->isEnabled());
}

TEST_F(ProfileBox, OldIPhoneLocksTheCodecWithoutChoosingOne) {
  PickText(Control<DropDown>(f(), "PresetsBox"), QStringLiteral("iPhone (old series)"));
  // AC3 comes from the fixture's settings file. A profile that chose a codec, as iPod chooses AAC,
  // would show another text here.
  EXPECT_EQ(Control<DropDown>(f(), "AudioCodecBox")->Text(), QStringLiteral("AC3"));
  EXPECT_FALSE(Control<DropDown>(f(), "AudioCodecBox")->isEnabled());
}

TEST_F(ProfileBox, BuiltInPresetsLockWhatThePresetDecides) {
  // The classic profiles never touched the tune; a built-in preset locks it
  // and the custom profile unlocks it again.
  const QWidgetList decided{Control<DropDown>(f(), "ResizeBox"),           Control<QCheckBox>(f(), "AutoBitrateBox"),
                            Control<QCheckBox>(f(), "OriginalBitrateBox"), Control<RadioGroup>(f(), "TWOpassGroupBox"),
                            Control<SpinEdit>(f(), "VBitrateSpin"),        Control<QCheckBox>(f(), "DecombBox"),
                            Control<QCheckBox>(f(), "NoCropBox"),          Control<DropDown>(f(), "TuneBox")};
  // The audio boxes are locked by iPod but stay open under a built-in preset. The container is in
  // neither list because it depends on the preset, so the loop checks it by itself.
  const QWidgetList userChoices{Control<DropDown>(f(), "ABitrateBox"), Control<DropDown>(f(), "AudioCodecBox")};
  // The format is the item expected in the container group, 0 for mkv and 1 for mp4.
  const struct {
    const char* caption;
    const char* stored;
    int format;  // -1: the user's choice stays open
  } cases[] = {{"General 1080p", "13", -1}, {"Apple 1080p60", "15", 1}, {"H.265 MKV (archive)", "22", 0}};
  // The presets follow each other on the same panel, with no return to the custom profile between
  // them, so each has to set its locks over those of the one before.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.caption);
    PickText(Control<DropDown>(f(), "PresetsBox"), QString::fromUtf8(c.caption));
    EXPECT_EQ(Stored("Presets"), QString::fromUtf8(c.stored));
    for (QWidget* control : decided) EXPECT_FALSE(control->isEnabled()) << control->metaObject()->className();
    for (QWidget* control : userChoices) EXPECT_TRUE(control->isEnabled()) << control->metaObject()->className();
    // Open only for a preset with -1: "General 1080p" leaves the group enabled, the other two lock
    // it.
    EXPECT_EQ(Control<RadioGroup>(f(), "FormatGroupBox")->isEnabled(), c.format < 0);
    // With -1 the preset promises no particular item, so there is nothing to compare.
    if (c.format >= 0) {
      EXPECT_EQ(Control<RadioGroup>(f(), "FormatGroupBox")->ItemIndex(), c.format);
    }
    EXPECT_FALSE(Control<QCheckBox>(f(), "AutoBitrateBox")->isChecked());
    EXPECT_FALSE(Control<QCheckBox>(f(), "OriginalBitrateBox")->isChecked());
    EXPECT_EQ(Control<RadioGroup>(f(), "TWOpassGroupBox")->ItemIndex(), 1);
    EXPECT_FALSE(Control<QCheckBox>(f(), "DecombBox")->isChecked());
    EXPECT_FALSE(Control<QCheckBox>(f(), "NoCropBox")->isChecked());
    // The audio stays the user's: the stored AC3 codec is still chosen.
    EXPECT_EQ(Control<DropDown>(f(), "AudioCodecBox")->Text(), QStringLiteral("AC3"));
  }
  // "Apple 1080p60" had moved the container to item 1; the archive preset moved it back to 0, and
  // that last change is what the file must hold.
  EXPECT_EQ(Stored("Format"), QStringLiteral("mkv"));

  PickText(Control<DropDown>(f(), "PresetsBox"), QStringLiteral("Custom profile"));
  for (QWidget* control : decided) EXPECT_TRUE(control->isEnabled()) << control->metaObject()->className();
  // Needed apart from the loop, since the last preset had locked the container and the list does
  // not include it.
  EXPECT_TRUE(Control<RadioGroup>(f(), "FormatGroupBox")->isEnabled());
}

TEST_F(ProfileBox, AChangeWithNoItemStoresAndAppliesNothing) {
  PickText(Control<DropDown>(f(), "PresetsBox"), QStringLiteral("iPod"));
  // Taken after iPod has stored its values. Comparing the whole file catches a write to any key,
  // not just to the profile's own.
  const QByteArray before = IniBytes(app);
  Type(Control<DropDown>(f(), "PresetsBox"), QStringLiteral("My phone"));
  EXPECT_EQ(Control<DropDown>(f(), "PresetsBox")->ItemIndex(), -1);
  EXPECT_EQ(IniBytes(app), before);
  // iPod's set-up stays in force although the box no longer has an item selected: the container is
  // still locked and the bitrate still 700.
  EXPECT_FALSE(Control<RadioGroup>(f(), "FormatGroupBox")->isEnabled());
  EXPECT_EQ(Control<SpinEdit>(f(), "VBitrateSpin")->value(), 700);
}

}  // namespace
