/*
 * Sizes each line to the width its callback returns at that moment and to the style's own height.
 */
#include "app/panels/ListLines.h"

ListLineDelegate::ListLineDelegate(std::function<int()> extent, QObject* parent)
    : QStyledItemDelegate(parent), extent_(std::move(extent)) {}

QSize ListLineDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  return QSize(extent_(), QStyledItemDelegate::sizeHint(option, index).height());
}
