/*
 * Measures and draws the conversion list's lines through functions given by the panel. Width,
 * picture and hint are asked for anew at each call, so a wider extent or a newly made picture
 * needs nothing set here.
 */
#include "app/panels/ListLines.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QToolTip>
#include <algorithm>

#include "queue/VideoListModel.h"

ListLineDelegate::ListLineDelegate(std::function<int()> extent, std::function<QIcon(const QString& file)> picture,
                                   QSize pictureSize, std::function<QString(const QModelIndex& line)> hint,
                                   QObject* parent)
    : QStyledItemDelegate(parent),
      extent_(std::move(extent)),
      picture_(std::move(picture)),
      pictureSize_(pictureSize),
      hint_(std::move(hint)) {}

bool ListLineDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) {
  if (event->type() != QEvent::ToolTip || !index.isValid() || !view)
    return QStyledItemDelegate::helpEvent(event, view, option, index);
  QToolTip::showText(event->globalPos(), hint_(index), view, option.rect);
  return true;
}

// The width is the shared extent, not the text's own. A picture 18 high asks for at least 22, so a
// style height of 20 becomes 22 and one of 25 stays.
QSize ListLineDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  // As high with a picture as without: lines do not jump as pictures come.
  const int height = std::max(QStyledItemDelegate::sizeHint(option, index).height(), pictureSize_.height() + 4);
  return QSize(extent_(), height);
}

void ListLineDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
  QStyledItemDelegate::initStyleOption(option, index);
  const QIcon picture = picture_(index.data(VideoListModel::FileRole).toString());
  // A null icon leaves the option as the base class filled it: the name alone, with no gap kept
  // for a picture.
  if (picture.isNull()) return;
  option->features |= QStyleOptionViewItem::HasDecoration;
  option->icon = picture;
  option->decorationSize = pictureSize_;
}
