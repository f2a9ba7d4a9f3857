#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>
#include <QSysInfo>
#include <QTemporaryDir>
#include <chrono>
#include <csignal>
#include <cstring>

#include "app/SingleInstance.h"
#include "app/SingleInstanceTrust.h"
#include "tests/instance/ProgramFolders.h"

// The socket and its lock live where no other user can reach, and a start
// hands files only to a window of its own user.

namespace {

constexpr uid_t kNobody = 65534;

class Environment {
 public:
  explicit Environment(const char* name) : name_(name), old_(qgetenv(name)), had_(qEnvironmentVariableIsSet(name)) {}
  ~Environment() {
    if (had_)
      qputenv(name_, old_);
    else
      qunsetenv(name_);
  }

 private:
  const char* name_;
  QByteArray old_;
  bool had_;
};

enum class Runtime { Fit, Unset, Relative, Link, Nobodys };

// The socket's folder is the same for every session of the user: whatever
// XDG_RUNTIME_DIR names, or when it is not set, it is the private folder in
// the cache folder, made closed to others.
TEST(PrivateSocket, TheFolderIsTheOwnCacheFolderWhateverTheRuntimeFolder) {
  const struct {
    const char* what;
    Runtime runtime;
  } cases[] = {
      {"the user's runtime folder", Runtime::Fit}, {"not set", Runtime::Unset},
      {"relative", Runtime::Relative},             {"a link to a fit folder", Runtime::Link},
      {"another user's", Runtime::Nobodys},
  };
  const Environment runtimeVariable("XDG_RUNTIME_DIR"), cacheVariable("XDG_CACHE_HOME");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.runtime == Runtime::Nobodys && ::getuid() != 0) continue;  // only root can give a folder away
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString runtime = root.path() + QStringLiteral("/run"), link = root.path() + QStringLiteral("/link");
    ASSERT_EQ(::mkdir(QFile::encodeName(runtime).constData(), 0700), 0);
    if (c.runtime == Runtime::Nobodys) {
      ASSERT_EQ(::chown(QFile::encodeName(runtime).constData(), kNobody, kNobody), 0);
    }
    ASSERT_TRUE(QFile::link(runtime, link));
    const QString named[] = {runtime, QString(), QStringLiteral("run"), link, runtime};
    if (c.runtime == Runtime::Unset)
      qunsetenv("XDG_RUNTIME_DIR");
    else
      qputenv("XDG_RUNTIME_DIR", QFile::encodeName(named[static_cast<int>(c.runtime)]));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(root.path() + QStringLiteral("/cache")));

    QString error;
    const QString own = root.path() + QStringLiteral("/cache/quillvane-") + QSysInfo::machineHostName();
    EXPECT_EQ(SingleInstanceTrust::PrivateFolder(&error), own + QLatin1Char('/')) << error.toStdString();
    struct stat made {};
    ASSERT_EQ(::lstat(QFile::encodeName(own).constData(), &made), 0);
    EXPECT_EQ(made.st_mode & 07777, 0700u);
  }
}

TEST(PrivateSocket, NoFolderWhenTheOwnFolderIsOpenToOthersToo) {
  QTemporaryDir root;
  ASSERT_TRUE(root.isValid());
  const Environment runtimeVariable("XDG_RUNTIME_DIR"), cacheVariable("XDG_CACHE_HOME");
  qunsetenv("XDG_RUNTIME_DIR");
  qputenv("XDG_CACHE_HOME", QFile::encodeName(root.path()));
  const QByteArray own = QFile::encodeName(root.path() + QStringLiteral("/quillvane-") + QSysInfo::machineHostName());
  ASSERT_EQ(::mkdir(own.constData(), 0700), 0);
  ASSERT_EQ(::chmod(own.constData(), 0777), 0);
  QString error;
  EXPECT_EQ(SingleInstanceTrust::PrivateFolder(&error), QString());
  EXPECT_TRUE(error.contains(QStringLiteral("is open to other users (mode 0777)"))) << error.toStdString();
}

