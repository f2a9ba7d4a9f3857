// log.txt after saves of the activity log: always the log's lines, each
// ended by CR LF, as UTF-8 without a byte-order mark.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTime>
#include <functional>

#include "log/ActivityLog.h"

namespace {

QByteArray FileBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray Joined(const QStringList& lines) {
  QByteArray bytes;
  for (const QString& line : lines) bytes += line.toUtf8() + "\r\n";
  return bytes;
}

ino_t Inode(const QString& path) {
  struct stat info {};
  stat(QFile::encodeName(path).constData(), &info);
  return info.st_ino;
}

TEST(ActivityLogFile, HoldsTheLogsLinesAfterEverySave) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("log.txt"));
  const QString other = dir.filePath(QStringLiteral("other/log.txt"));
  ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("other"))));
  ASSERT_TRUE(QFile(path).open(QIODevice::WriteOnly));  // a log from an earlier run
  ActivityLog log;
  QString error;
  auto save = [&](const QString& to) {
    ASSERT_TRUE(log.SaveToFile(to, &error)) << error.toStdString();
    EXPECT_EQ(FileBytes(to), Joined(log.Lines()));
  };

  for (const QString& line : LogBanner()) log.Add(line);
  log.Add(QStringLiteral(u" File(1) name: /home/me/Vid\u00E9os/\u65E5\u672C \u0634.mkv"));
  save(path);
  EXPECT_FALSE(FileBytes(path).startsWith("\xEF\xBB\xBF"));

  // Lines added since the last save go to the end of the same file.
  const ino_t written = Inode(path);
  log.Add(QString());
  log.Add(QStringLiteral(u" Sample too: yes. \u00DF"));
  save(path);
  save(path);
  EXPECT_EQ(Inode(path), written);

  // Another folder gets the whole log, and so does the first again.
  log.Add(QStringLiteral(" CONVERT FINISHED."));
  save(other);
  log.Add(QStringLiteral(" next"));
  save(path);
  save(other);

  // An emptied log replaces the file's lines.
  log.Clear();
  save(path);
  EXPECT_EQ(FileBytes(path), QByteArray());
  log.Add(QStringLiteral(" after the refusal"));
  save(path);
  EXPECT_EQ(FileBytes(path), QByteArray(" after the refusal\r\n"));
}

struct ForeignChange {
  const char* name;
  std::function<void(const QString& path)> change;
};

TEST(ActivityLogFile, AFileChangedBySomeoneElseIsWrittenWhole) {
  const ForeignChange changes[] = {
      {"cut shorter", [](const QString& path) { QFile(path).resize(10); }},
      {"emptied", [](const QString& path) { QFile(path).resize(0); }},
      {"removed", [](const QString& path) { QFile::remove(path); }},
      {"grown", [](const QString& path) {
         QFile file(path);
         file.open(QIODevice::Append);
         file.write("another program's line\r\n");
       }},
      {"rewritten at the same size", [](const QString& path) {
         QFile file(path);
         const qint64 size = file.size();
         file.open(QIODevice::WriteOnly);
         file.write(QByteArray(size, 'x'));
         file.flush();
         file.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime);
       }},
  };
  for (const ForeignChange& c : changes) {
    SCOPED_TRACE(c.name);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("log.txt"));
    ActivityLog log;
    QString error;
    for (const QString& line : LogBanner()) log.Add(line);
    log.Add(QStringLiteral(u"\u00C9tape 1"));
    ASSERT_TRUE(log.SaveToFile(path, &error)) << error.toStdString();

    c.change(path);
    log.Add(QStringLiteral(u"\u00C9tape 2"));
    ASSERT_TRUE(log.SaveToFile(path, &error)) << error.toStdString();
    EXPECT_EQ(FileBytes(path), Joined(log.Lines()));
  }
}

struct ZoneFormatCase {
  QString format;
  QString expected;
};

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
    const QString zone = locale.toString(time, QStringLiteral("t"));
    ASSERT_FALSE(zone.isEmpty());
    ASSERT_TRUE(locale.toString(time, format).contains(zone)) << "the long format shows no zone to drop";

    const QString shown = locale.toString(time, WithoutTimeZone(format));
    EXPECT_FALSE(shown.contains(zone)) << shown.toStdString();
    EXPECT_FALSE(shown.contains(QRegularExpression(QStringLiteral(u"[()\\[\\]\uFF08\uFF09]")))) << shown.toStdString();
    EXPECT_EQ(shown, shown.trimmed()) << shown.toStdString();
    EXPECT_TRUE(shown.contains(locale.toString(time, QStringLiteral("mm:ss")))) << shown.toStdString();
  }
}

}  // namespace
