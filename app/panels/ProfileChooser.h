#pragma once
// The profile box with its heading: lists the profiles this machine's
// encoder can run and tells which one a person picked.

#include <QStringList>
#include <QWidget>

class DropDown;
class QLabel;
struct LanguageTable;

class ProfileChooser : public QWidget {
  Q_OBJECT
 public:
  explicit ProfileChooser(QWidget* parent = nullptr);

  // Shows a profile; emits nothing. One out of range shows the custom one.
  void Show(int profile);
  int Shown() const;
  // Shows only the profiles whose encoder the list offers; false when the
  // profile shown is not one of them.
  bool ShowUsable(const QStringList& encoders);
  void Retranslate(const LanguageTable& table, const QString& heading);
  QWidget* Box() const;

 signals:
  // A person picked this profile (also the one shown, picked again).
  void Chosen(int profile);

 private:
  QLabel* ProfilesLbl;
  DropDown* PresetsBox;
};
