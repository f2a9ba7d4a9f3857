#pragma once
// A drop-down box that also takes typed text. Selecting an item or setting it
// by code raises nothing; only the user's choice of an item or a change of
// the typed text raises UserChanged. Typed text that is no item leaves no
// item selected (ItemIndex() -1) while the text stays. An item can be
// hidden: it keeps its index, and only code can select it. A screen reader
// names it by its label (or accessible name), not by its value.

#include <QComboBox>

class DropDown : public QComboBox {
  Q_OBJECT
 public:
  explicit DropDown(QWidget* parent = nullptr);

  int ItemIndex() const { return currentIndex(); }
  // Selects by code: no signal of ours is raised.
  void SetItemIndex(int index) { setCurrentIndex(index); }
  // Sets the text by code, selecting the item of that text if there is one.
  void SetText(const QString& text);
  QString Text() const { return currentText(); }

  // A hidden item is left out of the list, skipped by the keys and the
  // wheel, and typing its text selects nothing.
  void SetItemShown(int index, bool shown);
  bool IsItemShown(int index) const;

 signals:
  void UserChanged();

 private:
  void OnTextEdited(const QString& text);
};
