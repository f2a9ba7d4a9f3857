#include "app/panels/SaveToChooser.h"

#include <QFileInfo>
#include <QSignalBlocker>

#include "app/panels/ControlLook.h"
#include "i18n/NamedTexts.h"

SaveToChooser::SaveToChooser(QWidget* parent) : QWidget(parent) {
  SaveToLbl = Named(MakeLabel(this, NamedText("save.to"), 0, 0, 152), "SaveToLbl");
  OnDark(SaveToLbl, true);
  SaveToBox = Named(MakeDrop(this, {NamedText("save.beside")}, 0, 16, 124), "SaveToBox");
  SaveToLbl->setBuddy(SaveToBox);
  // The add button's picture, as the list's own "Add a folder...".
  ChooseBtn = Named(MakeButton(this, QStringLiteral("list-add"), NamedText("save.choose"), 129, 15, 23, 23),
                    "SaveToChooseBtn");
  connect(SaveToBox, &DropDown::UserChanged, this, [this] {
    emit Chosen(SaveToBox->ItemIndex() == 1 ? folder_ : QString());
  });
  connect(ChooseBtn, &QPushButton::clicked, this, &SaveToChooser::FolderAsked);
  Retranslate();
}

void SaveToChooser::Show(const QString& outputFolder) {
  if (!outputFolder.isEmpty()) folder_ = outputFolder;
  ShowChoices(outputFolder);
}

void SaveToChooser::ShowChoices(const QString& shown) {
  const QSignalBlocker blocked(SaveToBox);
  while (SaveToBox->count() > 1) SaveToBox->removeItem(1);
  if (!folder_.isEmpty()) SaveToBox->addItem(folder_);
  SaveToBox->SetItemIndex(shown.isEmpty() ? 0 : 1);
  // A long path is cut short in the box; the hint holds it whole, and says
  // when it can no longer take the outputs (a disk unplugged).
  QString hint = shown;
  if (const QFileInfo folder(shown); !shown.isEmpty() && !folder.isDir())
    hint = NamedText("save.missing").arg(shown);
  else if (!shown.isEmpty() && !folder.isWritable())
    hint = NamedText("save.not-writable").arg(shown);
  SaveToBox->setToolTip(hint);
}

void SaveToChooser::Retranslate() {
  SaveToLbl->setText(NamedText("save.to"));
  SaveToBox->setItemText(0, NamedText("save.beside"));
  SaveToBox->setAccessibleName(SaveToLbl->text());
  ChooseBtn->setToolTip(NamedText("save.choose"));
  ChooseBtn->setAccessibleName(NamedText("save.choose"));
}

QWidget* SaveToChooser::Box() const { return SaveToBox; }

QWidget* SaveToChooser::Button() const { return ChooseBtn; }
