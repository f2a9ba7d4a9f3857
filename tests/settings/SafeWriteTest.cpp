// Writes of qv.ini and log.txt that the system refuses or that find no room:
// the file is left as it was, and the caller learns which file.

#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <optional>
#include <vector>

#include "log/ActivityLog.h"
#include "settings/IniFile.h"
#include "settings/SafeWrite.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsWriteReporter.h"
#include "tests/settings/FileTraps.h"
#include "tests/common/SettingsTestSupport.h"

using FileTraps::LockedFolder;
using FileTraps::Mounts;
using SettingsTest::FileBytes;

namespace {

// Makes writes of the settings file and the log fail, then checks that the old bytes are still
// there and that the error names the file. The full-disk test takes its kinds of write from
// Writers and puts each through the same steps: prepare with room, fill the disk, fail, free the
// room, succeed. The other tests cover a folder that takes no new files, where the text must go
// into the existing file, and a settings file that can't be written at all. Files are set up with
// the plain Write helper, so the starting state does not depend on WriteFileSafely.
const QString kSection = SettingsFile::Section();

// Opening for writing cuts the file to nothing first, so it ends with just these bytes. Empty
// bytes leave an empty file and still count as success, because 0 bytes written equals the size 0.
bool Write(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray LogText(const QStringList& lines) { return Ini::JoinLines(lines); }

// More lines than one block of the file system holds, with text beyond ASCII.
QStringList LongLogLines() {
  // Each line has at least 37 characters, so the 200 lines come to more than 7400.
  QStringList lines;
  for (int i = 0; i < 200; ++i) lines << QStringLiteral(u" File(%1) name: /home/me/Vid\u00E9os/\u65E5\u672C.mkv").arg(i);
  return lines;
}

// One kind of write: it prepares its file while there is room, writes once
// more and says whether that succeeded, and knows the bytes it aims at.
struct Writer {
  const char* name;
  QString fileName;
  // Returns nothing; the test notices a failed preparation by finding the file empty.
  std::function<void(const QString& path)> prepare;
  std::function<bool(const QString& path, QString* error)> write;
  // The whole file after a successful write, including what was there before, not just the added
  // part.
  QByteArray expected;
};

// The log entries hold a reference to the log, so it has to outlive the returned list. The
// settings entry copies its texts instead, as they are locals that end with this function.
std::vector<Writer> Writers(ActivityLog& log) {
  const QByteArray defaults = Ini::JoinLines(SettingsFile::DefaultLines());
  // Longer than a block, so that even a write in place needs new room.
  const QString value(5000, QLatin1Char('x'));
  return {
      {"qv.ini write", SettingsFile::FileName(), [=](const QString& path) { Write(path, defaults); },
       [=](const QString& path, QString* error) {
         return IniFile(path).WriteString(kSection, QStringLiteral("Comment"), value, error);
       },
       Ini::Store(defaults, kSection, QStringLiteral("Comment"), value)},
      {"log save after an older log", QStringLiteral("log.txt"),
       [&log](const QString& path) {
         // The file starts with text that did not come from this log, so the save has to add after
         // it and keep it.
         Write(path, "an older run's log\r\n");
         // One log serves all the entries and both folder modes, so lines from an earlier round
         // have to go first.
         log.Clear();
         log.Add(QStringLiteral(u"caf\u00E9"));
         for (const QString& line : LongLogLines()) log.Add(line);
       },
       [&log](const QString& path, QString* error) { return log.SaveToFile(path, error); },
       "an older run's log\r\n" + LogText(QStringList{QStringLiteral(u"caf\u00E9")} + LongLogLines())},
      {"log save adding to its own lines", QStringLiteral("log.txt"),
       [&log](const QString& path) {
         log.Clear();
         log.Add(QStringLiteral(u"caf\u00E9"));
         // This first save puts one line in the file, and the save under test then brings it to
         // 201. The expected text has the first line once, so a save that repeated its own earlier
         // lines would fail.
         log.SaveToFile(path, nullptr);
         for (const QString& line : LongLogLines()) log.Add(line);
       },
       [&log](const QString& path, QString* error) { return log.SaveToFile(path, error); },
       LogText(QStringList{QStringLiteral(u"caf\u00E9")} + LongLogLines())},
  };
}

TEST(SafeWrite, AFullDiskLeavesTheFileAsItWasAndSaysWhichFile) {
  if (geteuid() != 0) GTEST_SKIP() << "mounting a small file system to fill needs root";
  ActivityLog log;
  for (const Writer& writer : Writers(log)) {
    // The same failure is tried where a new file could be made beside the old one and where the
    // old one can only be written in place.
    for (const bool locked : {false, true}) {
      SCOPED_TRACE(std::string(writer.name) + (locked ? ", written in place in a locked folder" : ""));
      QTemporaryDir base;
      const QString full = base.filePath(QStringLiteral("full"));
      ASSERT_TRUE(QDir().mkpath(full));
      // Locals are destroyed in reverse order, so the folder lock goes first, then the mounts, and
      // the temporary directory last.
      Mounts mounts;
      // A skip here leaves the whole test, not just this round.
      if (!mounts.SmallFileSystem(full, 256 * 1024)) GTEST_SKIP() << mounts.Error().toStdString();
      const QString file = full + QLatin1Char('/') + writer.fileName;
      // The file has to exist before the lock, since a folder that refuses new files could not
      // gain it afterwards.
      ASSERT_TRUE(Write(file, ""));
      std::optional<LockedFolder> folder;
      if (locked) folder.emplace(file);
      // The error text is built only when the check fails, which needs a folder to be set, so the
      // optional is not read while empty.
      ASSERT_TRUE(!folder || folder->Ok()) << folder->Error().toStdString();
      const QString path = folder ? folder->Path() : file;
      writer.prepare(path);
      const QByteArray before = FileBytes(path);
      ASSERT_FALSE(before.isEmpty());
      // Has to follow the preparation, which needs room itself, and the copy of the bytes that the
      // failed write must leave.
      ASSERT_TRUE(FileTraps::Fill(full));

      QString error;
      EXPECT_FALSE(writer.write(path, &error));
      EXPECT_TRUE(error.contains(path)) << error.toStdString();
      EXPECT_EQ(FileBytes(path), before);
      // Any temporary file left by the failed write would show up as a further name. The listing
      // is sorted by name, so the filler comes first.
      EXPECT_EQ(QDir(full).entryList(QDir::Files), QStringList({QStringLiteral("filler"), writer.fileName}));

      // With room again the same write completes.
      ASSERT_TRUE(QFile::remove(full + QStringLiteral("/filler")));
      EXPECT_TRUE(writer.write(path, &error)) << error.toStdString();
      EXPECT_EQ(FileBytes(path), writer.expected);
    }
  }
}

struct InPlaceCase {
  const char* name;
  QByteArray before;
  QByteArray after;
};

TEST(SafeWrite, AFolderThatRefusesNewFilesGetsTheFileWrittenInPlace) {
  // The shorter and empty texts show that the rest of the old file is cut off: 33 bytes become 25
  // in the first case, and without the cut the old Tune line would remain at the end.
  const InPlaceCase cases[] = {
      {"shorter text", "[Quillvane]\r\nFormat=mkv\r\nTune=2\r\n", "[Quillvane]\r\nFormat=mp4\r\n"},
      {"longer text", "[Quillvane]\r\n", "[Quillvane]\r\nFormat=mp4\r\nTune=2\r\n"},
      {"same length", "[Quillvane]\r\nFormat=mkv\r\n", "[Quillvane]\r\nFormat=mp4\r\n"},
      {"empty text", "[Quillvane]\r\n", ""},
  };
  for (const InPlaceCase& c : cases) {
    SCOPED_TRACE(c.name);
    QTemporaryDir base;
    const QString file = base.filePath(QStringLiteral("data/qv.ini"));
    ASSERT_TRUE(QDir().mkpath(base.filePath(QStringLiteral("data"))));
    ASSERT_TRUE(Write(file, c.before));
    LockedFolder folder(file);
    ASSERT_TRUE(folder.Ok()) << folder.Error().toStdString();
    // Proves that the lock works. If new files were still allowed, the write could succeed by
    // replacing the file and the test would show nothing about writing in place.
    ASSERT_FALSE(Write(QFileInfo(folder.Path()).path() + QStringLiteral("/probe"), "x"));

    QString error;
    EXPECT_TRUE(WriteFileSafely(folder.Path(), c.after, &error)) << error.toStdString();
    EXPECT_EQ(FileBytes(folder.Path()), c.after);
  }
}

TEST(SafeWrite, AReadOnlySettingsFileIsReportedOnceAndStaysAsItWas) {
  QTemporaryDir base;
  const QString path = base.filePath(QStringLiteral("qv.ini"));
  const QByteArray defaults = Ini::JoinLines(SettingsFile::DefaultLines());
  ASSERT_TRUE(Write(path, defaults));
  // Root writes files without write permission; a read-only mount stops it.
  Mounts mounts;
  if (geteuid() == 0)
    ASSERT_TRUE(mounts.ReadOnly(base.path())) << mounts.Error().toStdString();
  else
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner));

  // Kept outside the loop because it has to remember across the writes that one failure was
  // already reported.
  SettingsWriteReporter reporter;
  IniFile ini(path);
  QStringList shown;
  // All five writes fail and each returns its own error, but only one of them is to be shown.
  for (const char* key : {"Decomb", "Noautocrop", "AutoBitrate", "Format", "ABitrate"}) {
    QString error;
    EXPECT_FALSE(ini.WriteString(kSection, key, QStringLiteral("7"), &error));
    EXPECT_TRUE(error.contains(path)) << error.toStdString();
    if (reporter.ShouldReport()) shown << error;
  }
  EXPECT_EQ(shown.size(), 1);
  EXPECT_EQ(FileBytes(path), defaults);
  // A value stored as it would be written needs no write at all.
  QString error;
  EXPECT_TRUE(ini.WriteString(kSection, QStringLiteral("Noautocrop"), QStringLiteral("0"), &error))
      << error.toStdString();
  EXPECT_EQ(FileBytes(path), defaults);
}

}  // namespace
