#include "app/MainWindow.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <utility>

#include "app/CutDialog.h"
#include "app/HintPause.h"
#include "platform/OutputMarks.h"
#include "platform/Platform.h"
#include "session/QueueKeeper.h"
#include "app/StatusWindow.h"
#include "app/panels/SettingsPanel.h"
#include "encode/BatchRunner.h"
#include "encode/EncoderCapabilities.h"
#include "encode/EncoderListCache.h"
#include "i18n/NamedTexts.h"
#include "i18n/ShownText.h"
#include "probe/MediaInfoDll.h"
#include "queue/QueueFile.h"
#include "queue/SupportedTypes.h"
#include "settings/IniFile.h"
#include "settings/SafeWrite.h"
#include "settings/SettingsFile.h"
#include "settings/StoredSettings.h"
#include "settings/StoredValues.h"

namespace {
QString ProgramFolder(const QString& appDir) {
  QString dir = appDir.isEmpty() ? Platform::ApplicationDir() : appDir;
  if (!dir.endsWith(Platform::Separator())) dir += Platform::Separator();
  return dir;
}
}  // namespace

MainWindow::MainWindow(const QString& appDir, UserInterface* ui, QWidget* parent)
    : QWidget(parent),
      Core(std::make_unique<Session>(ProgramFolder(appDir))),
      Settings(Core->Settings),
      List(Core->List),
      AppDir(Core->AppDir),
      DataDir(Core->DataDir),
      StateDir(Core->StateDir) {
  static DesktopUserInterface desktop;
  Ui = ui ? ui : &desktop;
  Status = std::make_unique<StatusWindow>();
  Capabilities = std::make_unique<EncoderCapabilities>();
  connect(&Core->KeptQueue, &QueueKeeper::WriteFailed, this, [this](const QString& error) {
    Log(QStringLiteral(" ERROR: ") + EnglishText("queue.not-kept").arg(error));
    Ui->ShowNotice(this, NamedText("queue.not-kept").arg(error));
  });
  CreateControls();
  ConnectWindowHandlers();
  connect(SettingsView, &SettingsPanel::Edited, this, &MainWindow::TakeEdit);
  connect(SettingsView, &SettingsPanel::WidthPicked, this, [this] { WidthChosen = true; });
  connect(SettingsView, &SettingsPanel::ConversionsAtOnceChosen, this, [this](int count) {
    QString error;
    if (!Core->ChooseConversionsAtOnce(count, &error) && SettingsWriteReports.ShouldReport()) Ui->ShowNotice(this, error);
  });
  ConnectListHandlers();
  ConnectRunner();
  connect(Capabilities.get(), &EncoderCapabilities::EncodersKnown, this, &MainWindow::ShowUsableProfiles);
}

MainWindow::~MainWindow() {
  // The runner's signals reach this window's handlers: none from here on.
  Core->Runner.disconnect(this);
  Core->disconnect(this);
  Capabilities.reset();
  FormDestroy();
}

