#include "app/CutDialog.h"
#include "app/MainWindow.h"
#include "app/panels/ControlLook.h"
#include "app/panels/SettingsPanel.h"
#include "i18n/ShownText.h"

// Puts the texts of the language table on the controls. A table with fewer
// than 79 texts (the built-in English one) leaves the designed texts. Section
// headers in odd places can make an index point past the table's end: such
// texts are skipped, the others are applied.

using Text = std::optional<QString>;

void MainWindow::ApplyLanguageTexts() {
  const LanguageTable& table = Language;
  if (table.Texts.size() < LanguageTable::kCompleteCount) return;
  const auto general = [&](int n) { return TextAt(table, table.GeneralStart, n); };
  const auto clist = [&](int n) { return TextAt(table, table.ClistStart, n); };

  SetHint(CloseBtn, general(0));
  SetHint(MakeSampleBtn, general(2));
  SetHint(ConvertBtn, general(3));
  SetHint(OpenADiskFolderBtn, general(4));
  SetHint(FileListBtn, general(5));
  SetHint(SetBtn, general(6));
  SetHint(MinimizeBtn, general(7));
  const auto shownClist = [&](int n) {
    const Text text = clist(n);
    return text ? Text(ShownText(*text)) : std::nullopt;
  };
  ListPanel::Texts listTexts;
  listTexts.Caption = shownClist(0);
  listTexts.AddHint = shownClist(1);
  listTexts.DeleteHint = shownClist(2);
  listTexts.DeleteAllHint = shownClist(3);
  listTexts.FirstHint = shownClist(4);
  listTexts.UpHint = shownClist(5);
  listTexts.DownHint = shownClist(6);
  listTexts.LastHint = shownClist(7);
  FileListPanel->Retranslate(listTexts);
  SettingsView->Retranslate(table);
  if (const Text filter = TextAt(table, table.OpensaveStart, 2)) FilterDescription = *filter;
}

void MainWindow::ShowCutDialogTexts() {
  if (!CutWindow) return;
  if (Language.Texts.size() >= LanguageTable::kCompleteCount)
    if (const Text caption = TextAt(Language, Language.VcpanelStart, 1)) CutWindow->SetCaption(ShownText(*caption));
  CutWindow->CentreCaption();
  CutWindow->NameEnds();
}

QString MainWindow::SpanelText(int n) const { return TextAt(Language, Language.SpanelStart, n).value_or(QString()); }
