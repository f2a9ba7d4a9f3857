/*
 * Converts between the text of qv.ini and a FileSettings value, in both directions.
 * StoredSettingsText supplies the text, LoadSettings looks each setting up in it, and StoredTexts
 * renders a settings value back into one text per key. StartUpKeys compares that rendering with
 * the ini text, so it must get the same text LoadSettings was given. WriteKeys is the one function
 * here that writes, through the IniFile it is handed.
 */
#include "settings/StoredSettings.h"

#include <algorithm>
#include <iterator>

#include "settings/ItemSettings.h"
#include "settings/DefaultLanguages.h"
#include "settings/IniFile.h"
#include "settings/PanelRules.h"
#include "settings/ProfileSettings.h"
#include "settings/SettingsFile.h"
#include "settings/StateFile.h"
#include "settings/StoredValues.h"

using namespace StoredValues;

namespace {

// Keeps a reference to the text, not a copy, so the text must outlive the Reader.
struct Reader {
  const QByteArray& text;
  QString operator()(const Key& key) const {
    // The key's missing value stands in only when the lookup finds nothing; a value that was found
    // goes on unchanged for the StoredValues functions to judge.
    return Ini::Lookup(text, SettingsFile::Section(), QLatin1String(key.name)).value_or(QLatin1String(key.missing));
  }
};

}  // namespace

QList<QPair<const char*, QString>> StoredTexts(const FileSettings& s) {
  QList<QPair<const char*, QString>> texts{
      {kFormat.name, FormatValue(s.FileFormat)},
      {kTwopass.name, TwopassValue(s.TwoPass ? 1 : 0)},
      {kDecomb.name, FlagValue(s.Decomb)},
      {kNoautocrop.name, FlagValue(s.NoCrop)},
      {kAlwaysMakeASample.name, FlagValue(s.AlwaysMakeASample)},
      {kAutoBitrate.name, FlagValue(s.AutoBitrate)},
      {kOriginalBitrate.name, FlagValue(s.OriginalBitrate)},
      {kVBitrate.name, QString::number(s.VideoBitrate)},
      {kGain.name, QString::number(s.Gain)},
      {kKeepAllAudio.name, FlagValue(s.KeepAllAudio)},
      // A codec, bitrate, subtitle mode or tune that is none is not stored.
      {kACodec.name, s.AudioCodec >= 0 && s.AudioCodec <= 2 ? QString::number(s.AudioCodec) : QString()},
      {kABitrate.name, AudioBitrateIndex(s.AudioBitrate) >= 0 ? QString::number(AudioBitrateIndex(s.AudioBitrate))
                                                              : QString()},
      {kKeepSub.name, s.SubSettings >= 1 && s.SubSettings <= 3 ? SubtitleModeValue(s.SubSettings - 1) : QString()},
      {kTune.name, s.Tune >= 0 && s.Tune <= 2 ? QString::number(s.Tune) : QString()},
      {kPresets.name, s.Presets >= 0 && s.Presets < Profiles::kProfileCount ? QString::number(s.Presets) : QString()},
      {kDefaultAudioLang.name, s.AudioLang},
      {kDefaultSubLang.name, s.SubtitleLang},
      {kSaveTo.name, SaveToValue(s.OutputFolder)}};
  return texts;
}

