#pragma once
// "Save to" with its heading: beside the source, or a chosen folder, and the
// button that asks for one. It shows a folder and tells what a person chose;
// the folder dialog is the window's.

#include <QString>
#include <QWidget>

class DropDown;
class QLabel;
class QPushButton;

class SaveToChooser : public QWidget {
  Q_OBJECT
 public:
  explicit SaveToChooser(QWidget* parent = nullptr);

  // Shows where outputs go (empty: beside the source); emits nothing. The
  // last folder shown stays a choice after "Beside the source" is picked.
  void Show(const QString& outputFolder);
  void Retranslate();
  QWidget* Box() const;
  QWidget* Button() const;

 signals:
  // A person picked "Beside the source" (empty) or the folder offered.
  void Chosen(const QString& outputFolder);
  // A person asked for the folder dialog.
  void FolderAsked();

 private:
  void ShowChoices(const QString& shown);

  QLabel* SaveToLbl;
  DropDown* SaveToBox;
  QPushButton* ChooseBtn;
  QString folder_;  // the folder offered beside "Beside the source"
};
