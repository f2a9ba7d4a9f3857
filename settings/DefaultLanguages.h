#pragma once
// The default audio and subtitle languages chosen at start-up from the
// interface language and the stored defaults.

#include <QString>
#include <QStringList>

namespace DefaultLanguages {

struct Choice {
  int audio;     // item index of AudioLang
  int subtitle;  // item index of SubtitleLang
};

// names: the language names, whose line numbers are the boxes' item indices.
// A name matches a line it occurs in (case-sensitive), and the last matching
// line wins, so "Norwegian" ends on "Norwegian", not "Norwegian Bokmal".
// When no line contains interfaceLanguage both boxes keep their current
// items. Otherwise a box takes the last line containing its stored default
// when that is set and differs from the interface language (no such line:
// the current item stays), else the last line containing the interface
// language.
Choice Choose(const QStringList& names, const QString& interfaceLanguage, const QString& storedAudio,
              const QString& storedSubtitle, Choice current);

}  // namespace DefaultLanguages
