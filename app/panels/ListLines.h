#pragma once
// The lines of the conversion list's view: every line is as wide as the
// list's scroll extent and as high as the style makes it, with room for a
// line's picture; a line shows its file's picture before its name once the
// picture is made; its hint is the panel's. All lines being alike, the list lays them out without
// asking each one, and a wider extent needs no change to every line.

#include <QIcon>
#include <QStyledItemDelegate>
#include <functional>

class ListLineDelegate : public QStyledItemDelegate {
 public:
  ListLineDelegate(std::function<int()> extent, std::function<QIcon(const QString& file)> picture, QSize pictureSize,
                   std::function<QString(const QModelIndex& line)> hint, QObject* parent);
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                 const QModelIndex& index) override;

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

 private:
  std::function<int()> extent_;
  std::function<QIcon(const QString& file)> picture_;
  QSize pictureSize_;
  std::function<QString(const QModelIndex& line)> hint_;
};
