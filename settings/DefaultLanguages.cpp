/*
 * Picks the items of the two language boxes by searching the names from the bottom up. Choose
 * finds the interface language's line first, and ChooseOne then settles each box on its own, so
 * one box can follow its stored default while the other follows the interface language.
 */
#include "settings/DefaultLanguages.h"

namespace DefaultLanguages {
namespace {

int LastLineContaining(const QStringList& names, const QString& name) {
  for (int i = static_cast<int>(names.size()) - 1; i >= 0; --i)
    if (names.at(i).contains(name, Qt::CaseSensitive)) return i;
  return -1;
}

int ChooseOne(const QStringList& names, const QString& interfaceLanguage, int interfaceLine, const QString& stored,
              int current) {
  // The line is a real index here, because Choose returns before this when it is -1.
  if (stored.isEmpty() || stored == interfaceLanguage) return interfaceLine;
  const int line = LastLineContaining(names, stored);
  return line >= 0 ? line : current;
}

}  // namespace

Choice Choose(const QStringList& names, const QString& interfaceLanguage, const QString& storedAudio,
              const QString& storedSubtitle, Choice current) {
  const int line = LastLineContaining(names, interfaceLanguage);
  if (line < 0) return current;
  return {ChooseOne(names, interfaceLanguage, line, storedAudio, current.audio),
          ChooseOne(names, interfaceLanguage, line, storedSubtitle, current.subtitle)};
}

}  // namespace DefaultLanguages
