/*
 * Runs the application with the German language file chosen, collects the texts its windows and
 * dialogs show, and fails on each one in which an English text with a German counterpart is found.
 * GermanTranslations builds its search patterns from the two language files and asks Qt's
 * translator for the rest. ShownTexts walks a window's widgets, and TextsOfModalDialog does the
 * same inside a dialog that blocks its caller. A window's texts have to be read at the moment they
 * are up, so the tests collect them in callbacks, signal handlers or a timer and hand them to
 * ExpectGerman afterwards.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QListView>
#include <QMap>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QTranslator>
#include <functional>
#include <utility>
#include <vector>

#include "app/CutDialog.h"
#include "app/StatusWindow.h"
#include "app/UserInterface.h"
#include "encode/BatchRunner.h"
#include "i18n/LanguageTable.h"
#include "i18n/NamedTexts.h"
#include "i18n/ShownText.h"
#include "tests/common/Controls.h"
#include "tests/common/FakeEncoder.h"
#include "tests/common/TestApp.h"
#include "tests/common/TestMedia.h"
#include "tests/i18n/LanguageFiles.h"

// The program with German as its interface language: no window or dialog it
// opens shows an English text that the German language file, or Qt's own
// German translation, has a German text for.

namespace {

// The folder is a function-local static, set up at the first call and shared by the tests of this
// process. The two films last two seconds, too short for a sample; voice.mp4 holds only a sine
// tone, which gives a file without a video track.
MediaFolder& Media() {
  static MediaFolder folder{
      {"clip.mkv", ClipRecipe(2, 160, 90)},
      {"second.mkv", ClipRecipe(2, 160, 90)},
      {"voice.mp4", FfmpegRecipe("voice.mp4", {"-f", "lavfi", "-i", "sine=duration=2", "-c:a", "aac"})},
  };
  return folder;
}

// "\r\n" stands first in the pattern so that the pair counts as one break: "a\r\nb" gives "a" and
// "b", with no empty line between them.
QStringList Lines(const QString& text) { return text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n"))); }

// The English texts that German translates, found in a text shown.
class GermanTranslations {
 public:
  // Texts and profile captions are paired by position, so both files must keep the same order.
  // Where the German side ends early, value() gives an empty string, which Add() skips.
  GermanTranslations() {
    LanguageTable english, german;
    ParseLanguageSections(english, DecodeLanguageFile(testlang::Shipped(QStringLiteral("English.txt"))));
    ParseLanguageSections(german, DecodeLanguageFile(testlang::Shipped(QStringLiteral("German.txt"))));
    // From the first section after "[Language]", whose texts name the language.
    for (qsizetype i = english.GeneralStart; i < english.Texts.size(); ++i)
      Add(english.Texts.at(i), german.Texts.value(i));
    for (qsizetype i = 0; i < english.ProfileTexts.size(); ++i)
      Add(english.ProfileTexts.at(i), german.ProfileTexts.value(i));
    // Named texts are paired by name instead, and their English comes from the built-in table
    // rather than from English.txt.
    for (const NamedTextEntry& entry : NamedTextTable())
      Add(QString::fromUtf8(entry.English), german.NamedTexts.value(QString::fromLatin1(entry.Name)));
    // Without Qt's catalogue translate() would return nothing and the second half of EnglishIn()
    // could not find a thing, so a failed load has to fail the test.
    EXPECT_TRUE(qt_.load(QStringLiteral("qtbase_de"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
  }

  // The English texts in text that German has a translation for.
  QStringList EnglishIn(const QString& text) const {
    QStringList found;
    // These patterns search the whole text, so an English line is also found inside a longer
    // message.
    for (const auto& [english, pattern] : english_)
      if (pattern.match(text).hasMatch()) found << english;
    for (const QString& line : Lines(text))
      for (const char* context : {"QFileDialog", "QFileSystemModel", "QPlatformTheme", "QGnomeTheme",
                                  "QDialogButtonBox", "QMessageBox", "QAbstractFileIconProvider"}) {
        // Qt looks up the exact source text within one context, so whole lines are asked for,
        // shortcut mark included: "&Yes" is found, "Yes" inside a sentence is not. An empty answer
        // means that this context does not know the line.
        const QString translated = qt_.translate(context, line.toUtf8().constData());
        if (!translated.isEmpty() && translated != line) found << QLatin1String(context) + QStringLiteral(": ") + line;
      }
    return found;
  }

 private:
  // Each line of english that german has a different text for; its places
  // ("%1") stand for anything.
  void Add(const QString& english, const QString& german) {
    const QStringList germanLines = Lines(ShownText(german));
    for (const QString& line : Lines(ShownText(english))) {
      // A line that also stands in the German text is the same in both languages, such as a
      // product name, and must not be reported.
      if (line.trimmed().isEmpty() || german.isEmpty() || germanLines.contains(line)) continue;
      // The split comes before the escaping, since escape() would put a backslash in front of the
      // "%". "Cut %1 of %2" becomes "Cut ", " of " and "", and joined again matches "Cut 3 of 7".
      QStringList parts = line.split(QRegularExpression(QStringLiteral("%[1-9]")));
      for (QString& part : parts) part = QRegularExpression::escape(part);
      // The look-arounds refuse a match inside a longer word: English "Stop" is not found in
      // German "Stopp".
      english_.emplace_back(line, QRegularExpression(QStringLiteral("(?<!\\w)") + parts.join(QStringLiteral(".+?")) +
                                                     QStringLiteral("(?!\\w)")));
    }
  }

  // The plain line is kept beside its pattern for the failure message.
  std::vector<std::pair<QString, QRegularExpression>> english_;
  // Asked directly and not installed here, so loading it does not change what the windows show.
  QTranslator qt_;
};

// Built once, at the first check, because reading both files and making a pattern for each line
// need not be repeated for every text.
const GermanTranslations& German() {
  static const GermanTranslations german;
  return german;
}

// Every text a window shows: its title, and the texts, hints and choices of
// each control that shows with it.
QStringList ShownTexts(QWidget* window) {
  // The title goes in first; the batch test relies on that when it takes first() for the window's
  // title.
  QStringList texts{window->windowTitle()};
  for (QWidget* widget : window->findChildren<QWidget*>()) {
    // isVisibleTo() asks whether the widget would show if the window did, so a window that is not
    // on screen can be read too, while controls on a hidden panel are left out.
    if (!widget->isVisibleTo(window)) continue;
    texts << widget->toolTip();
    if (auto* label = qobject_cast<QLabel*>(widget)) texts << label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) texts << button->text();
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) texts << edit->text() << edit->placeholderText();
    // All choices are taken, not only the current one, since the others show as soon as the box is
    // opened.
    if (auto* box = qobject_cast<QComboBox*>(widget))
      for (int i = 0; i < box->count(); ++i) texts << box->itemText(i);
    // A view may show just one branch of its model, as the lists of a file dialog do, so only the
    // rows below its root index are read.
    if (auto* view = qobject_cast<QListView*>(widget); view && view->model())
      for (int row = 0; row < view->model()->rowCount(view->rootIndex()); ++row)
        texts << view->model()->index(row, view->modelColumn(), view->rootIndex()).data().toString();
  }
  // Many controls have no hint; QString() compares equal to any empty string, so this drops them
  // all.
  texts.removeAll(QString());
  return texts;
}

// The texts of the modal dialog that open() shows and waits for; the dialog
// is read and cancelled as soon as it is up.
QStringList TextsOfModalDialog(const std::function<void()>& open) {
  // open() blocks in the dialog's own event loop. The timer is set before that and fires inside
  // the loop, and reject() then ends it so that open() returns.
  QStringList texts;
  // Context of the timer call: should open() return without running an event loop, destroying
  // reader cancels the call before texts goes out of scope.
  QObject reader;
  QTimer::singleShot(0, &reader, [&] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!dialog) return;
    texts = ShownTexts(dialog);
    dialog->reject();
  });
  open();
  EXPECT_FALSE(texts.isEmpty()) << "no dialog was shown";
  return texts;
}

// Each test gets a new fixture and with it a freshly started application.
class GermanWindow : public ::testing::Test {
 protected:
  // The language file and the Lang key have to be in place before Start(), which chooses the
  // interface language.
  void SetUp() override {
    testlang::WriteFile(app.Dir() + QStringLiteral("languages/German.txt"),
                        testlang::Shipped(QStringLiteral("German.txt")));
    app.WriteIni({QStringLiteral("[Quillvane]"), QStringLiteral("Lang=german")});
    FakeEncoderOptions encoder;
    encoder.output = FakeEncoderOptions::Output::Copy;
    // Matches second.mkv, so a batch with both films has one run that succeeds and one that fails.
    encoder.failFor = QStringLiteral("second");
    app.InstallFakeEncoder(encoder);
    ASSERT_TRUE(app.Start());
  }

  MainWindow& form() { return app.Form(); }

  void Add(const QString& name) {
    ASSERT_TRUE(form().AddVideoFile(Media().Path(name)));
    form().RefreshFileList();
  }

  // The checks are non-fatal, so one run reports every English text left in a window; where tells
  // which window it was.
  static void ExpectGerman(const char* where, const QStringList& texts) {
    for (const QString& text : texts) {
      const QStringList english = German().EnglishIn(text);
      EXPECT_TRUE(english.isEmpty()) << where << ": \"" << text.toStdString() << "\" shows the English "
                                     << english.join(QStringLiteral(" | ")).toStdString();
    }
  }

  TestApp app;
};

TEST_F(GermanWindow, MainWindowWithBothPanelsOpen) {
  Add(QStringLiteral("clip.mkv"));
  // The panels open in timed steps. Calling the steps directly until they stop their timer opens
  // them at once, without an event loop.
  form().SetBtnClick();
  while (form().SettingsOpenTimer.isActive()) form().SettingsOpenStep();
  form().FileListBtnClick();
  while (form().ListOpenTimer.isActive()) form().ListOpenStep();
  form().show();
  const QStringList texts = ShownTexts(&form());
  ExpectGerman("main window", texts);
  // Finding no English would also hold if a panel had not been read at all; these words show that
  // German texts did arrive.
  EXPECT_TRUE(texts.contains(QStringLiteral("Spenden")));
  EXPECT_TRUE(texts.contains(QStringLiteral("Umwandlungsliste")));
}

TEST_F(GermanWindow, CutWindowOfAnOpenedLine) {
  Add(QStringLiteral("clip.mkv"));
  QStringList texts;
  // Set before the line is opened, since the cut window comes up before WaitForAnalysis() returns.
  // The texts are copied here, while the dialog is at hand, and checked later.
  app.Ui.OnModal = [&](QWidget* dialog) {
    dialog->show();
    texts = ShownTexts(dialog);
    dialog->hide();
  };
  form().CutOpenedLine(Media().Path(QStringLiteral("clip.mkv")));
  ASSERT_TRUE(app.WaitForAnalysis());
  ASSERT_EQ(app.Ui.ModalsShown, 1);
  ExpectGerman("cut window", texts);
  EXPECT_EQ(app.Cut().SelFileLabel->text(), QStringLiteral("Datei: clip.mkv"));
}

TEST_F(GermanWindow, StatusWindowAndListThroughABatchWithAFailedFile) {
  Add(QStringLiteral("clip.mkv"));
  Add(QStringLiteral("second.mkv"));
  StatusWindow* status = form().Status.get();
  // The handlers below hold a reference to this map; WaitForBatch() returns before it goes out of
  // scope.
  QMap<QString, QStringList> shown;  // by the moment they were read
  BatchRunner* runner = &form().Runner();
  // Connected after the window's own handlers: each reads what they showed.
  QObject::connect(runner, &BatchRunner::EncoderStarted, status, [&] { shown["started"] << ShownTexts(status); });
  QObject::connect(runner, &BatchRunner::Progress, status, [&] { shown["progress"] << ShownTexts(status); });
  QObject::connect(runner, &BatchRunner::RunFailed, status, [&] { shown["failed run"] << ShownTexts(status); });
  // The main window is read here as well, when its list shows how both files ended.
  QObject::connect(runner, &BatchRunner::BatchEnded, status, [&] {
    shown["summary"] << ShownTexts(status);
    shown["list"] << ShownTexts(&form());
  });
  form().ConvertAll();
  ASSERT_TRUE(app.WaitForBatch());

  // Proves that each of the five moments came, since a signal that never fired would leave nothing
  // to check. QMap sorts its keys, hence the alphabetical order.
  EXPECT_EQ(shown.keys(), QStringList({"failed run", "list", "progress", "started", "summary"}));
  for (auto texts = shown.cbegin(); texts != shown.cend(); ++texts)
    ExpectGerman(qPrintable(texts.key()), texts.value());
  // first() is the title as it stood when the first of the two runs started.
  EXPECT_TRUE(shown["started"].first().startsWith(QStringLiteral("Wird umgewandelt... (bitte nicht schließen)")));
  EXPECT_TRUE(shown["failed run"].join('\n').contains(QStringLiteral("FEHLER: der Encoder endete mit Exit-Code 1.")))
      << shown["failed run"].join('|').toStdString();
}

TEST_F(GermanWindow, TheRunnersBoxesAndTheLogStaysEnglish) {
  // A sample of a file too short, and one of a file without a picture,
  // chosen in the open dialog as a sample with no line chosen asks.
  app.Ui.NextChoice = {Media().Path(QStringLiteral("clip.mkv"))};
  form().MakeSampleBtnClick();
  ASSERT_TRUE(app.WaitForBatch());
  app.Ui.NextChoice = {Media().Path(QStringLiteral("voice.mp4"))};
  form().MakeSampleBtnClick();
  ASSERT_TRUE(app.WaitForBatch());
  EXPECT_TRUE(app.ReadLogFile().contains(QStringLiteral(": ERROR - no video track.\r\n")));
  // An encoder that cannot be started: the batch stops with a box.
  const QString encoder = app.EncoderDir() + QStringLiteral("HandBrakeCLI");
  // Without its execute permission the file is still found but cannot be run, which gives the
  // "Permission denied" expected below.
  ASSERT_TRUE(QFile::setPermissions(encoder, QFile::ReadOwner | QFile::WriteOwner));
  Add(QStringLiteral("clip.mkv"));
  form().ConvertAll();
  ASSERT_TRUE(app.WaitForBatch());

  // Fatal, because the checks below index all three messages: film too short, no video track,
  // encoder not started.
  ASSERT_EQ(app.Ui.Messages.size(), 3) << app.Ui.Messages.join(QLatin1Char('\n')).toStdString();
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^Für eine Probe muss der Film mindestens \\d+ Sekunden lang sein! "
                                                "Bitte wählen Sie einen anderen\\.$"))
                  .match(app.Ui.Messages.at(0))
                  .hasMatch())
      << app.Ui.Messages.at(0).toStdString();
  EXPECT_EQ(app.Ui.Messages.at(1), QStringLiteral("Fehler: keine Videospur."));
  // Qt's words for why a process did not start stay English, in the box as
  // in the log.
  const QString why = QStringLiteral("execvp: Permission denied");
  // arg() with two values fills every "%1" and "%2" in one pass, so a "%" in the path is not taken
  // for a place.
  EXPECT_EQ(app.Ui.Messages.at(2),
            QStringLiteral("Der Encoder %1 lässt sich nicht starten (%2). Gesucht wurde er unter %1 und im PATH.")
                .arg(encoder, why));
  EXPECT_TRUE(app.ReadLogFile().endsWith(
      QStringLiteral(" ERROR: Cannot start the encoder %1 (%2). It was looked for as %1 and on the PATH.\r\n")
          .arg(encoder, why)))
      << app.ReadLogFile().right(300).toStdString();

  // The boxes as the desktop shows them.
  DesktopUserInterface desktop;
  // So far the boxes were only recorded by app.Ui; here the same messages go through real dialogs,
  // whose buttons and titles are checked too.
  for (const QString& message : app.Ui.Messages)
    ExpectGerman("message box", TextsOfModalDialog([&] { desktop.ShowMessage(&form(), message); }));
  ExpectGerman("error box", TextsOfModalDialog([&] { desktop.ShowError(&form(), app.Ui.Messages.at(1)); }));
  const QStringList question =
      TextsOfModalDialog([&] { desktop.AskYesNo(&form(), NamedText("queue.left-over").arg(2)); });
  ExpectGerman("question", question);
  EXPECT_TRUE(question.contains(QStringLiteral("&Ja"))) << question.join(QLatin1Char('|')).toStdString();
  // A notice does not block, so it is looked up among the open windows after the call instead of
  // being read by a timer.
  desktop.ShowNotice(&form(), NamedText("queue.none-back"));
  QMessageBox* notice = nullptr;
  // Message boxes closed earlier may still be listed, hence the test for visibility.
  for (QWidget* window : QApplication::topLevelWidgets())
    if (auto* box = qobject_cast<QMessageBox*>(window); box && box->isVisible()) notice = box;
  ASSERT_NE(notice, nullptr);
  ExpectGerman("notice", ShownTexts(notice));
  notice->close();
}

// "Suchen in:" is a label of Qt's own file dialog. Finding it shows that the dialog is made of
// widgets ShownTexts can read, not a native one of the desktop.
TEST_F(GermanWindow, OpenDialogsAreQtsOwnInGerman) {
  DesktopUserInterface desktop;
  const QStringList files = TextsOfModalDialog(
      [&] { desktop.ChooseVideoFiles(&form(), form().OpenDialogFilter, Media().Dir()); });
  ExpectGerman("open dialog", files);
  EXPECT_TRUE(files.contains(QStringLiteral("Suchen in:"))) << files.join(QLatin1Char('|')).toStdString();
  const QStringList folders =
      TextsOfModalDialog([&] { desktop.ChooseVideoFolder(&form(), Media().Dir()); });
  ExpectGerman("folder dialog", folders);
}

}  // namespace
