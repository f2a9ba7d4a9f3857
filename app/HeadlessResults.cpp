/*
 * Holds the file that Open empties open for the object's lifetime, so successive Add calls append
 * their lines in call order.
 */
#include "app/HeadlessResults.h"

#include "log/OneLine.h"

bool HeadlessResults::Open(const QString& path, QString* error) {
  file_.setFileName(path);
  if (file_.open(QIODevice::WriteOnly | QIODevice::Truncate)) return true;
  *error = file_.errorString();
  return false;
}

void HeadlessResults::Add(const QString& file, bool converted) {
  if (!file_.isOpen()) return;
  const QString line = (converted ? QStringLiteral("converted\t") : QStringLiteral("failed\t")) + OneLine(file);
  file_.write(line.toUtf8() + '\n');
  // Hands QFile's buffer to the system, so lines already added outlast a crash of the program.
  file_.flush();
}
