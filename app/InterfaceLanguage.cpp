#include "app/MainWindow.h"
#include "i18n/NamedTexts.h"
#include "i18n/QtTexts.h"

// The interface language the start chose (the stored "Lang" key or the
// user's language), and its texts on the controls. Qt's own texts (the
// dialogs' buttons) follow the language the texts are in: the table's first
// text names it, "English" for the built-in table, which also stands in for a
// missing file or one that did not load.
void MainWindow::ApplyInterfaceLanguage(const StartUp& start) {
  InterfaceLanguage = start.LanguageName;
  Language = start.Language.Table;
  LanguageMenu = start.Language.Names;
  LanguageList = start.Language.FileNames;
  UseNamedTexts(Language.NamedTexts);
  UseQtTexts(Language.Texts.value(0));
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
