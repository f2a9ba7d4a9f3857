#pragma once
// The profile box lists the profiles this machine's encoder can run. Every
// profile keeps its item, so an item index is always a profile index; the
// hardware profiles whose encoder is not offered are hidden.

#include <QStringList>

class DropDown;

// Adds the English captions of the profiles the box does not hold yet, the
// hardware ones hidden until the encoder is known to offer them.
void AddBuiltInPresetItems(DropDown* box);

// Shows the profiles of VisibleProfiles(encoders) and hides the others.
void ShowUsableProfiles(DropDown* box, const QStringList& encoders);