bool MainWindow::FormCreate(const QStringList& arguments) {
  // 1. Files dropped from a file manager.
  setAcceptDrops(true);
  // 2. Hints stay up to five seconds.
  SetHintPause(this);
  // 3. Flow flags.
  WidthChosen = false;
  SelectedFile.clear();
  // 4. The list panel gives its buttons their accent colour.
  // 5. AppDir was fixed by the constructor. 6. Version.
  SettingsView->ShowVersion(QStringLiteral("0.9.9.5"));
  // 7. The settings file from its default text when missing. 9. Settings
  // file. 10. The conversion list belongs to the session.
  QString createError;
  if (!Core->CreateSettingsFile(&createError)) Ui->ShowError(this, createError);
  // 8, 15-18, 11, 22-24. The banner, the interface language, the stored
  // settings and the media library, as every start works them out.
  const StartUp start =
      Core->Start(LocaleInfo(), [this](const QString& message) { Ui->ShowError(this, message); });
  // 13. The open dialogs start where the user keeps videos (StartFolder.h).
  // 14. The list's delete buttons follow its lines (RefreshFileList).
  ApplyInterfaceLanguage(start);
  ShowLineOpening();
  // 20. The open dialog's filter.
  OpenDialogFilter = FilterDescription + SupportedTypesText();
  // 21. The list panel centres its caption as it shows it.
  // 11, 22, 23. The stored settings on the panel, and what applying them
  // changed written back, so that the next start shows the same.
  SettingsView->Show(Settings);
  Core->Runner.SetConversionsAtOnce(Core->StoredConversionsAtOnce());
  SettingsView->ShowConversionsAtOnce(Core->Runner.ConversionsAtOnce(), Session::ConversionsAtOnceMost());
  QString writeError;
  if (!Core->StoreStartUpChanges(start, &writeError) && SettingsWriteReports.ShouldReport())
    Ui->ShowNotice(this, writeError);
  // 24. The media library.
  if (!start.MediaLoaded) {
    Ui->ShowMessage(this, NamedText("start.no-media-library").arg(start.MediaLibrary));
    return false;
  }
  Capabilities->Start(Platform::EncoderProgram(AppDir), StateDir + EncoderListFileName());
  // The queue file is this window's for its life. Another window on the
  // same settings folder (its start could not reach this one) keeps none.
  if (!Core->KeptQueue.TakeOwnership())
    Log(TimeOfDay() + QStringLiteral(": Batches of this window keep no list on disk, so a crash loses theirs: ") +
        Core->KeptQueue.OwnerProblem());
  // 26. Files and folders named on the command line; step 27 runs once the
  // cut window exists. A relative path is made absolute: the encoder runs in
  // another folder.
  CommandLineNamedFiles = AddVideoPaths(arguments.mid(1)) > 0;
  RefreshFileList();
  return true;
}

// Files put back from a batch that never ended wait for Convert.
void MainWindow::ConvertCommandLineFiles() {
  if (CommandLineNamedFiles) ConvertAll();
}

void MainWindow::SetCutWindow(CutDialog* cutWindow) {
  CutWindow = cutWindow;
  connect(CutWindow, &CutDialog::RangeChosen, this, &MainWindow::StoreCutRange);
  connect(CutWindow, &QDialog::finished, this, [this] {
    for (auto& [files, taken] : std::exchange(HandedOver, {})) FilesFromAnotherStart(files, std::move(taken));
  });
  ShowCutDialogTexts();
}

void MainWindow::FilesFromAnotherStart(const QStringList& files, std::function<void()> taken) {
  if (!taken) taken = [] {};
  if (files.isEmpty()) {
    showNormal();
    raise();
    activateWindow();
    taken();
    return;
  }
  // A range being typed is not cut short: the files wait for the window,
  // and their start for them.
  if (CutWindow && CutWindow->isVisible()) {
    HandedOver.emplace_back(files, std::move(taken));
    return;
  }
  // The batch starts here and now rather than after a drop's pause, so its
  // queue file is asked for before the start is told.
  if (ListFilesForBatch(files)) ConvertAll();
  Core->KeptQueue.WhenKept(std::move(taken));
}

// The lines' way to the cut window, named as the language names the cut
// window's opening.
void MainWindow::ShowLineOpening() {
  if (Language.Texts.size() < LanguageTable::kCompleteCount) return;
  ListPanel::Texts texts;
  if (const std::optional<QString> open = TextAt(Language, Language.GeneralStart, 1)) texts.OpenLine = ShownText(*open);
  FileListPanel->Retranslate(texts);
}

void MainWindow::FormDestroy() {
  Core->Ini.reset();
  List.Clear();
  LanguageList.clear();
  Language = LanguageTable();
}

QString MainWindow::LocaleInfo() { return Platform::UserLanguageName().left(128); }

bool MainWindow::SaveLog() { return Core->Runner.SaveLog(); }

// Stored: the next start offers the same profiles.
void MainWindow::ShowUsableProfiles(const QStringList& encoders) {
  if (!SettingsView->ShowUsableProfiles(encoders)) ApplyEdit(Edits::Profile(StoredValues::kFallbackProfile));
}

// An edit: the session takes it, and the panel shows the value it was
// showing (the person's, or a batch file's) with the same change.
void MainWindow::ApplyEdit(const SettingsEdit& edit) {
  TakeEdit(edit);
  SettingsView->ShowEdited(edit);
}

void MainWindow::TakeEdit(const SettingsEdit& edit) {
  QString error;
  // The control keeps its new state; the person learns once per start that
  // the file is not written, rather than at every change.
  if (!Core->Apply(edit, &error) && SettingsWriteReports.ShouldReport()) Ui->ShowNotice(this, error);
}
