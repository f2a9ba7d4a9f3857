/*
 * Builds settings changes as small functions that edit a FileSettings, and works out which stored
 * keys differ between two such values. A panel choice becomes a SettingsEdit through Set; nothing
 * changes until the edit is called with a settings value, and the call returns the edited copy.
 * ChangedKeys then compares the value before with the value after, by their stored texts. The
 * edits share no state, so one edit can be applied to several values in turn.
 */
#include "settings/SettingsEdit.h"

#include "settings/ItemSettings.h"
#include "settings/PanelRules.h"
#include "settings/ProfileSettings.h"
#include "settings/StoredSettings.h"
#include "settings/StoredValues.h"

namespace Edits {
namespace {
// The edits capture their arguments by value, so they stay valid after the function that built
// them has returned.
SettingsEdit Set(std::function<void(FileSettings&)> change, bool toFiles = true) {
  return SettingsEdit{std::move(change), toFiles, true};
}
// A bitrate put on the spin is brought into its range.
int SpinBitrate(int kbps) { return qBound(StoredValues::kVBitrateMin, kbps, StoredValues::kVBitrateMax); }
}  // namespace

SettingsEdit Format(int item) {
  return Set([item](FileSettings& s) { s.FileFormat = item; });
}
SettingsEdit TwoPass(int item) {
  // Item 1 means two passes; any other item, -1 included, stores false.
  return Set([item](FileSettings& s) { s.TwoPass = item == 1; });
}
SettingsEdit Decomb(bool ticked) {
  return Set([ticked](FileSettings& s) { s.Decomb = ticked; }, false);
}
SettingsEdit NoCrop(bool ticked) {
  return Set([ticked](FileSettings& s) { s.NoCrop = ticked; });
}
SettingsEdit AlwaysMakeASample(bool ticked) {
  return Set([ticked](FileSettings& s) { s.AlwaysMakeASample = ticked; });
}

SettingsEdit AutoBitrate(bool ticked, const QString& videoBitrateArg) {
  return Set([ticked, videoBitrateArg](FileSettings& s) {
    s.AutoBitrate = ticked;
    // With "Original bitrate" already off, ticking Auto leaves the video bitrate alone.
    if (!ticked || !s.OriginalBitrate) return;
    s.OriginalBitrate = false;
    if (const auto bitrate = PanelRules::BitrateOnOriginalUnticked(videoBitrateArg)) s.VideoBitrate = SpinBitrate(*bitrate);
  });
}

SettingsEdit OriginalBitrate(bool ticked, const QString& streamBitrate, const QString& videoBitrateArg) {
  return Set([ticked, streamBitrate, videoBitrateArg](FileSettings& s) {
    s.OriginalBitrate = ticked;
    const auto bitrate = ticked ? PanelRules::BitrateOnOriginalTicked(streamBitrate, videoBitrateArg)
                                : PanelRules::BitrateOnOriginalUnticked(videoBitrateArg);
    if (bitrate) s.VideoBitrate = SpinBitrate(*bitrate);
    // Unticking leaves Auto as it was, so both can be off at once.
    if (ticked) s.AutoBitrate = false;
  });
}

SettingsEdit VideoBitrate(int kbps) {
  return Set([kbps](FileSettings& s) { s.VideoBitrate = kbps; });
}
SettingsEdit BitrateStepped() {
  return Set([](FileSettings& s) { s.AutoBitrate = false; });
}
SettingsEdit Gain(int db) {
  return Set([db](FileSettings& s) { s.Gain = db; });
}
SettingsEdit KeepAllAudio(bool ticked) {
  return Set([ticked](FileSettings& s) { s.KeepAllAudio = ticked; }, false);
}

SettingsEdit AudioCodec(int item) {
  return Set([item](FileSettings& s) {
    s.AudioCodec = item;
    // The codec gives a choice index and the index gives kbit/s: AAC selects "192 Kbps" and stores
    // 192, while AC3 has no selected choice and stores 0.
    s.AudioBitrate = AudioBitrateForIndex(PanelRules::AudioBitrateAfterCodecSwitch(item)).value_or(0);
  });
}
SettingsEdit AudioBitrate(int kbps) {
  return Set([kbps](FileSettings& s) { s.AudioBitrate = kbps; });
}
SettingsEdit Tune(int item) {
  return Set([item](FileSettings& s) { s.Tune = item; });
}
SettingsEdit Width(std::optional<int> width, int choiceCount) {
  return Set([width, choiceCount](FileSettings& s) {
    // The choice count is stored even when the width is kept.
    s.Resize = width.value_or(s.Resize);
    s.ResizeBoxCount = choiceCount;
  });
}
SettingsEdit Mixdown(int item) {
  return Set([item](FileSettings& s) { s.Mixdown = item; });
}
SettingsEdit AudioLanguage(const QString& name) {
  return Set([name](FileSettings& s) { s.AudioLang = name; });
}
SettingsEdit SubtitleLanguage(const QString& name) {
  return Set([name](FileSettings& s) { s.SubtitleLang = name; });
}
SettingsEdit SubtitleMode(int item) {
  // Stored modes count from 1: item 0 is kept as 1.
  return Set([item](FileSettings& s) { s.SubSettings = item + 1; }, false);
}
SettingsEdit Profile(int profile) {
  SettingsEdit edit = Set([profile](FileSettings& s) { s = WithProfile(s, profile); });
  edit.StoresAudio = false;
  return edit;
}
SettingsEdit SaveTo(const QString& outputFolder) {
  return Set([outputFolder](FileSettings& s) { s.OutputFolder = outputFolder; });
}
}  // namespace Edits

QList<QPair<QString, QString>> ChangedKeys(const FileSettings& before, const FileSettings& after, bool storesAudio) {
  const auto old = StoredTexts(before);
  const auto now = StoredTexts(after);
  QList<QPair<QString, QString>> keys;
  // The two lists are paired by position, which relies on StoredTexts giving the same keys in the
  // same order for both values.
  for (int i = 0; i < now.size(); ++i) {
    const QString key = QLatin1String(now.at(i).first);
    // A value that became empty is skipped too, so its key is not reported as changed.
    if (now.at(i).second == old.at(i).second || now.at(i).second.isEmpty()) continue;
    if (!storesAudio && (key == QLatin1String(StoredValues::kACodec.name) ||
                         key == QLatin1String(StoredValues::kABitrate.name)))
      continue;
    keys << qMakePair(key, now.at(i).second);
  }
  return keys;
}
