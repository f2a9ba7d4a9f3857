/*
 * Checks which folders the program keeps its settings and logs in, and which language it takes for
 * the user's. The folder tests build a program folder inside a temporary directory, point HOME and
 * the XDG variables into it, and only then ask Platform, so the tester's own folders stay out of
 * it. State stays beside the program unless the marker file quillvane.installed exists or the
 * folder or a state file could be under another user's control. Each folder test ends by putting
 * back or unsetting the variables it changed, as they hold for the whole process.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "platform/Platform.h"
#include "tests/common/QtPrinters.h"

// Asks twice about the same folder, before and after the marker file is made, so the marker alone
// accounts for the different answer.
TEST(DataDir, ProgramFolderUnlessInstalled) {
  QTemporaryDir app, config;
  qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
  const QString appDir = app.path() + QStringLiteral("/");
  EXPECT_EQ(Platform::DataDir(appDir), appDir);

  QFile marker(appDir + QStringLiteral("quillvane.installed"));
  ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
  marker.close();
  const QString dataDir = Platform::DataDir(appDir);
  EXPECT_TRUE(dataDir.startsWith(config.path())) << dataDir.toStdString();
  // The folder did not exist in the fresh temporary directory, so asking for it must also have
  // created it.
  EXPECT_TRUE(QDir(dataDir).exists());
  qunsetenv("XDG_CONFIG_HOME");
}

// log.txt of an installed program lies in the XDG state folder; the one an
// earlier version kept in the configuration folder is moved there once.
TEST(StateDir, ProgramFolderUnlessInstalledThenTheStateFolderWithTheOldLogMovedIn) {
  const struct {
    const char* name;
    bool installed;
    const char* stateHome;   // XDG_STATE_HOME: "" unset, "~" a folder of the case
    QByteArray configLog;    // log.txt in the configuration folder before; "" none
    QByteArray stateLog;     // log.txt in the state folder before
    const char* dir;         // expected, below the case's home: "app", "xdg" or ".local/state"
    QByteArray log;          // log.txt there after
    bool configLogKept;
  } cases[] = {
      {"run from the program folder", false, "~", "old", "", "app", "", true},
      {"installed, the old log moves", true, "~", "old", "", "xdg", "old", false},
      {"installed, no XDG_STATE_HOME", true, "", "old", "", ".local/state", "old", false},
      {"installed, a relative XDG_STATE_HOME is ignored", true, "relative/state", "", "", ".local/state", "", false},
      {"installed, the state folder has its own log", true, "~", "old", "new", "xdg", "new", true},
  };
  // Every case replaces HOME, so the real value is kept here and put back after the loop.
  const QByteArray home = qgetenv("HOME");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QTemporaryDir root;
    const QString appDir = root.path() + "/app/", state = root.path() + "/xdg";
    QDir().mkpath(appDir);
    qputenv("HOME", root.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (root.path() + "/config").toUtf8());
    if (!*c.stateHome)
      qunsetenv("XDG_STATE_HOME");
    else
      qputenv("XDG_STATE_HOME", QByteArray(c.stateHome) == "~" ? state.toUtf8() : QByteArray(c.stateHome));
    const auto write = [](const QString& path, const QByteArray& bytes) {
      QDir().mkpath(QFileInfo(path).path());
      QFile file(path);
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      file.write(bytes);
    };
    const auto read = [](const QString& path) {
      QFile file(path);
      return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    if (c.installed) write(appDir + "quillvane.installed", "");
    // Worked out only after the variables are set, since QStandardPaths reads them at the call.
    // The check that follows stops the test before it writes a log anywhere outside the case's
    // folder.
    const QString configLog = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + "/log.txt";
    ASSERT_TRUE(configLog.startsWith(root.path() + "/config/"));
    // For the row without XDG_STATE_HOME this gives the case's home, then .local/state/quillvane/,
    // the default the XDG rules name. A relative value must end there too.
    const QString expected = QByteArray(c.dir) == "app" ? appDir
                             : QByteArray(c.dir) == "xdg" ? state + "/quillvane/"
                                                           : root.path() + "/" + c.dir + "/quillvane/";
    // Empty bytes stand for no file at all, so nothing is written for them.
    if (!c.configLog.isEmpty()) write(configLog, c.configLog);
    if (!c.stateLog.isEmpty()) write(expected + "log.txt", c.stateLog);

    // This call also does the move, so the logs are looked at only after it.
    EXPECT_EQ(Platform::StateDir(appDir), expected);
    EXPECT_TRUE(QDir(expected).exists());
    EXPECT_EQ(read(expected + "log.txt"), c.log);
    // The old log may go only when it was really moved: it stays where the program is not
    // installed, and where the state folder already has a log that must not be overwritten.
    EXPECT_EQ(QFile::exists(configLog), c.configLogKept && !c.configLog.isEmpty());
  }
  qputenv("HOME", home);
  qunsetenv("XDG_CONFIG_HOME");
  qunsetenv("XDG_STATE_HOME");
}

TEST(UserLanguage, PlainCLocaleCountsAsEnglish) {
  // The tests run under LC_ALL=C.UTF-8.
  if (QLocale::system().language() != QLocale::C) GTEST_SKIP() << "not a C locale";
  // The C locale names no language of its own, so a name has to be chosen for it.
  EXPECT_EQ(Platform::UserLanguageName(), QStringLiteral("English"));
}

namespace {

// What the program folder holds for a case of StateFolders below.
enum class Change { None, FolderMode, FolderOwner, LinkedFile, FileMode, FileOwner, FifoFile, Installed };

// One departure from a folder that is the user's alone. Change says what is done, and mode and
// file are read only by the changes that need them.
struct BesideCase {
  const char* name;
  Change change;
  mode_t mode;           // of the folder or the file changed
  const char* file;      // the state file changed
  bool beside;           // state stays in the program folder
};

}  // namespace

// State files beside the program are read and written with the user's
// rights: only a folder no one else may write, holding state files no one
// else may have made or changed, keeps them; anything else sends them to
// the user's own folders, as for an installed program.
TEST(StateFolders, BesideTheProgramOnlyWhenTheFolderAndItsStateFilesAreTheUsersAlone) {
  // Used as both user and group when a folder or file is given away.
  constexpr uid_t kNobody = 65534;
  const char* const stateFiles[] = {"qv.ini",        "log.txt",     "log.old.txt",          "queue.json",
                                    "queue.json.writing", "queue.lock", "queue-answered.txt", "encoders.json",
                                    "outputs.txt",   "headless-12-ab3.writing"};
  // An empty file name with FileMode means all state files at once, each with mode 0644. The
  // refused modes each add one write bit for others: 0664 for the group, 0646 for anyone.
  std::vector<BesideCase> cases = {
      {"the user's folder, closed to others", Change::None, 0, "", true},
      {"with the user's own state files", Change::FileMode, 0644, "", true},
      {"a group-writable shared folder", Change::FolderMode, 02775, "", false},
      {"a folder anyone may write", Change::FolderMode, 0757, "", false},
      {"a folder of another user", Change::FolderOwner, 0755, "", false},
      {"an installed program", Change::Installed, 0, "", false},
      {"qv.ini writable by the group", Change::FileMode, 0664, "qv.ini", false},
      {"log.txt writable by anyone", Change::FileMode, 0646, "log.txt", false},
      {"queue.json of another user", Change::FileOwner, 0644, "queue.json", false},
      {"encoders.json a FIFO", Change::FifoFile, 0600, "encoders.json", false},
  };
  // Adds a row for each of the ten names, so a state file left out of the link check makes its own
  // row fail.
  for (const char* file : stateFiles) cases.push_back({"a state file that is a link", Change::LinkedFile, 0, file, false});

  const QByteArray home = qgetenv("HOME");
  for (const BesideCase& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + c.file);
    // chown to another user needs root, so elsewhere these rows are passed over with a note and
    // the rest still run.
    if ((c.change == Change::FolderOwner || c.change == Change::FileOwner) && ::geteuid() != 0) {
      std::printf("skipped \"%s\": only root can give a file to another user here\n", c.name);
      continue;
    }
    QTemporaryDir root;
    const QString appDir = root.path() + "/app/", config = root.path() + "/config", state = root.path() + "/state";
    ASSERT_TRUE(QDir().mkpath(appDir));
    // Set outright, because the mode mkpath leaves depends on the umask, and a group-writable
    // folder would spoil the rows that expect state to stay.
    ASSERT_EQ(::chmod(QFile::encodeName(appDir).constData(), 0755), 0);
    qputenv("HOME", root.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", config.toUtf8());
    qputenv("XDG_STATE_HOME", state.toUtf8());
    const QByteArray folder = QFile::encodeName(appDir), file = QFile::encodeName(appDir + c.file);
    const auto write = [](const QByteArray& path) {
      QFile made(QFile::decodeName(path));
      ASSERT_TRUE(made.open(QIODevice::WriteOnly));
      made.write("[Quillvane]\r\n");
      made.close();
      ASSERT_EQ(::chmod(path.constData(), 0644), 0);
    };
    if (c.change == Change::FileMode && !*c.file) {
      for (const char* name : stateFiles) write(QFile::encodeName(appDir + name));
    }
    switch (c.change) {
      case Change::None:
        break;
      case Change::FolderMode:
        ASSERT_EQ(::chmod(folder.constData(), c.mode), 0);
        break;
      case Change::FolderOwner:
        ASSERT_EQ(::chown(folder.constData(), kNobody, kNobody), 0);
        break;
      case Change::LinkedFile:
        write(QFile::encodeName(root.path() + "/mine"));
        // The target is the tester's own file with mode 0644, so the refusal rests on the link
        // itself and not on what it leads to.
        ASSERT_EQ(::symlink(QFile::encodeName(root.path() + "/mine").constData(), file.constData()), 0);
        break;
      case Change::FileMode:
        if (*c.file) {
          write(file);
          ASSERT_EQ(::chmod(file.constData(), c.mode), 0);
        }
        break;
      case Change::FileOwner:
        write(file);
        ASSERT_EQ(::chown(file.constData(), kNobody, kNobody), 0);
        break;
      case Change::FifoFile:
        // Mode 0600 gives others no rights, so only the kind of file can be the reason to refuse
        // it.
        ASSERT_EQ(::mkfifo(file.constData(), c.mode), 0);
        break;
      case Change::Installed:
        write(QFile::encodeName(appDir + "quillvane.installed"));
        break;
    }

    // Both are asked for every row, since settings and logs have to leave the program folder
    // together.
    const QString dataDir = Platform::DataDir(appDir), stateDir = Platform::StateDir(appDir);
    if (c.beside) {
      EXPECT_EQ(dataDir, appDir);
      EXPECT_EQ(stateDir, appDir);
    } else {
      EXPECT_TRUE(dataDir.startsWith(config + "/")) << dataDir.toStdString();
      EXPECT_EQ(stateDir, state + "/quillvane/");
    }
  }
  qputenv("HOME", home);
  qunsetenv("XDG_CONFIG_HOME");
  qunsetenv("XDG_STATE_HOME");
}
