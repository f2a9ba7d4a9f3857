// The profile box: a profile picked applies its set-up to the settings value
// and locks or frees the controls it decides.

#include "app/MainWindow.h"
#include "settings/Profiles.h"

void MainWindow::PresetsBoxChange() {
  const int profile = PresetsBox->ItemIndex();
  if (profile < 0 || profile >= Profiles::kProfileCount) return;
  ApplyEdit(Edits::Profile(profile));
  ApplyProfileEnabling(profile);  // also when the profile shown is picked again
}

void MainWindow::ApplyProfileEnabling(int profile) {
  if (profile < 0 || profile >= Profiles::kProfileCount) return;
  QWidget* const controls[Profiles::kControlCount] = {ResizeBox,       ABitrateBox,     AutoBitrateBox, OriginalBitrateBox,
                                                      AudioCodecBox,   TWOpassGroupBox, VBitrateSpin,   DecombBox,
                                                      NoCropBox,       FormatGroupBox,  TuneBox};
  const Profiles::ProfileSetup& setup = Profiles::Setup(profile);
  for (int i = 0; i < Profiles::kControlCount; ++i) {
    const Profiles::Enabling enabling = setup.at(static_cast<std::size_t>(i)).enabling;
    if (enabling != Profiles::Enabling::Keep) controls[i]->setEnabled(enabling == Profiles::Enabling::Enable);
  }
}
