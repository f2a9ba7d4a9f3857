#include "app/qvmainf.h"
#include "settings/IniFile.h"
#include "settings/SettingsFile.h"

// Start-up's choice of the interface language: the built-in English texts,
// the list of language files, then the file named by the stored "Lang" key or
// by the user's language.
void TForm1::ApplyInterfaceLanguage() {
  const LanguageErrorSink showError = [this](const QString& message) { Ui->ShowError(this, message); };
  LoadLanguageFile(Language, QString(), showError);
  ApplyLanguageTexts();

  const QString languagesDir = AppDir + QStringLiteral("languages/");
  cbLanguage->clear();
  LanguageList.clear();
  for (const LanguageEntry& language : ListLanguages(languagesDir)) {
    cbLanguage->addItem(language.Name);
    LanguageList.append(language.FileName);
  }
  if (cbLanguage->count() > 0) cbLanguage->SetItemIndex(0);

  QString name = LocaleInfo();
  const QString stored = IniFile->ReadString(SettingsFile::Section(), QStringLiteral("Lang"), QString());
  if (!stored.isEmpty() && stored != name) name = TitleCase(stored);
  InterfaceLanguage = name;
  for (int i = 0; i < cbLanguage->count(); ++i) {
    if (cbLanguage->itemText(i) != name) continue;
    cbLanguage->SetItemIndex(i);
    LoadLanguageFile(Language, languagesDir + LanguageList.at(i), showError);
    ApplyLanguageTexts();
  }
}
