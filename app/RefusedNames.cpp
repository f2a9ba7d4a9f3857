#include <QTimer>

#include "app/MainWindow.h"
#include "i18n/NamedTexts.h"

// File names are UTF-8 text here. A name in other bytes reaches the window
// with U+FFFD in place of those bytes (Qt decodes command-line arguments,
// dropped addresses and folder entries as UTF-8) and then names no file: it
// can be neither opened nor handed to the encoder. Such a source is refused
// and named as well as it can be, with the replacement character.

void MainWindow::RefuseUndecodableName(const QString& path) {
  Log(TimeOfDay() + QStringLiteral(": ERROR - the name is not UTF-8 text, the file is left out: ") + path);
  // One notice for every name of a drop or a command line, and no wait
  // while a drop is handed back.
  if (RefusedNames.isEmpty()) QTimer::singleShot(0, this, &MainWindow::ShowRefusedNames);
  RefusedNames << path;
}

void MainWindow::ShowRefusedNames() {
  if (RefusedNames.isEmpty()) return;
  Ui->ShowNotice(this, NamedText("names.not-utf8").arg(QChar(QChar::ReplacementCharacter)) + QStringLiteral("\n\n") +
                           RefusedNames.join(QLatin1Char('\n')));
  RefusedNames.clear();
}
