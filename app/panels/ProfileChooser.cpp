/*
 * Keeps a heading and a drop-down in which a row's number is the profile's number, and turns a
 * person's pick into the Chosen signal. Show moves the selection with the box's signals blocked,
 * so a profile set by code does not pass for a pick. Since numbers stand for profiles throughout,
 * rows have to keep their order: Retranslate replaces their texts in place.
 */
#include "app/panels/ProfileChooser.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QSignalBlocker>
#include <QStyledItemDelegate>

#include "app/ProfileBox.h"
#include "app/panels/ControlLook.h"
#include "i18n/ProfileCaptions.h"
#include "settings/Profiles.h"

namespace {

// The pop-up's rows, with a line above today's device profiles, which follow
// the custom profile: a drawn line rather than a separator item keeps each
// row's number the profile's.
class ProfileRows : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyledItemDelegate::paint(painter, option, index);
    if (index.row() != Profiles::kCustomProfile + 1) return;
    // The painter goes on to other rows after this one, so the changed pen has to be undone.
    painter->save();
    painter->setPen(option.palette.color(QPalette::Mid));
    painter->drawLine(option.rect.topLeft(), option.rect.topRight());
    painter->restore();
  }
};

}  // namespace

ProfileChooser::ProfileChooser(QWidget* parent) : QWidget(parent) {
  ProfilesLbl = MakeLabel(this, QStringLiteral("Profiles"), 0, 0, 152);
  ProfilesLbl->setObjectName(QStringLiteral("ProfilesLbl"));
  OnDark(ProfilesLbl, true);
  PresetsBox = MakeDrop(this, {}, 0, 16, 152);
  PresetsBox->setObjectName(QStringLiteral("PresetsBox"));
  AddBuiltInPresetItems(PresetsBox);
  // Every profile in sight, today's devices below the custom profile too.
  PresetsBox->setMaxVisibleItems(PresetsBox->count());
  PresetsBox->setItemDelegate(new ProfileRows(PresetsBox));
  ProfilesLbl->setBuddy(PresetsBox);
  connect(PresetsBox, &DropDown::UserChanged, this, [this] {
    const int profile = PresetsBox->ItemIndex();
    // An index outside the profiles, such as -1 for no selection, is not reported.
    if (profile >= 0 && profile < Profiles::kProfileCount) emit Chosen(profile);
  });
}

void ProfileChooser::Show(int profile) {
  const QSignalBlocker blocked(PresetsBox);
  PresetsBox->SetItemIndex(profile >= 0 && profile < Profiles::kProfileCount ? profile : Profiles::kCustomProfile);
}

int ProfileChooser::Shown() const { return PresetsBox->ItemIndex(); }

bool ProfileChooser::ShowUsable(const QStringList& encoders) {
  // The filter goes first: the answer is about the selected row as the filter leaves it.
  ShowUsableProfiles(PresetsBox, encoders);
  return PresetsBox->IsItemShown(PresetsBox->ItemIndex());
}

void ProfileChooser::Retranslate(const LanguageTable& table, const QString& heading) {
  if (!heading.isEmpty()) ProfilesLbl->setText(heading);
  const QStringList profiles = ProfileCaptions(table);
  // Stops at the shorter of the two lists, so missing captions leave the later rows' texts alone.
  for (int i = 0; i < profiles.size() && i < PresetsBox->count(); ++i) PresetsBox->setItemText(i, profiles.at(i));
  // Comes after the heading is set, as it copies the label's text.
  PresetsBox->setAccessibleName(ProfilesLbl->text());
}

QWidget* ProfileChooser::Box() const { return PresetsBox; }
