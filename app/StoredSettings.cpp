// Start-up steps that put the values stored in qv.ini on the settings panel.
// Check boxes, radio groups and spins run their handlers when a value really
// changes, so the order of the keys matters: each key is read just before it
// is applied and sees what the handlers of earlier keys wrote.

#include "app/qvmainf.h"
#include "settings/DefaultLanguages.h"
#include "settings/IniFile.h"
#include "settings/SettingsFile.h"
#include "settings/StoredValues.h"

using namespace StoredValues;

namespace {

QString Stored(const TIniFile& ini, const Key& key) {
  return ini.ReadString(SettingsFile::Section(), QLatin1String(key.name), QLatin1String(key.missing));
}

}  // namespace

void TForm1::ApplyStoredSettings() {
  const TIniFile& ini = *IniFile;
  FormatGroupBox->SetItemIndex(FormatIndex(Stored(ini, kFormat)));
  TWOpassGroupBox->SetItemIndex(TwopassIndex(Stored(ini, kTwopass)));
  DecombBox->setChecked(TickedOnlyByOne(Stored(ini, kDecomb)));
  NoCropBox->setChecked(TickedUnlessZero(Stored(ini, kNoautocrop)));
  AlwaysMakeASampleBox->setChecked(TickedUnlessZero(Stored(ini, kAlwaysMakeASample)));
  AutoBitrateBox->setChecked(TickedOnlyByOne(Stored(ini, kAutoBitrate)));
  OriginalBitrateBox->setChecked(TickedUnlessZero(Stored(ini, kOriginalBitrate)));
  // The spin has held no bitrate of its own until now (a QSpinBox cannot show
  // "none", so it starts at its minimum): putting the stored bitrate on it is
  // always a change, which writes back the value shown ("100" becomes "700").
  const int bitrate = VideoBitrate(Stored(ini, kVBitrate));
  if (VBitrateSpin->value() == bitrate)
    VBitrateSpinChange();
  else
    VBitrateSpin->setValue(bitrate);
  GainSpin->setValue(Gain(Stored(ini, kGain)));
  KeepAllAudioBox->setChecked(TickedUnlessZero(Stored(ini, kKeepAllAudio)));
  AudioCodecBox->SetItemIndex(AudioCodecIndex(Stored(ini, kACodec)));
  FillAudioBitrateChoices();
  ABitrateBox->SetItemIndex(AudioBitrateIndex(Stored(ini, kABitrate), ABitrateBox->count()));
  SubtitleGroup->SetItemIndex(SubtitleModeIndex(Stored(ini, kKeepSub)));
}

void TForm1::ApplyStoredTuneAndProfile() {
  const TIniFile& ini = *IniFile;
  TuneBox->SetItemIndex(TuneIndex(Stored(ini, kTune)));
  // The box and the applied set-up always agree, also for a value that names
  // no profile.
  const int profile = ProfileIndex(Stored(ini, kPresets));
  PresetsBox->SetItemIndex(profile);
  ApplyProfileControls(profile);
}

void TForm1::ApplyDefaultLanguages() {
  const TIniFile& ini = *IniFile;
  const DefaultLanguages::Choice choice =
      DefaultLanguages::Choose(LanguageNames, InterfaceLanguage, Stored(ini, kDefaultAudioLang),
                               Stored(ini, kDefaultSubLang), {AudioLang->ItemIndex(), SubtitleLang->ItemIndex()});
  AudioLang->SetItemIndex(choice.audio);
  SubtitleLang->SetItemIndex(choice.subtitle);
}
