#include "app/qvmainf.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include "app/Platform.h"
#include "encode/EncoderProcess.h"
#include "probe/MediaInfoDll.h"
#include "queue/CutForm.h"
#include "queue/SupportedTypes.h"
#include "queue/VideoItem.h"
#include "settings/IniFile.h"
#include "settings/SettingsFile.h"

namespace {
constexpr std::uint32_t kAccentColor = 0x00BF79;  // Windows layout: blue, green, red
}

TForm1::TForm1(const QString& appDir, UserInterface* ui, QWidget* parent) : QWidget(parent) {
  static DesktopUserInterface desktop;
  Ui = ui ? ui : &desktop;
  Job.AppDir = appDir.isEmpty() ? Platform::ApplicationDir() : appDir;
  if (!Job.AppDir.endsWith(Platform::Separator())) Job.AppDir += Platform::Separator();
  DataDir = Platform::DataDir(Job.AppDir);
  cp = std::make_unique<EncoderProcess>();
  CreateControls();
  ConnectWindowHandlers();
  ConnectSettingsHandlers();
  ConnectListHandlers();
  ConnectEncoderHandlers();
}

TForm1::~TForm1() { FormDestroy(); }

bool TForm1::FormCreate(const QStringList& arguments) {
  // 1. Files dropped from a file manager.
  setAcceptDrops(true);
  // 2. Hints stay up to five seconds.
  for (QWidget* child : findChildren<QWidget*>()) child->setToolTipDuration(5000);
  // 3. Flow flags.
  Job.AnalyseOnly = 0;
  Job.SampleMode = 0;
  Job.ResizeChanged = 0;
  Job.CurrentFile.clear();
  // 4. Accent colour on the list's three buttons.
  Job.AccentColor = kAccentColor;
  const QColor accent((kAccentColor & 0xFF), (kAccentColor >> 8) & 0xFF, (kAccentColor >> 16) & 0xFF);
  for (QPushButton* button : {AddFileBtn, DeleteFileFromTheListBtn, DeleteAllFileFromTheListBtn}) {
    QPalette palette = button->palette();
    palette.setColor(QPalette::ButtonText, accent);
    button->setPalette(palette);
  }
  // 5. AppDir was fixed by the constructor. 6. Version.
  VersionLbl->setText(QStringLiteral("0.9.9.5"));
  // 7. The settings file from its default text when missing.
  const QString iniPath = DataDir + SettingsFile::FileName();
  if (!QFileInfo::exists(iniPath)) {
    QFile file(iniPath);
    const QByteArray bytes = Ini::JoinLines(SettingsFile::DefaultLines());
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
      Ui->ShowError(this, QStringLiteral("Cannot create file \"%1\". %2").arg(iniPath, file.errorString()));
  }
  // 8. The log starts with the banner.
  LogMemo.Clear();
  for (const QString& line : LogBanner()) LogMemo.Add(line);
  // 9. Settings file. 10. The conversion list exists as a member.
  IniFile = std::make_unique<TIniFile>(iniPath);
  // 11. Stored settings onto the panel.
  ApplyStoredSettings();
  // 12.
  Job.X264ProfileArg.clear();
  Job.H264LevelArg.clear();
  // 13.
  InitialDir = Job.AppDir;
  // 14.
  DeleteFileFromTheListBtn->setEnabled(true);
  DeleteAllFileFromTheListBtn->setEnabled(true);
  // 15-18. Interface texts and language.
  ApplyInterfaceLanguage();
  // 19.
  ResizeBox->SetItemIndex(0);
  TuneBox->SetItemIndex(0);
  // 20. The open dialog's filter.
  OpenDialogFilter = Job.FilterDescription + SupportedTypesText();
  // 21. Centre the list caption.
  CListLbl->adjustSize();
  CListLbl->move(FileListImg->width() / 2 - CListLbl->width() / 2, CListLbl->y());
  // 22, 23. Stored tune and profile, default languages.
  ApplyStoredTuneAndProfile();
  ApplyDefaultLanguages();
  // 24. The media library.
  if (!LoadMediaInfo(Platform::MediaInfoLibrary(Job.AppDir))) {
    Log(QStringLiteral(" ERROR while loading MediaInfo.dll"));
    Ui->ShowMessage(this, QStringLiteral("ERROR while loading MediaInfo.dll. The program abort."));
    return false;
  }
  // 25. TextLang and TextFormat exist as members.
  TextLang.clear();
  TextFormat.clear();
  // 26. Files named on the command line; step 27 runs once the cut window exists.
  // A relative path is made absolute: the encoder runs in another folder.
  for (int i = 1; i < arguments.size(); ++i) AddVideoFile(QFileInfo(arguments.at(i)).absoluteFilePath());
  RefreshFileList();
  return true;
}

void TForm1::ConvertCommandLineFiles() {
  if (!VideoFilesList.empty()) ConvertAll();
}

void TForm1::FormDestroy() {
  IniFile.reset();
  if (!VideoFilesList.empty() && lbVideoFiles) ClearVideoList();
  VideoFilesList.clear();
  LanguageList.clear();
  TextLang.clear();
  TextFormat.clear();
  Language = LanguageTable();
}

QString TForm1::LocaleInfo() { return Platform::UserLanguageName().left(128); }

QString TForm1::TitleCase(const QString& text) {
  QString result = text;
  for (QChar& c : result)
    if (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) c = QChar(c.unicode() + 32);
  for (int i = 0; i < result.size(); ++i) {
    const QChar c = result.at(i);
    if (c >= QLatin1Char('a') && c <= QLatin1Char('z') && (i == 0 || result.at(i - 1) == QLatin1Char(' ')))
      result[i] = QChar(c.unicode() - 32);
  }
  return result;
}

bool TForm1::SaveLog() {
  QString error;
  if (LogMemo.SaveToFile(DataDir + QStringLiteral("log.txt"), &error)) return true;
  LogSaveFailed = true;
  Ui->ShowError(this, error);
  return false;
}
