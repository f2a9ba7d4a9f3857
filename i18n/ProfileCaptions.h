#pragma once
// The captions of the profiles, by profile index, as the profile box shows
// them in an interface language.

#include <QStringList>

#include "i18n/LanguageTable.h"

// The English captions, with those the table translates in their place.
QStringList ProfileCaptions(const LanguageTable& table);