// Whoever listens where the window would, a start hands nothing to a
// program of another user: it says so and fails.
TEST(PrivateSocket, AStartNeverHandsFilesToAListenerOfAnotherUser) {
  if (::getuid() != 0) GTEST_SKIP() << "only root can listen as a second user here";
  ProgramFolders folders;
  ASSERT_TRUE(folders.Make(FakeEncoderOptions{}));
  const QByteArray path = QFile::encodeName(folders.Socket());
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  ASSERT_LT(static_cast<size_t>(path.size()), sizeof address.sun_path);
  std::memcpy(address.sun_path, path.constData(), static_cast<size_t>(path.size()));
  int heard[2];
  ASSERT_EQ(::pipe(heard), 0);

  const pid_t listener = ::fork();
  if (listener == 0) {
    // Bound as root in the user's folder, listening as nobody: the peer
    // credentials a start sees are nobody's. Reports 'L' once listening,
    // then 'D' for data from the start or 'E' for a start that left.
    const int server = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (server < 0 || ::bind(server, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0 || ::listen(server, 8) != 0)
      ::_exit(1);
    ssize_t written = ::write(heard[1], "L", 1);
    const int start = ::accept(server, nullptr, nullptr);
    char byte = 0;
    written = ::write(heard[1], ::read(start, &byte, 1) > 0 ? "D" : "E", 1);
    ::_exit(written == 1 ? 0 : 1);
  }
  ::close(heard[1]);
  const auto next = [&heard] {
    pollfd ready{heard[0], POLLIN, 0};
    char report = 0;
    return ::poll(&ready, 1, 60000) == 1 && ::read(heard[0], &report, 1) == 1 ? report : '?';
  };
  ASSERT_EQ(next(), 'L');

  const auto start = folders.Start(QStringLiteral("clip.mkv"));
  EXPECT_TRUE(EndsWith(*start, 1));
  EXPECT_TRUE(start->readAllStandardError().contains("held by a program of another user"));
  EXPECT_EQ(next(), 'E');
  ::kill(listener, SIGKILL);
  ::waitpid(listener, nullptr, 0);
  ::close(heard[0]);
}

// A window that says "ready" and then never "taken" (hung while it keeps the
// files) does not keep the start waiting for ever: it gives up at its time
// limit and says so.
TEST(PrivateSocket, AStartGivesUpOnAWindowThatNeverSaysItTookTheFiles) {
  QTemporaryDir root;
  ASSERT_TRUE(root.isValid());
  const Environment runtimeVariable("XDG_RUNTIME_DIR"), cacheVariable("XDG_CACHE_HOME");
  qputenv("XDG_CACHE_HOME", QFile::encodeName(root.path() + QStringLiteral("/cache")));
  QString unfit;
  const QString folder = SingleInstanceTrust::PrivateFolder(&unfit);
  ASSERT_FALSE(folder.isEmpty()) << unfit.toStdString();
  const QString dataDir = root.path() + QStringLiteral("/settings/");
  const QByteArray path = QFile::encodeName(SingleInstance::ServerName(folder, dataDir));
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  ASSERT_LT(static_cast<size_t>(path.size()), sizeof address.sun_path);
  std::memcpy(address.sun_path, path.constData(), static_cast<size_t>(path.size()));
  int heard[2];
  ASSERT_EQ(::pipe(heard), 0);

  const pid_t listener = ::fork();
  if (listener == 0) {
    // Reports 'L' once listening and 'G' once the start said "go"; then
    // holds the connection without a word.
    const int server = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (server < 0 || ::bind(server, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(server, 8) != 0)
      ::_exit(1);
    ssize_t written = ::write(heard[1], "L", 1);
    const int start = ::accept(server, nullptr, nullptr);
    char byte = 0;
    if (::read(start, &byte, 1) != 1 || ::write(start, "R", 1) != 1) ::_exit(1);
    // The rest of the list, then "go".
    while (::read(start, &byte, 1) == 1 && byte != 'G') {
    }
    written = ::write(heard[1], "G", 1);
    ::pause();
    ::_exit(written == 1 ? 0 : 1);
  }
  ::close(heard[1]);
  const auto next = [&heard] {
    pollfd ready{heard[0], POLLIN, 0};
    char report = 0;
    return ::poll(&ready, 1, 60000) == 1 && ::read(heard[0], &report, 1) == 1 ? report : '?';
  };
  ASSERT_EQ(next(), 'L');

  SingleInstance start(dataDir, std::chrono::milliseconds(300));
  EXPECT_EQ(start.Claim({QStringLiteral("/videos/clip.mkv")}), SingleInstance::Start::Refused);
  EXPECT_TRUE(start.Refusal().contains(QStringLiteral("did not say it took the files"))) << start.Refusal().toStdString();
  EXPECT_EQ(next(), 'G');
  ::kill(listener, SIGKILL);
  ::waitpid(listener, nullptr, 0);
  ::close(heard[0]);
}

}  // namespace
