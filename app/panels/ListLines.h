#pragma once
// The lines of the conversion list's view: every line is as wide as the
// list's scroll extent and as high as the style makes it. All lines being
// alike, the list lays them out without asking each one, and a wider extent
// needs no change to every line.

#include <QStyledItemDelegate>
#include <functional>

class ListLineDelegate : public QStyledItemDelegate {
 public:
  ListLineDelegate(std::function<int()> extent, QObject* parent);
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  std::function<int()> extent_;
};
