#include <QApplication>
#include <QFileInfo>
#include <QTimer>
#include <cstdio>

#include "app/HeadlessMode.h"
#include "platform/Platform.h"
#include "app/ScreenshotMode.h"
#include "app/SingleInstance.h"
#include "app/MainWindow.h"
#include "app/CutDialog.h"

int main(int argc, char* argv[]) {
  // Headless runs are not single-instance: scripts run several at once.
  QStringList windowFiles;
  if (const auto status = RunHeadlessIfAsked(argc, argv, &windowFiles)) return *status;
  // Qt takes its own options (-platform, -style, ...) from the arguments it
  // is given; these are file names, so it is given the program's name only.
  int qtArgc = 1;
  QApplication app(qtArgc, argv);
  // The program's name, then the file names alone: no option reaches the window.
  const QStringList commandLine = QStringList{QString::fromLocal8Bit(argv[0])} + windowFiles;
  Platform::EnsureUtf8FileNames();
  // The name gives the configuration folder ~/.config/quillvane/; the title
  // shown is "Quillvane".
  QApplication::setApplicationName(QStringLiteral("quillvane"));
  QApplication::setApplicationDisplayName(QStringLiteral("Quillvane"));

  // A start while a window runs ("Open with" again) hands its files over.
  // The screenshot run is a tool of its own and takes no part.
  const bool screenshots = ScreenshotMode::Requested();
  SingleInstance instance(Platform::DataDir(Platform::ApplicationDir()));
  if (!screenshots) {
    QStringList files;
    // Absolute: the running window has a folder of its own.
    for (int i = 1; i < commandLine.size(); ++i) files << QFileInfo(commandLine.at(i)).absoluteFilePath();
    switch (instance.Claim(files)) {
      case SingleInstance::Start::HandedOver:
        return 0;
      case SingleInstance::Start::Refused:
        std::fprintf(stderr, "quillvane: %s\n", qPrintable(instance.Refusal()));
        return 1;
      case SingleInstance::Start::First:
        break;
    }
  }

  MainWindow form;
  if (!form.FormCreate(commandLine)) return 1;
  CutDialog cutWindow(&form);
  form.SetCutWindow(&cutWindow);
  form.show();
  if (screenshots) return ScreenshotMode::Run(form, cutWindow) ? 0 : 1;
  // Until the event loop runs, a request to end ends the program at once, as
  // by default: nothing converts yet, and the queue file of a batch that never
  // ended stays for the next start even while its question is open.
  form.OfferLeftQueue();
  // From here a request to end (SIGTERM, SIGINT, SIGHUP, SIGQUIT) closes the
  // window: the encoder is ended and its unfinished output removed, and the
  // batch's list stays for the next start.
  Platform::OnTerminationRequest(&form, [&form] { form.EndOnRequest(); });
  // Files of later starts arrive from here on, and those that came during
  // start-up now.
  instance.SetReceiver([&form](const QStringList& files, SingleInstance::Taken taken) {
    form.FilesFromAnotherStart(files, std::move(taken));
  });
  // The command-line batch starts once both windows exist, before user input.
  QTimer::singleShot(0, &form, &MainWindow::ConvertCommandLineFiles);
  return app.exec();
}
