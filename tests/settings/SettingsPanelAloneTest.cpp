// The settings panel on its own, with no qv.ini and no media library: it
// shows a value, and a click sends the edit it means and shows its result.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QListView>
#include <QSignalSpy>
#include <QTest>
#include <functional>

#include "app/panels/SettingsPanel.h"
#include "app/widgets/DropDown.h"
#include "encode/BitrateAudioArgs.h"
#include "i18n/InterfaceLanguage.h"
#include "model/SettingsFields.h"
#include "settings/IniFile.h"
#include "settings/SettingsEdit.h"
#include "settings/SettingsFile.h"
#include "settings/StoredSettings.h"
#include "tests/common/Controls.h"
#include "tests/common/SettingsTestSupport.h"

using namespace SettingsTest;

namespace {

// One gesture on a fresh panel. The number of edits is part of the case because one gesture may
// send several; check gets the settings after all of them, but just the last edit itself.
struct PanelCase {
  const char* name;
  std::function<void(FileSettings&)> start;  // the value shown before
  std::function<void(SettingsPanel&)> act;   // what the person does
  int edits;                                 // how many edits it sends
  std::function<void(const FileSettings& after, const SettingsEdit& last, SettingsPanel& panel)> check;
};

// The panel reports a change as a SettingsEdit, a function from the old settings to the new, sent
// with the Edited signal. The test plays the receiver: it applies the edits to the settings it
// showed and compares the result with what the panel shows.
TEST(SettingsPanelAlone, AClickSendsTheEditItMeansAndShowsItsResult) {
  const PanelCase cases[] = {
      {"Auto ticked while Original is: Original unticked and the planned bitrate back",
       [](FileSettings& s) {
         s.AutoBitrate = false;
         s.OriginalBitrate = true;
       },
       [](SettingsPanel& p) {
         // The second text is the planned bitrate, which Auto falls back to: ticking Auto must
         // bring 3100 into the settings although the first text is empty.
         p.ShowSourceBitrates(QString(), QStringLiteral("3100"));
         Click(Control<QCheckBox>(p, "AutoBitrateBox"));
       },
       1,
       [](const FileSettings& s, const SettingsEdit&, SettingsPanel& p) {
         EXPECT_TRUE(s.AutoBitrate);
         EXPECT_FALSE(s.OriginalBitrate);
         EXPECT_EQ(s.VideoBitrate, 3100);
         EXPECT_FALSE(Control<QCheckBox>(p, "OriginalBitrateBox")->isChecked());
         // With Auto on the bitrate is not the person's to set, so its field is locked.
         EXPECT_FALSE(Control<SpinEdit>(p, "VBitrateSpin")->isEnabled());
       }},
      {"Original ticked after a probe takes the source's bitrate",
       [](FileSettings& s) { s.AutoBitrate = true; },
       [](SettingsPanel& p) {
         p.ShowSourceBitrates(QStringLiteral("4500"), QStringLiteral("4500"));
         Click(Control<QCheckBox>(p, "OriginalBitrateBox"));
       },
       1,
       [](const FileSettings& s, const SettingsEdit&, SettingsPanel& p) {
         EXPECT_FALSE(s.AutoBitrate);
         // The source's 4500 must reach both the settings and the spin box, or the panel would
         // show one bitrate and encode with another.
         EXPECT_EQ(s.VideoBitrate, 4500);
         EXPECT_EQ(Control<SpinEdit>(p, "VBitrateSpin")->value(), 4500);
       }},
      {"MP4 clicked: every listed file takes it",
       [](FileSettings& s) { s.FileFormat = 0; },
       [](SettingsPanel& p) { ClickItem(Control<RadioGroup>(p, "FormatGroupBox"), 1); },
       1,
       [](const FileSettings& s, const SettingsEdit& edit, SettingsPanel&) {
         EXPECT_EQ(s.FileFormat, 1);
         // ToFiles marks an edit meant for the files already listed as well; the Decomb case below
         // expects it to be off.
         EXPECT_TRUE(edit.ToFiles);
       }},
      {"Decomb unticked: for the next files only",
       [](FileSettings& s) { s.Decomb = true; },
       [](SettingsPanel& p) { Click(Control<QCheckBox>(p, "DecombBox")); },
       1,
       [](const FileSettings& s, const SettingsEdit& edit, SettingsPanel&) {
         EXPECT_FALSE(s.Decomb);
         EXPECT_FALSE(edit.ToFiles);
       }},
      {"iPod picked: its set-up, its audio not stored, the container locked",
       [](FileSettings& s) { s.FileFormat = 0; },
       [](SettingsPanel& p) { Pick(Control<DropDown>(p, "PresetsBox"), 2); },
       1,
       [](const FileSettings& s, const SettingsEdit& edit, SettingsPanel& p) {
         // One pick changes several fields within a single edit: item 2 also sets the container to
         // MP4 (1) and the bitrate to 700. StoresAudio is off, so that the profile's audio does
         // not replace the person's stored choice.
         EXPECT_EQ(s.Presets, 2);
         EXPECT_EQ(s.FileFormat, 1);
         EXPECT_EQ(s.VideoBitrate, 700);
         EXPECT_FALSE(edit.StoresAudio);
         EXPECT_FALSE(Control<RadioGroup>(p, "FormatGroupBox")->isEnabled());
         EXPECT_EQ(Control<RadioGroup>(p, "FormatGroupBox")->ItemIndex(), 1);
       }},
      {"AC3 picked: eight bitrates, none chosen",
       [](FileSettings&) {},
       [](SettingsPanel& p) { Pick(Control<DropDown>(p, "AudioCodecBox"), 1); },
       1,
       [](const FileSettings& s, const SettingsEdit&, SettingsPanel& p) {
         EXPECT_EQ(s.AudioCodec, 1);
         // The bitrate 0 goes with an empty selection (-1) in the box: changing the codec replaces
         // the list of bitrates, and none of the eight is picked for the person.
         EXPECT_EQ(s.AudioBitrate, 0);
         EXPECT_EQ(Control<DropDown>(p, "ABitrateBox")->count(), 8);
         EXPECT_EQ(Control<DropDown>(p, "ABitrateBox")->ItemIndex(), -1);
       }},
      {"the bitrate stepped up by hand: Auto off and the new bitrate",
       [](FileSettings& s) {
         s.AutoBitrate = false;
         s.VideoBitrate = 2000;
       },
       [](SettingsPanel& p) { Control<SpinEdit>(p, "VBitrateSpin")->stepBy(1); },
       2,
       [](const FileSettings& s, const SettingsEdit&, SettingsPanel&) {
         EXPECT_FALSE(s.AutoBitrate);
         EXPECT_EQ(s.VideoBitrate, 2100);
       }},
      {"a language typed that is no item is taken as typed",
       [](FileSettings& s) { s.KeepAllAudio = false; },
       [](SettingsPanel& p) { Type(Control<DropDown>(p, "AudioLang"), QStringLiteral("Klingon")); },
       7,
       [](const FileSettings& s, const SettingsEdit&, SettingsPanel&) {
         EXPECT_EQ(s.AudioLang, QStringLiteral("Klingon"));
       }},
  };
  for (const PanelCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts from the default lines in memory, so a case sets just the fields it depends on and no
    // settings file is read.
    FileSettings start =
        LoadSettings(Ini::JoinLines(SettingsFile::DefaultLines()), TrackLanguageNames(), QStringLiteral("English"));
    c.start(start);
    SettingsPanel panel;
    panel.Show(start);
    // Attached after Show, so that the count covers what the person did and not anything sent
    // while the panel was being filled.
    QSignalSpy edits(&panel, &SettingsPanel::Edited);
    c.act(panel);
    // Must stop the test on a mismatch: the check below takes the last edit, which does not exist
    // in an empty list.
    ASSERT_EQ(edits.size(), c.edits);
    FileSettings after = start;
    // Applied in the order sent, each to the result of the one before, since a later edit may
    // build on an earlier one.
    for (const QList<QVariant>& sent : edits) after = sent.at(0).value<SettingsEdit>()(after);
    // The panel shows what the edits made of the value it showed.
    EXPECT_EQ(FieldsThatDiffer(panel.Shown(), after), QStringList());
    // Runs after the comparison of panel and settings, and looks at the particular fields, edit
    // flags and controls of the case.
    c.check(after, edits.last().at(0).value<SettingsEdit>(), panel);
  }
}

}  // namespace

