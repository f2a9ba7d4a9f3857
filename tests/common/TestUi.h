#pragma once
// A user interface for tests: records what would have been shown and answers
// the open dialog and the questions from prepared values, so nothing ever
// blocks.

#include <QStringList>
#include <functional>

#include "app/UserInterface.h"
#include "tests/common/QtPrinters.h"

class TestUi : public UserInterface {
 public:
  void ShowMessage(QWidget*, const QString& text) override { Messages << text; }
  void ShowError(QWidget*, const QString& text) override {
    Errors << text;
    AwakeWhenErrorShown << (!Awake.isEmpty() && Awake.last());
  }
  void ShowNotice(QWidget*, const QString& text) override { Notices << text; }
  bool AskYesNo(QWidget*, const QString& text) override {
    Questions << text;
    return NextAnswer;
  }
  QStringList ChooseVideoFiles(QWidget*, const QString& filter, const QString& startDir) override {
    LastFilter = filter;
    StartDirs << startDir;
    ++DialogsShown;
    return NextChoice;
  }
  void ShowModal(QWidget* dialog) override {
    ++ModalsShown;
    if (OnModal) OnModal(dialog);
  }
  void OpenLocation(const QString& location) override { Opened << location; }
  QString ChooseVideoFolder(QWidget*, const QString& startDir) override {
    StartDirs << startDir;
    return NextFolder;
  }
  void Notify(const QString& summary, const QString& body, const NotificationAction& action) override {
    Notifications << summary + '\n' + body;
    NotificationActions << action;
  }
  void ShowLauncherProgress(std::optional<double> done) override {
    Launcher << (done ? QString::number(*done) : QStringLiteral("hidden"));
  }
  void KeepAwake(bool awake) override { Awake << awake; }

  QStringList Messages;
  QStringList Errors;
  QStringList Notices;    // the messages that wait for nobody
  QStringList Questions;  // the yes/no questions asked
  bool NextAnswer = false;
  QStringList Opened;
  QStringList NextChoice;  // what the open dialog returns
  QString LastFilter;
  QString NextFolder;          // what the folder dialog returns
  QStringList StartDirs;       // where each open or folder dialog started
  QStringList Notifications;   // "summary\nbody"
  QStringList Launcher;        // each share shown on the launcher, or "hidden"
  QList<bool> Awake;           // each keep-awake request
  QList<bool> AwakeWhenErrorShown;  // whether the lock was asked held as each error box came
  QList<NotificationAction> NotificationActions;  // of each notification, to be pressed
  int DialogsShown = 0;
  int ModalsShown = 0;
  std::function<void(QWidget*)> OnModal;
};
