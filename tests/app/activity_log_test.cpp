// log.txt after saves of the activity log: always the log's lines, each
// ended by CR LF, as UTF-8 without a byte-order mark.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTime>

#include "log/ActivityLog.h"

namespace {

// Opened without the Text flag, so CR LF reaches the comparisons as the two bytes on disk. A file
// that cannot be opened gives an empty array.
QByteArray FileBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Builds the expected bytes apart from the log's own writing code. An empty line still counts: "a"
// and "" give "a\r\n\r\n".
QByteArray Joined(const QStringList& lines) {
  QByteArray bytes;
  for (const QString& line : lines) bytes += line.toUtf8() + "\r\n";
  return bytes;
}

// The inode tells whether a path still names the same file: appending in place keeps it, while
// renaming a new file over the old one changes it.
ino_t Inode(const QString& path) {
  struct stat info {};
  stat(QFile::encodeName(path).constData(), &info);
  return info.st_ino;
}

// One log is saved again and again to a file that already holds a line, so the test sees both a
// save that drops old lines and one that writes its own lines twice.
TEST(ActivityLogFile, EachSaveAddsTheLinesSinceTheLastOne) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("log.txt"));
  const QString other = dir.filePath(QStringLiteral("other/log.txt"));
  ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("other"))));
  const QByteArray earlier = "an earlier run's line\r\n";
  {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(earlier);
  }
  ActivityLog log;
  QString error;
  // ASSERT_TRUE returns from the function it stands in, which must return void. Here it leaves
  // only the lambda, and the test goes on to its next check.
  auto save = [&](const QString& to) { ASSERT_TRUE(log.SaveToFile(to, &error)) << error.toStdString(); };

  for (const QString& line : LogBanner()) log.Add(line);
  // The name mixes Latin, Chinese or Japanese and Arabic letters, so any encoding but UTF-8 gives
  // other bytes.
  log.Add(QStringLiteral(u" File(1) name: /home/me/Vid\u00E9os/\u65E5\u672C \u0634.mkv"));
  save(path);
  EXPECT_EQ(FileBytes(path), earlier + Joined(log.Lines()));
  // Searched in the whole file, not just at its start: the log's first line follows the earlier
  // run's, and a mark written there would stand in the middle.
  EXPECT_FALSE(FileBytes(path).contains("\xEF\xBB\xBF"));

  // Taken after the first save, so the comparison below covers only the later ones, which have to
  // extend this same file.
  const ino_t written = Inode(path);
  // An entry without text still has to become a line of its own.
  log.Add(QString());
  log.Add(QStringLiteral(u" Sample too: yes. \u00DF"));
  save(path);
  // Nothing was added since the save before, so this one must leave the file as it is.
  save(path);
  EXPECT_EQ(FileBytes(path), earlier + Joined(log.Lines()));
  EXPECT_EQ(Inode(path), written);

  // Another folder gets the whole log.
  save(other);
  EXPECT_EQ(FileBytes(other), Joined(log.Lines()));

  // An emptied log goes on after what the file holds.
  const QByteArray before = FileBytes(path);
  // The log now holds fewer lines than it had already saved. A save that went by the old count
  // alone would take the new line for a written one and leave it out.
  log.Clear();
  log.Add(QStringLiteral(" after the refusal"));
  save(path);
  EXPECT_EQ(FileBytes(path), before + " after the refusal\r\n");
}

// A window and a headless run share a settings folder: neither's saves take
// away the other's lines.
TEST(ActivityLogFile, TwoLogsOnOneFileKeepEveryLine) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("log.txt"));
  ActivityLog window, headless;
  QString error;
  QByteArray expected;
  for (int i = 0; i < 3; ++i) {
    // The logs take turns, so from the second save on the file has grown by a line the saving log
    // never held.
    for (ActivityLog* log : {&window, &headless}) {
      const QString line = QStringLiteral(" %1 line %2").arg(log == &window ? "window" : "headless").arg(i);
      log->Add(line);
      ASSERT_TRUE(log->SaveToFile(path, &error)) << error.toStdString();
      expected += line.toUtf8() + "\r\n";
    }
  }
  EXPECT_EQ(FileBytes(path), expected);
}

