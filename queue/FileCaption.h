#pragma once
// The cut window's line naming the file it sets times for.

#include <QString>

// Breaks text into lines of at most maxLine characters with CR LF, breaking
// only after a blank, a hyphen or a tab. A run longer than maxLine without
// such a character stays whole on a line of its own.
QString WrapAtBreakChars(const QString& text, int maxLine);

// "File: " and the file's name without its folder, wrapped at 40 characters,
// in the interface language.
QString SelectedFileCaption(const QString& path);
