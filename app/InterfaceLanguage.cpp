#include "app/MainWindow.h"
#include "i18n/InterfaceLanguage.h"
#include "settings/IniFile.h"
#include "settings/SettingsFile.h"

// Start-up's choice of the interface language: the built-in English texts,
// the list of language files, then the file named by the stored "Lang" key or
// by the user's language.
void MainWindow::ApplyInterfaceLanguage() {
  const LanguageErrorSink showError = [this](const QString& message) { Ui->ShowError(this, message); };
  LoadLanguageFile(Language, QString(), showError);
  ApplyLanguageTexts();

  const QString languagesDir = AppDir + QStringLiteral("languages/");
  LanguageMenu.clear();
  LanguageList.clear();
  for (const LanguageEntry& language : ListLanguages(languagesDir)) {
    LanguageMenu.append(language.Name);
    LanguageList.append(language.FileName);
  }

  const QString name =
      InterfaceLanguageName(Ini->ReadString(SettingsFile::Section(), QStringLiteral("Lang"), QString()), LocaleInfo());
  InterfaceLanguage = name;
  for (int i = 0; i < LanguageMenu.size(); ++i) {
    if (LanguageMenu.at(i) != name) continue;
    LoadLanguageFile(Language, languagesDir + LanguageList.at(i), showError);
    ApplyLanguageTexts();
  }
}