// A name can hold anything but "/" and NUL. A line break in one must not
// start a line of log.txt: through a linked log.txt another user's key would
// land in authorized_keys. Each entry stays one line, its control characters
// shown as escapes a reader can undo.
TEST(ActivityLogFile, EveryEntryIsOneLineWhateverItHolds) {
  // The written texts are C++ literals too: "\\n" stands for a backslash and the letter n in
  // log.txt, not for a line break.
  const struct {
    QString entry;
    QString written;
  } cases[] = {
      {QStringLiteral(" File(1) name: /in/x\nssh-ed25519 AAAAC3Nz mallory@example\n.mkv"),
       QStringLiteral(" File(1) name: /in/x\\nssh-ed25519 AAAAC3Nz mallory@example\\n.mkv")},
      {QStringLiteral(" a\r\nb\tc\x1b[2Jd\x7f"), QStringLiteral(" a\\r\\nb\\tc\\x1b[2Jd\\x7f")},
      {QStringLiteral(u" next\u0085line\u2028sep\u2029par\u009b"),
       QStringLiteral(" next\\x85line\\u2028sep\\u2029par\\x9b")},
      {QString(QChar(0)) + QStringLiteral("nul"), QStringLiteral("\\x00nul")},
      // A backslash is doubled only where it would read as an escape.
      {QStringLiteral(" C:\\dir\\new \\x \\u \\\\ \\"), QStringLiteral(" C:\\dir\\\\new \\\\x \\\\u \\\\\\ \\")},
      {QStringLiteral(" back\\\nslash"), QStringLiteral(" back\\\\\\nslash")},
      {QStringLiteral(u" Vid\u00E9os \u65E5\u672C \u0634 \u00A0\u00FF"), QStringLiteral(u" Vid\u00E9os \u65E5\u672C \u0634 \u00A0\u00FF")},
  };
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("log.txt"));
  ActivityLog log;
  QByteArray expected;
  // All entries go into one log and one save, so a break that slips through also shows in the line
  // count below.
  for (const auto& c : cases) {
    log.Add(c.entry);
    expected += c.written.toUtf8() + "\r\n";
  }
  QString error;
  ASSERT_TRUE(log.SaveToFile(path, &error)) << error.toStdString();
  const QByteArray written = FileBytes(path);
  EXPECT_EQ(written, expected);
  // Seven entries must give seven line feeds, the ones of their own line ends.
  EXPECT_EQ(written.count('\n'), static_cast<qsizetype>(std::size(cases)));
  EXPECT_FALSE(written.contains("\nssh-ed25519"));
}

TEST(ActivityLogFile, ALogGrownPastItsLimitMovesAsideBeforeANewLog) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("log.txt"));
  // One byte above the limit is the smallest size that counts as grown past it.
  const QByteArray large(ActivityLog::kKeptBytes + 1, 'x');
  {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(large);
  }
  ActivityLog log;
  QString error;
  log.Add(QStringLiteral(" first"));
  ASSERT_TRUE(log.SaveToFile(path, &error)) << error.toStdString();
  EXPECT_EQ(OldLogPath(path), dir.filePath(QStringLiteral("log.old.txt")));
  EXPECT_EQ(FileBytes(OldLogPath(path)), large);
  EXPECT_EQ(FileBytes(path), QByteArray(" first\r\n"));
}

struct ZoneFormatCase {
  QString format;
  QString expected;
};

// Only a t outside quotes is the zone: 'at' HH:mm:ss stays whole, while H:mm:ss ( t ) loses the
// brackets and the blanks inside and before them.
TEST(TimePrefix, TheTimeZoneLeavesWithItsBracketsAndBlanks) {
  const ZoneFormatCase cases[] = {
      {"h:mm:ss AP t", "h:mm:ss AP"},
      {"H:mm:ss (t)", "H:mm:ss"},
      {"t HH:mm:ss", "HH:mm:ss"},
      {"Bh:mm:ss [t]", "Bh:mm:ss"},
      {"HH:mm:ss, t", "HH:mm:ss"},
      {"h:mm:ss AP, t", "h:mm:ss AP"},
      {"t APh:mm:ss", "APh:mm:ss"},
      {"h:mm t AP", "h:mm AP"},
      {"H:mm:ss ( t )", "H:mm:ss"},
      {"HH:mm:ss tttt", "HH:mm:ss"},
      {"H 'h' mm 'min' ss 's' t", "H 'h' mm 'min' ss 's'"},
      {"H:mm:ss 'ч'. t", "H:mm:ss 'ч'."},
      {"'Klock' H.mm:ss (t)", "'Klock' H.mm:ss"},
      {"'at' HH:mm:ss", "'at' HH:mm:ss"},
      {"'it''s' HH:mm:ss t", "'it''s' HH:mm:ss"},
      {"HH:mm:ss", "HH:mm:ss"},
  };
  for (const ZoneFormatCase& c : cases) EXPECT_EQ(WithoutTimeZone(c.format), c.expected) << c.format.toStdString();
}

TEST(TimePrefix, EveryLocaleShowsTheTimeWithSecondsAndNoZone) {
  const QTime time(6, 55, 28);
  for (const char* name : {"en_US", "de_DE", "es_ES", "zh_CN", "fa_IR"}) {
    SCOPED_TRACE(name);
    const QLocale locale{QString::fromLatin1(name)};
    const QString format = locale.timeFormat(QLocale::LongFormat);
    // The zone's text as this locale writes it, to be looked for in the full time before and after
    // the zone is taken out.
    const QString zone = locale.toString(time, QStringLiteral("t"));
    ASSERT_FALSE(zone.isEmpty());
    // Without this the checks below would pass for a locale whose long format never had a zone.
    ASSERT_TRUE(locale.toString(time, format).contains(zone)) << "the long format shows no zone to drop";

    const QString shown = locale.toString(time, WithoutTimeZone(format));
    EXPECT_FALSE(shown.contains(zone)) << shown.toStdString();
    // The last two characters are the full-width forms of the round brackets, which Chinese text
    // uses.
    EXPECT_FALSE(shown.contains(QRegularExpression(QStringLiteral(u"[()\\[\\]\uFF08\uFF09]")))) << shown.toStdString();
    EXPECT_EQ(shown, shown.trimmed()) << shown.toStdString();
    // The expected part goes through the same locale, so it also matches where the digits are not
    // 0 to 9, as in Persian.
    EXPECT_TRUE(shown.contains(locale.toString(time, QStringLiteral("mm:ss")))) << shown.toStdString();
  }
}

}  // namespace
