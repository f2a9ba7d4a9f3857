// The profile box and the profiles' set-ups of the settings panel.

#include "app/qvmainf.h"
#include "settings/Profiles.h"
#include "settings/StoredValues.h"

using Profiles::ProfileControl;

namespace {

// Puts a set-up's value on its control. Check boxes, radio groups and the
// spin run their handlers when the value really changes; the drop-down boxes
// run nothing.
void PutValue(TForm1& form, ProfileControl control, int value) {
  switch (control) {
    case ProfileControl::Resize:
    case ProfileControl::Tune: break;  // only enabled or disabled
    case ProfileControl::AudioBitrate: form.ABitrateBox->SetItemIndex(value); break;
    case ProfileControl::AutoBitrate: form.AutoBitrateBox->setChecked(value == 1); break;
    case ProfileControl::OriginalBitrate: form.OriginalBitrateBox->setChecked(value == 1); break;
    case ProfileControl::AudioCodec: form.AudioCodecBox->SetItemIndex(value); break;
    case ProfileControl::TwoPass: form.TWOpassGroupBox->SetItemIndex(value); break;
    case ProfileControl::VideoBitrate: form.VBitrateSpin->setValue(value); break;
    case ProfileControl::Decomb: form.DecombBox->setChecked(value == 1); break;
    case ProfileControl::NoCrop: form.NoCropBox->setChecked(value == 1); break;
    case ProfileControl::Format: form.FormatGroupBox->SetItemIndex(value); break;
  }
}

}  // namespace

void TForm1::PresetsBoxChange() {
  const int profile = PresetsBox->ItemIndex();
  if (profile >= 0 && profile < Profiles::kProfileCount) {
    WriteSetting(StoredValues::kPresets.name, QString::number(profile));
    ApplyProfileControls(profile);
  }
  GeneralUpdateVideoSettings();
}

void TForm1::ApplyProfileControls(int profile) {
  if (profile < 0 || profile >= Profiles::kProfileCount) return;
  // In the order of ProfileControl: a handler run by an earlier control can
  // be overruled by a later one (unticking "Auto" enables the spin, which the
  // device profiles then disable again).
  QWidget* const controls[Profiles::kControlCount] = {ResizeBox,       ABitrateBox,     AutoBitrateBox, OriginalBitrateBox,
                                                      AudioCodecBox,   TWOpassGroupBox, VBitrateSpin,   DecombBox,
                                                      NoCropBox,       FormatGroupBox,  TuneBox};
  const Profiles::ProfileSetup& setup = Profiles::Setup(profile);
  for (int i = 0; i < Profiles::kControlCount; ++i) {
    const Profiles::ControlSetup& step = setup.at(static_cast<std::size_t>(i));
    if (step.value != Profiles::kKeep) PutValue(*this, static_cast<ProfileControl>(i), step.value);
    if (step.enabling != Profiles::Enabling::Keep) controls[i]->setEnabled(step.enabling == Profiles::Enabling::Enable);
  }
}
