#pragma once
// Everything that waits for the user or hands work to the desktop goes
// through this interface, so tests can replace it and never block.

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "app/SleepInhibitor.h"

class QWidget;

// A notification's button: its caption (none when empty) and what it does.
struct NotificationAction {
  QString Caption;
  std::function<void()> Run;
};

class UserInterface {
 public:
  virtual ~UserInterface() = default;

  // A modal message with an OK button.
  virtual void ShowMessage(QWidget* parent, const QString& text) = 0;
  // A modal message with the error icon and an OK button.
  virtual void ShowError(QWidget* parent, const QString& text) = 0;
  // A warning that waits for nobody: it stays up beside the window while
  // the program goes on, so it never holds up a batch.
  virtual void ShowNotice(QWidget* parent, const QString& text) = 0;
  // A modal question; true for Yes.
  virtual bool AskYesNo(QWidget* parent, const QString& text) = 0;
  // The multi-select open dialog; an empty list when cancelled.
  virtual QStringList ChooseVideoFiles(QWidget* parent, const QString& filter, const QString& startDir) = 0;
  // Shows a dialog modally (the cut window) and returns when it closes.
  virtual void ShowModal(QWidget* dialog) = 0;
  // Opens a folder or a web address with the desktop's default program.
  virtual void OpenLocation(const QString& pathOrUrl) = 0;
  // The folder dialog; empty when cancelled. Without a desktop nothing is chosen.
  virtual QString ChooseVideoFolder(QWidget* /*parent*/, const QString& /*startDir*/) { return QString(); }
  // A desktop notification, with the action as its button where the
  // notification service offers buttons; without a desktop nobody is told.
  virtual void Notify(const QString& /*summary*/, const QString& /*body*/, const NotificationAction& /*action*/) {}
  // A batch's share done (0..1) on the program's launcher, where the desktop
  // shows one; none hides it.
  virtual void ShowLauncherProgress(std::optional<double> /*done*/) {}
  // While awake, the computer does not go to sleep.
  virtual void KeepAwake(bool /*awake*/) {}
};

// The real dialogs, the desktop's opener and its services over D-Bus.
class DesktopUserInterface : public UserInterface {
 public:
  void ShowMessage(QWidget* parent, const QString& text) override;
  void ShowError(QWidget* parent, const QString& text) override;
  void ShowNotice(QWidget* parent, const QString& text) override;
  bool AskYesNo(QWidget* parent, const QString& text) override;
  QStringList ChooseVideoFiles(QWidget* parent, const QString& filter, const QString& startDir) override;
  void ShowModal(QWidget* dialog) override;
  void OpenLocation(const QString& pathOrUrl) override;
  QString ChooseVideoFolder(QWidget* parent, const QString& startDir) override;
  void Notify(const QString& summary, const QString& body, const NotificationAction& action) override;
  void ShowLauncherProgress(std::optional<double> done) override;
  void KeepAwake(bool awake) override;

 private:
  SleepInhibitor Awake;
};
