#pragma once
// The profile a command line names.

#include <QString>

#include "i18n/LanguageTable.h"

// The profile index of `given`: a stable name, an English caption or a
// caption in the language of `table`, in any case, tried in that order; -1
// when it names none.
int ProfileNamed(const QString& given, const LanguageTable& table);
