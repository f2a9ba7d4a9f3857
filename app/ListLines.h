#pragma once
// The lines of the conversion list: each shows its file's name, with the
// folder as its tooltip, and during a batch the file's state. A line keeps
// its file's identity (the canonical path) so a removal can forget it.

#include <QStyledItemDelegate>
#include <functional>

#include "queue/LineState.h"

class QListWidgetItem;

QListWidgetItem* NewListLine(const QString& path, const QString& identity);
QString LineIdentity(const QListWidgetItem& line);
LineState StateOfLine(const QListWidgetItem& line);
void ShowLineState(QListWidgetItem& line, LineState state, int percent = -1);

// Every line is as wide as the list's scroll extent and as high as the
// style makes it. All lines being alike, the list lays them out without
// asking each one, and a wider extent needs no change to every line.
class ListLineDelegate : public QStyledItemDelegate {
 public:
  ListLineDelegate(std::function<int()> extent, QObject* parent);
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  std::function<int()> extent_;
};