FileSettings LoadSettings(const QByteArray& iniText, const QStringList& languageNames,
                          const QString& interfaceLanguage) {
  const Reader stored{iniText};
  FileSettings s;
  s.FileFormat = FormatIndex(stored(kFormat));
  s.TwoPass = TwopassIndex(stored(kTwopass)) == 1;
  s.Decomb = TickedOnlyByOne(stored(kDecomb));
  s.NoCrop = TickedUnlessZero(stored(kNoautocrop));
  s.AlwaysMakeASample = TickedUnlessZero(stored(kAlwaysMakeASample));
  // "Auto" and "Original bitrate" exclude each other; a ticked "Original" wins.
  s.OriginalBitrate = TickedUnlessZero(stored(kOriginalBitrate));
  // Reads s.OriginalBitrate, so it must stay below the line that sets it. With both keys at "1",
  // Auto ends up false.
  s.AutoBitrate = TickedOnlyByOne(stored(kAutoBitrate)) && !s.OriginalBitrate;
  s.VideoBitrate = VideoBitrate(stored(kVBitrate));
  s.Gain = Gain(stored(kGain));
  s.KeepAllAudio = TickedUnlessZero(stored(kKeepAllAudio));
  s.OutputFolder = OutputFolder(stored(kSaveTo));
  s.AudioCodec = AudioCodecIndex(stored(kACodec));
  // The codec has to be known first, because the number of valid ABitrate indexes is the number of
  // choices offered for that codec.
  const int bitrateChoices = static_cast<int>(PanelRules::AudioBitrateChoices(s.AudioCodec).size());
  s.AudioBitrate =
      AudioBitrateForIndex(AudioBitrateIndex(stored(kABitrate), bitrateChoices)).value_or(0);
  // SubtitleModeIndex returns -1 to 2, so the sum is 0 for no mode and 1 to 3 for the stored
  // modes: "2" gives index 1 and SubSettings 2.
  s.SubSettings = SubtitleModeIndex(stored(kKeepSub)) + 1;
  s.Tune = TuneIndex(stored(kTune));
  // These three are not read from the text; every load starts them at the same values.
  s.Resize = 0;
  s.ResizeBoxCount = 1;
  s.Mixdown = 4;
  const DefaultLanguages::Choice languages = DefaultLanguages::Choose(
      languageNames, interfaceLanguage, stored(kDefaultAudioLang), stored(kDefaultSubLang), {-1, -1});
  // A negative index means no language was chosen; at() must not be called with it.
  s.AudioLang = languages.audio >= 0 ? languageNames.at(languages.audio) : QString();
  s.SubtitleLang = languages.subtitle >= 0 ? languageNames.at(languages.subtitle) : QString();
  // Works on the finished value: applied earlier, the profile's changes would be overwritten by
  // the key reads above.
  return WithProfile(s, ProfileIndex(stored(kPresets)));
}

QByteArray StoredSettingsText(const QString& iniPath) {
  const StateFile::Reading file = StateFile::Read(iniPath, IniFile::kLargestFile);
  if (file.Bytes) return *file.Bytes;
  if (!file.Missing) return QByteArray();  // unreadable: every key takes its missing value
  // The default lines are only returned as text here; nothing is created on disk.
  return Ini::JoinLines(SettingsFile::DefaultLines());
}

QList<QPair<QString, QString>> StartUpKeys(const QByteArray& iniText, const FileSettings& loaded) {
  // Drop-down choices (codec, bitrate, tune, profile, languages) run nothing
  // when start-up selects them, so they are not written.
  static const char* const kClicked[] = {kFormat.name,   kTwopass.name,          kDecomb.name,
                                         kNoautocrop.name, kAlwaysMakeASample.name, kAutoBitrate.name,
                                         kOriginalBitrate.name, kVBitrate.name,      kGain.name,
                                         kKeepAllAudio.name,    kKeepSub.name};
  QList<QPair<QString, QString>> keys;
  for (const auto& [name, text] : StoredTexts(loaded)) {
    // An empty text stands for none and is skipped, so the file's own entry stays. The names are
    // compared by content, and the init-capture is there because C++17 lambdas cannot capture a
    // structured binding directly.
    if (text.isEmpty() || std::find_if(std::begin(kClicked), std::end(kClicked), [name = name](const char* k) {
                            return qstrcmp(k, name) == 0;
                          }) == std::end(kClicked))
      continue;
    const auto stored = Ini::Lookup(iniText, SettingsFile::Section(), QLatin1String(name));
    // Texts are compared, not meanings, and an absent key differs from any text. "Gain=25" loads
    // as 20, so unless the profile changes it, Gain is listed with "20".
    if (stored != text) keys << qMakePair(QString::fromLatin1(name), text);
  }
  return keys;
}

bool WriteKeys(IniFile& ini, const QList<QPair<QString, QString>>& keys, QString* error) {
  for (const auto& [key, text] : keys)
    if (!ini.WriteString(SettingsFile::Section(), key, text, error)) return false;
  return true;
}
