#pragma once
// A change of the settings as an operation on a value, with the rules the
// change brings along (a profile's set-up, "Auto" and "Original bitrate"
// excluding each other, the codec's bitrate choice). The same operation is
// applied to the person's settings, to every listed file and to the value a
// panel shows, so an effect is never lost because it happened to equal what
// was shown.

#include <QPair>
#include <QString>
#include <QList>
#include <functional>
#include <optional>

#include "model/FileSettings.h"

struct SettingsEdit {
  std::function<void(FileSettings&)> Change;
  // Listed files take the person's settings after the edit; Decomb, "Keep
  // every audio" and the subtitle mode are only stored for the next files.
  bool ToFiles = true;
  // A profile's codec and audio bitrate are its own, not stored: the stored
  // profile gives them again at the next start.
  bool StoresAudio = true;

  FileSettings operator()(FileSettings settings) const {
    if (Change) Change(settings);
    return settings;
  }
};

// The edits of the settings panel's controls, each as a person's click makes it.
namespace Edits {
SettingsEdit Format(int item);
SettingsEdit TwoPass(int item);
SettingsEdit Decomb(bool ticked);
SettingsEdit NoCrop(bool ticked);
SettingsEdit AlwaysMakeASample(bool ticked);
// "Auto" and "Original bitrate" exclude each other: ticking one unticks the
// other, and unticking "Original" puts back the bitrate the last probe
// planned (videoBitrateArg); ticking it takes the source's (streamBitrate).
SettingsEdit AutoBitrate(bool ticked, const QString& videoBitrateArg);
SettingsEdit OriginalBitrate(bool ticked, const QString& streamBitrate, const QString& videoBitrateArg);
SettingsEdit VideoBitrate(int kbps);
// A step of the bitrate spin by hand: the person chooses the bitrate.
SettingsEdit BitrateStepped();
SettingsEdit Gain(int db);
SettingsEdit KeepAllAudio(bool ticked);
// A codec chosen: "192 Kbps" for AAC and MP3, no bitrate for AC3.
SettingsEdit AudioCodec(int item);
SettingsEdit AudioBitrate(int kbps);
SettingsEdit Tune(int item);
// A width choice; a text that is no width keeps the width chosen before.
SettingsEdit Width(std::optional<int> width, int choiceCount);
SettingsEdit Mixdown(int item);
SettingsEdit AudioLanguage(const QString& name);
SettingsEdit SubtitleLanguage(const QString& name);
SettingsEdit SubtitleMode(int item);
SettingsEdit Profile(int profile);
// Where outputs go: an absolute folder, or beside their sources for none.
SettingsEdit SaveTo(const QString& outputFolder);
}  // namespace Edits

// The settings keys an edit writes: each whose stored text differs between
// before and after, in the file's table order, with its new text. A value
// that is none (no codec, no bitrate choice) is not written.
QList<QPair<QString, QString>> ChangedKeys(const FileSettings& before, const FileSettings& after,
                                           bool storesAudio = true);
