#pragma once
// A titled group of radio buttons addressed by item index, where -1 means no
// button is selected. Clicked() is emitted whenever the index really changes,
// by the user or by SetItemIndex. Tab stops at the checked button (the
// first when none is); the arrow keys choose the button before or after.

#include <QButtonGroup>
#include <QStringList>
#include <QWidget>

class QRadioButton;
class QBoxLayout;

class RadioGroup : public QWidget {
  Q_OBJECT
 public:
  explicit RadioGroup(QWidget* parent = nullptr, Qt::Orientation orientation = Qt::Vertical);

  void SetItems(const QStringList& items);
  void SetItemText(int index, const QString& text);
  QString ItemText(int index) const;
  int Count() const;

  int ItemIndex() const { return index_; }
  void SetItemIndex(int index);

 signals:
  void Clicked();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ShowIndex();

  QButtonGroup group_;
  QBoxLayout* layout_;
  QList<QRadioButton*> buttons_;
  int index_ = -1;
};
