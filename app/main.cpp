#include <QApplication>
#include <QTimer>

#include "app/HeadlessMode.h"
#include "app/Platform.h"
#include "app/ScreenshotMode.h"
#include "app/qvmainf.h"
#include "app/CutForm.h"

int main(int argc, char* argv[]) {
  if (const auto status = RunHeadlessIfAsked(argc, argv)) return *status;
  QApplication app(argc, argv);
  Platform::EnsureUtf8FileNames();
  // The name gives the configuration folder ~/.config/quillvane/; the title
  // shown is "Quillvane".
  QApplication::setApplicationName(QStringLiteral("quillvane"));
  QApplication::setApplicationDisplayName(QStringLiteral("Quillvane"));

  TForm1 form;
  if (!form.FormCreate(QApplication::arguments())) return 1;
  TCutWindow cutWindow(&form, &form);
  form.SetCutWindow(&cutWindow);
  cutWindow.FormCreate();
  form.show();
  // A request to end (SIGTERM, SIGINT, SIGHUP) closes the window as its close
  // button does: the encoder is ended and its unfinished output removed.
  Platform::OnTerminationRequest(&form, [&form] { form.close(); });
  if (ScreenshotMode::Requested()) return ScreenshotMode::Run(form, cutWindow) ? 0 : 1;
  // The command-line batch starts once both windows exist, before user input.
  QTimer::singleShot(0, &form, &TForm1::ConvertCommandLineFiles);
  return app.exec();
}