// Each mixdown's label says what the encoder makes of the option it sends:
// HandBrakeCLI's dpl1 is Dolby Surround, dpl2 Dolby Pro Logic II.
TEST(SettingsPanelAlone, EachMixdownSaysWhatItMakes) {
  // The item's index is what ties a label to its option, so reordering the drop-down without the
  // options, or the other way round, fails here.
  SettingsPanel panel;
  auto* mixdowns = Control<DropDown>(panel, "MixdownBox");
  const std::pair<const char*, const char*> made[] = {{"Dolby Surround", "dpl1"}, {"Dolby Pro Logic II", "dpl2"}};
  for (const auto& [label, option] : made) {
    const int item = mixdowns->findText(QLatin1String(label));
    // A label that is not found gives -1, which must not be passed on as a mixdown.
    ASSERT_GE(item, 0) << label;
    EXPECT_EQ(MixdownOptions(item), (QStringList{"-6", option})) << label;
  }
  // The first start's mixdown stays what it sent: dpl1.
  const FileSettings first =
      LoadSettings(Ini::JoinLines(SettingsFile::DefaultLines()), TrackLanguageNames(), QStringLiteral("English"));
  // The default settings store the mixdown as an index too, so a moved item would silently change
  // what a first start encodes with.
  EXPECT_EQ(MixdownOptions(first.Mixdown), (QStringList{"-6", "dpl1"}));
}

// The profile pop-up holds every profile without scrolling: today's device
// profiles, below the custom one, are in sight.
TEST(SettingsPanelAlone, TheProfilePopUpShowsEveryProfile) {
  SettingsPanel panel;
  panel.show();
  auto* profiles = Control<DropDown>(panel, "PresetsBox");
  // Qt scrolls a pop-up that has more items than this limit, so the limit must be at least the
  // item count.
  EXPECT_GE(profiles->maxVisibleItems(), profiles->count());
  profiles->showPopup();
  // The pop-up may appear a moment after the call, and row positions mean little until it is on
  // screen.
  ASSERT_TRUE(QTest::qWaitFor([&] { return profiles->view()->isVisible(); }, 5000));
  auto* rows = qobject_cast<QListView*>(profiles->view());
  ASSERT_NE(rows, nullptr);
  // Searches upwards from the end for the last row in sight. A hidden row has no rectangle of its
  // own, so measuring it would fail the check below on a machine without that hardware.
  int last = profiles->count() - 1;
  while (last > 0 && rows->isRowHidden(last)) --last;  // a hardware profile this machine lacks
  // The last visible row must be at least index 14, so the check cannot pass on a list that has
  // lost its later profiles.
  ASSERT_GT(last, 13);
  const QRect shown = rows->visualRect(profiles->model()->index(last, 0));
  // The whole row must lie inside the viewport, not just its top edge. If the last row fits
  // without scrolling, so do those above it.
  EXPECT_TRUE(rows->viewport()->rect().contains(shown)) << shown.y() << " in " << rows->viewport()->height();
  profiles->hidePopup();
}
