/*
 * Prepares the program for a test and judges what it prints: one function fills a folder, one
 * builds the environment to start it with, and one compares a printed size with a byte count.
 */
#include "tests/common/ProgramCopy.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <cstdlib>

bool CopyProgramTo(const QString& folder) {
  // The chain stops at the first step that fails and leaves what was already copied. QFile::copy
  // does not overwrite, so a second call for the same folder returns false.
  return QDir().mkpath(folder + QStringLiteral("lib")) &&
         QFile::copy(QStringLiteral(QV_PROGRAM), folder + QStringLiteral("quillvane")) &&
         QFile::setPermissions(folder + QStringLiteral("quillvane"), QFile::ReadOwner | QFile::ExeOwner) &&
         QFile::copy(QStringLiteral(QV_PRESET_FILE), folder + QStringLiteral("lib/quillvane-presets.json"));
}

QProcessEnvironment ProgramEnvironment(const QString& home) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.remove(QStringLiteral("QT_QPA_PLATFORM"));  // no display setting is needed
  env.remove(QStringLiteral("DISPLAY"));
  env.insert(QStringLiteral("HOME"), home);
  env.remove(QStringLiteral("XDG_CONFIG_HOME"));
  env.remove(QStringLiteral("XDG_STATE_HOME"));
  return env;
}

bool ShowsSize(const QString& text, qint64 bytes) {
  static const QRegularExpression size(QStringLiteral("^(\\d+)(?:\\.(\\d))? (B|kB|MB|GB)$"));
  const QRegularExpressionMatch match = size.match(text);
  if (!match.hasMatch()) return false;
  const QString name = match.captured(3);
  if (name == QStringLiteral("B")) return match.captured(2).isEmpty() && match.captured(1).toLongLong() == bytes;
  const qint64 unit = name == QStringLiteral("kB") ? 1000 : name == QStringLiteral("MB") ? 1000 * 1000 : 1000 * 1000 * 1000;
  // Counts in tenths of the unit: "48.2 MB" gives 482, or 48,200,000 bytes, and fits sizes up to
  // 50,000 bytes away, half a tenth.
  const qint64 tenths = match.captured(1).toLongLong() * 10 + match.captured(2).toLongLong();
  return !match.captured(2).isEmpty() && tenths >= 10 && tenths < 10000 &&
         std::llabs(tenths * (unit / 10) - bytes) <= unit / 20;
}
