#include "app/MainWindow.h"
#include "i18n/NamedTexts.h"
#include "i18n/InterfaceLanguage.h"
#include "settings/IniFile.h"
#include "settings/SettingsFile.h"

// Start-up's choice of the interface language (the stored "Lang" key or the
// user's language), as headless makes it, and its texts on the controls.
void MainWindow::ApplyInterfaceLanguage() {
  const LanguageErrorSink showError = [this](const QString& message) { Ui->ShowError(this, message); };
  InterfaceLanguage =
      InterfaceLanguageName(Ini->ReadString(SettingsFile::Section(), QStringLiteral("Lang"), QString()), LocaleInfo());
  auto language =
      LoadInterfaceLanguage(AppDir + QStringLiteral("languages/"), InterfaceLanguage, showError);
  Language = std::move(language.Table);
  LanguageMenu = std::move(language.Names);
  LanguageList = std::move(language.FileNames);
  UseNamedTexts(Language.NamedTexts);
  ApplyLanguageTexts();
  ApplyNamedTexts();
}

void MainWindow::ApplyNamedTexts() {
  AddFilesAction->setText(NamedText("list.add-files"));
  AddFolderAction->setText(NamedText("list.add-folder"));
  // The list's lines read their state texts when they are drawn.
  lbVideoFiles->viewport()->update();
}
