/*
 * Appends the missing captions to the profile box, then shows or hides each item by what the
 * encoder offers.
 */
#include "app/ProfileBox.h"

#include "app/widgets/DropDown.h"
#include "settings/BuiltInPresets.h"
#include "encode/EncoderCapabilities.h"
#include "i18n/ProfileCaptions.h"

void AddBuiltInPresetItems(DropDown* box) {
  // mid() skips the captions already held, so a repeated call adds no duplicates.
  box->addItems(ProfileCaptions(LanguageTable()).mid(box->count()));
  ShowUsableProfiles(box, QStringList());
}

void ShowUsableProfiles(DropDown* box, const QStringList& encoders) {
  const QList<int> visible = VisibleProfiles(encoders);
  for (int profile = 0; profile < box->count(); ++profile) box->SetItemShown(profile, visible.contains(profile));
}
