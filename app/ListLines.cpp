/*
 * Keeps each line's bare file name, identity and state in item data beside the visible text, which
 * changes with the state.
 */
#include "app/ListLines.h"

#include <QFileInfo>
#include <QListWidgetItem>

namespace {
constexpr int kNameRole = Qt::UserRole;
constexpr int kIdentityRole = Qt::UserRole + 1;
constexpr int kStateRole = Qt::UserRole + 2;
}  // namespace

// The new item is in no list yet, so the caller owns it until a list takes it.
QListWidgetItem* NewListLine(const QString& path, const QString& identity) {
  const QFileInfo info(path);
  auto* line = new QListWidgetItem(info.fileName());
  line->setToolTip(info.absolutePath());
  line->setData(kNameRole, info.fileName());
  line->setData(kIdentityRole, identity);
  line->setData(kStateRole, static_cast<int>(LineState::Listed));
  return line;
}

QString LineIdentity(const QListWidgetItem& line) { return line.data(kIdentityRole).toString(); }

LineState StateOfLine(const QListWidgetItem& line) { return static_cast<LineState>(line.data(kStateRole).toInt()); }

void ShowLineState(QListWidgetItem& line, LineState state, int percent) {
  line.setData(kStateRole, static_cast<int>(state));
  // Starts from the stored name rather than the shown text, so an earlier state or percent does
  // not pile up in the line.
  const QString text = ListLineText(line.data(kNameRole).toString(), state, percent);
  if (line.text() != text) line.setText(text);
}

ListLineDelegate::ListLineDelegate(std::function<int()> extent, QObject* parent)
    : QStyledItemDelegate(parent), extent_(std::move(extent)) {}

QSize ListLineDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  // The extent is asked for at each call, so a width that has grown since counts at the next
  // layout.
  return QSize(extent_(), QStyledItemDelegate::sizeHint(option, index).height());
}
