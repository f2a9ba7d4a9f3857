#include <QLabel>
#include <algorithm>

#include "app/MainWindow.h"
#include "i18n/ProfileCaptions.h"
#include "i18n/ShownText.h"
#include "app/CutDialog.h"

// Puts the texts of the language table on the controls. A table with fewer
// than 79 texts (the built-in English one) leaves the designed texts. Section
// headers in odd places can make an index point past the table's end: such
// texts are skipped, the others are applied.

namespace {

using Text = std::optional<QString>;

Text Prefixed(const QString& prefix, const Text& text) { return text ? Text(prefix + *text) : std::nullopt; }

void SetHint(QWidget* control, const Text& text) {
  if (text) control->setToolTip(ShownText(*text));
}

template <typename Control>
void SetCaption(Control* control, const Text& text) {
  if (text) control->setText(ShownText(*text));
}

void SetChoice(DropDown* box, int index, const Text& text) {
  if (text) box->setItemText(index, ShownText(*text));
}

void SetChoice(RadioGroup* group, int index, const Text& text) {
  if (text) group->SetItemText(index, ShownText(*text));
}

}  // namespace

void MainWindow::ApplyLanguageTexts() {
  const LanguageTable& table = Language;
  if (table.Texts.size() < LanguageTable::kCompleteCount) return;
  const auto general = [&](int n) { return TextAt(table, table.GeneralStart, n); };
  const auto clist = [&](int n) { return TextAt(table, table.ClistStart, n); };
  const auto spanel = [&](int n) { return TextAt(table, table.SpanelStart, n); };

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
  SetCaption(ContainerLbl, spanel(0));
  SetCaption(VideoBitrateLbl, spanel(1));
  SetCaption(AutoBitrateBox, spanel(2));
  SetCaption(OriginalBitrateBox, spanel(3));
  SetCaption(TwoPassLbl, spanel(4));
  SetChoice(TWOpassGroupBox, 0, spanel(5));
  SetChoice(TWOpassGroupBox, 1, spanel(6));
  SetCaption(ResizeLbl, spanel(7));
  SetCaption(WidthLbl, spanel(8));
  if (const Text widths = spanel(9)) {
    ResizeBox->clear();
    ResizeBox->addItems(ShownChoices(*widths));
  }
  SetHint(DecombBox, spanel(10));
  SetCaption(NoCropBox, spanel(11));
  SetHint(NoCropBox, spanel(12));
  SetCaption(AlwaysMakeASampleBox, spanel(13));
  SetHint(AlwaysMakeASampleBox, spanel(14));
  SetCaption(ABitrateLbl, spanel(15));
  SetCaption(DefACodecLbl, spanel(16));
  SetCaption(DefALangLbl, spanel(17));
  SetCaption(KeepAllAudioBox, spanel(18));
  SetHint(KeepAllAudioBox, spanel(19));
  SetCaption(GainLbl, spanel(20));
  SetHint(GainSpin, spanel(21));
  SetCaption(DefSubLang, spanel(22));
  SetChoice(SubtitleGroup, 0, spanel(39));
  SetChoice(SubtitleGroup, 1, spanel(23));
  SetChoice(SubtitleGroup, 2, spanel(24));
  SetCaption(ProfilesLbl, spanel(25));
  const QStringList profiles = ProfileCaptions(table);
  for (int i = 0; i < profiles.size() && i < PresetsBox->count(); ++i) PresetsBox->setItemText(i, profiles.at(i));
  SetHint(HomeBtn, spanel(32));
  SetHint(ShareBtn, spanel(34));
  SetHint(AutoBitrateBox, spanel(35));
  SetHint(OriginalBitrateBox, spanel(36));
  SetHint(DonateBtn, spanel(38));
  SetCaption(MixdownLbl, spanel(44));
  SetChoice(MixdownBox, 0, spanel(41));
  SetChoice(MixdownBox, 1, spanel(42));
  SetChoice(MixdownBox, 6, Prefixed(QStringLiteral("5.1 "), spanel(43)));
  SetChoice(MixdownBox, 7, Prefixed(QStringLiteral("6.1 "), spanel(43)));
  SetChoice(MixdownBox, 8, Prefixed(QStringLiteral("7.1 "), spanel(43)));
  const Text keepOwn = spanel(40), keepEvery = spanel(23), disable = spanel(37);
  if (keepOwn && keepEvery && disable)
    SubtitleGroup->setToolTip(QStringLiteral("1. ") + ShownText(*keepOwn) + QStringLiteral("\r\n2. ") +
                              ShownText(*keepEvery) + QStringLiteral("\r\n3. ") + ShownText(*disable));
  if (const Text filter = TextAt(table, table.OpensaveStart, 2)) FilterDescription = *filter;
  SetChoice(TuneBox, 0, spanel(41));
  SetChoice(TuneBox, 1, spanel(45));
  SetChoice(TuneBox, 2, spanel(46));
  SetHint(TuneBox, spanel(47));
  if (const Text type = spanel(48)) TuneLbl->setText(ShownText(*type) + QLatin1Char(':'));
}

void MainWindow::ShowCutDialogTexts() {
  if (!CutWindow) return;
  if (Language.Texts.size() >= LanguageTable::kCompleteCount)
    if (const Text caption = TextAt(Language, Language.VcpanelStart, 1)) CutWindow->SetCaption(ShownText(*caption));
  CutWindow->CentreCaption();
}

QString MainWindow::SpanelText(int n) const { return TextAt(Language, Language.SpanelStart, n).value_or(QString()); }
