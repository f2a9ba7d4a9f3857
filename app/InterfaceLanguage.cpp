#include "app/MainWindow.h"
#include "i18n/NamedTexts.h"

// The interface language the start chose (the stored "Lang" key or the
// user's language), and its texts on the controls.
void MainWindow::ApplyInterfaceLanguage(const StartUp& start) {
  InterfaceLanguage = start.LanguageName;
  Language = start.Language.Table;
  LanguageMenu = start.Language.Names;
  LanguageList = start.Language.FileNames;
  UseNamedTexts(Language.NamedTexts);
  ApplyLanguageTexts();
  ApplyNamedTexts();
}

void MainWindow::ApplyNamedTexts() {
  // The list's lines read their state texts when they are drawn: it draws them again.
  ListPanel::Texts listTexts;
  listTexts.AddFiles = NamedText("list.add-files");
  listTexts.AddFolder = NamedText("list.add-folder");
  FileListPanel->Retranslate(listTexts);
}
