// What someone else may have put at the name of a state file (a FIFO, a
// link to a device or to one of the user's own files, a folder): the program
// neither waits on it, nor reads or writes through it, nor replaces it; a
// write says what is there.

#include <gtest/gtest.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>
#include <functional>
#include <optional>
#include <ostream>

#include "encode/EncoderListCache.h"
#include "log/ActivityLog.h"
#include "platform/OutputMarks.h"
#include "queue/AnsweredQueue.h"
#include "queue/QueueFile.h"
#include "queue/WritingNotes.h"
#include "settings/IniFile.h"
#include "settings/SettingsFile.h"
#include "settings/StoredSettings.h"

namespace {

// Puts one of four traps at the name of a state file, lets the program use that file, and checks
// what it reported and what it left on disk. A table lists the uses, each with the name the trap
// takes and the kind of report expected. Each use runs in a forked child, so one that waits
// forever can be killed, and its report comes back through a pipe. The parent then compares the
// report and looks at the disk: the trap must still be there, and a linked file must hold its old
// bytes.
enum class Trap { Fifo, LinkToDevice, LinkToFile, Folder };

struct TrapCase {
  const char* name;
  Trap trap;
  const char* says;  // what a refused write names
};

// GoogleTest finds this by name and prints a failed parameter as its case name instead of raw
// bytes.
void PrintTo(const TrapCase& c, std::ostream* out) { *out << c.name; }

// The text is not empty, so a write that merely truncates the file through the link is noticed
// too.
const QByteArray kVictim = "the user's own file\n";

QString VictimPath(const QString& dir) { return dir + QStringLiteral("/elsewhere/victim.txt"); }

bool MakeTrap(Trap trap, const QString& path, const QString& dir) {
  const QByteArray name = QFile::encodeName(path);
  switch (trap) {
    case Trap::Fifo:
      // No process has the other end open, so a plain blocking open of this FIFO would wait
      // without end.
      return ::mkfifo(name.constData(), 0600) == 0;
    case Trap::LinkToDevice:
      // Reading /dev/zero has no end, so a program that followed the link and read to the end
      // would not finish.
      return ::symlink("/dev/zero", name.constData()) == 0;
    case Trap::LinkToFile: {
      QDir().mkpath(dir + QStringLiteral("/elsewhere"));
      QFile victim(VictimPath(dir));
      return victim.open(QIODevice::WriteOnly) && victim.write(kVictim) == kVictim.size() && victim.flush() &&
             ::symlink(QFile::encodeName(VictimPath(dir)).constData(), name.constData()) == 0;
    }
    case Trap::Folder:
      return ::mkdir(name.constData(), 0700) == 0;
  }
  return false;
}

// The trap is still what it was made as.
bool TrapStands(Trap trap, const QString& path) {
  struct stat info {};
  // lstat looks at the link itself; stat would follow it and describe the device or the victim.
  if (::lstat(QFile::encodeName(path).constData(), &info) != 0) return false;
  switch (trap) {
    case Trap::Fifo:
      return S_ISFIFO(info.st_mode);
    case Trap::LinkToDevice:
    case Trap::LinkToFile:
      return S_ISLNK(info.st_mode);
    case Trap::Folder:
      return S_ISDIR(info.st_mode);
  }
  return false;
}

// Runs work in a child process and gives its report; none when the child did
// not end by itself. The watchdog only keeps a hang from stalling the tests:
// a working program answers at once.
std::optional<QString> InChild(const std::function<QString()>& work) {
  int channel[2];
  if (::pipe(channel) != 0) return std::nullopt;
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(channel[0]);
    const QByteArray report = work().toUtf8();
    // A report that went out in part counts as a failure. _exit then leaves at once, without
    // running exit handlers or flushing buffers inherited from the test program.
    const bool sent = ::write(channel[1], report.constData(), static_cast<size_t>(report.size())) == report.size();
    ::_exit(sent ? 0 : 1);
  }
  ::close(channel[1]);
  QByteArray report;
  bool ended = false;
  // Reads until the child's end of the pipe is closed. The parent closed its own copy of the write
  // end first, because with it open the end would not come.
  for (;;) {
    pollfd ready{channel[0], POLLIN, 0};
    // 60000 is a limit in milliseconds for each wait, not for the whole run. A timeout gives 0 and
    // an error -1; both leave ended false.
    if (::poll(&ready, 1, 60000) != 1) break;
    char buffer[4096];
    const ssize_t got = ::read(channel[0], buffer, sizeof buffer);
    if (got <= 0) {
      ended = got == 0;
      break;
    }
    report.append(buffer, got);
  }
  ::close(channel[0]);
  // The kill has to come before waitpid, which would otherwise wait for a child that hangs.
  if (!ended) ::kill(child, SIGKILL);
  int status = 0;
  ::waitpid(child, &status, 0);
  // A closed pipe is not enough: a crash closes it as well, so the child must also have exited by
  // itself with status 0.
  if (!ended || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return QString::fromUtf8(report);
}

const QString kOk = QStringLiteral("ok");

// What a use reports: kOk (a read that took the trap for a file it cannot
// read), or its error text, which says what is there, and where.
enum class Report { Ok, Says, SaysWhere };

// One use of a state file.
struct Use {
  const char* name;
  QString fileName;  // where the trap is put
  Report report;
  std::function<QString(const QString& dir, const QString& path)> run;
};

// For a read that should behave as if nothing were there: true gives kOk, otherwise the text that
// describes the wrong result.
QString Expect(bool as, const QString& what) { return as ? kOk : what; }

// The names are locals of this function and the actions run after it returns, so the lambdas that
// need them capture by value.
std::vector<Use> Uses() {
  const QString section = SettingsFile::Section();
  const QString ini = SettingsFile::FileName(), queue = QueueFileName(), encoders = EncoderListFileName();
  return {
      {"qv.ini read for a key", ini, Report::Ok,
       [=](const QString&, const QString& path) {
         // The word none is the fallback passed in, so getting it back shows that no value was
         // read from the trap.
         const QString value = IniFile(path).ReadString(section, QStringLiteral("Format"), QStringLiteral("none"));
         return Expect(value == QStringLiteral("none"), value);
       }},
      {"qv.ini read at start-up", ini, Report::Ok,
       [](const QString&, const QString& path) {
         const QByteArray text = StoredSettingsText(path);
         return Expect(text.isEmpty(), QString::fromUtf8(text.left(80)));
       }},
      {"qv.ini write", ini, Report::SaysWhere,
       [=](const QString&, const QString& path) {
         QString error;
         // A write that succeeds reports the word written, which holds neither the expected phrase
         // nor the path, so the comparison fails.
         return IniFile(path).WriteString(section, QStringLiteral("Format"), QStringLiteral("mp4"), &error)
                    ? QStringLiteral("written")
                    : error;
       }},
      {"log.txt save", QStringLiteral("log.txt"), Report::SaysWhere,
       [](const QString&, const QString& path) {
         ActivityLog log;
         log.Add(QStringLiteral("a line"));
         QString error;
         return log.SaveToFile(path, &error) ? QStringLiteral("written") : error;
       }},
      {"queue.json read", queue, Report::Says,
       [](const QString&, const QString& path) { return ReadQueueFile(path, QueueFileRules{}).Unreadable; }},
      {"queue.json write", queue, Report::SaysWhere,
       [](const QString&, const QString& path) {
         QString error;
         return WriteQueueFile(path, {}, &error) ? QStringLiteral("written") : error;
       }},
      {"queue.json read with its notes", WritingFilePath(queue), Report::Ok,
       [=](const QString& dir, const QString&) {
         // Here the trap lies at the notes file. The queue itself is written as a regular file
         // first and must stay readable beside it.
         const QString queuePath = dir + QLatin1Char('/') + queue;
         QString error;
         if (!WriteQueueFile(queuePath, {}, &error)) return error;
         const QueueReading reading = ReadQueueFile(queuePath, QueueFileRules{});
         return Expect(reading.Unreadable.isEmpty(), reading.Unreadable);
       }},
      {"queue.json note of an output", WritingFilePath(queue), Report::SaysWhere,
       [=](const QString& dir, const QString&) {
         QString error;
         return NoteWritingOutput(WritingFilePath(dir + QLatin1Char('/') + queue),
                                  WritingNote{QStringLiteral("/videos/a.mkv"), QStringLiteral("/videos/a_x.mkv"), {}},
                                  &error)
                    ? QStringLiteral("written")
                    : error;
       }},
      {"the answered queue's record read", QStringLiteral("queue-answered.txt"), Report::Ok,
       [](const QString& dir, const QString&) {
         return Expect(!WasAnswered(dir + QLatin1Char('/'), "1 2 3 4.5"), QStringLiteral("taken for answered"));
       }},
      {"the answered queue's record write", QStringLiteral("queue-answered.txt"), Report::SaysWhere,
       [](const QString& dir, const QString&) {
         QString error;
         return RememberAnswered(dir + QLatin1Char('/'), "1 2 3 4.5", &error) ? QStringLiteral("written") : error;
       }},
      {"encoders.json read", encoders, Report::Ok,
       [](const QString&, const QString& path) {
         return Expect(!KeptEncoders(path, QStringLiteral("stamp")), QStringLiteral("a list was read"));
       }},
      // Keeping the list reports nothing: it is only asked again later.
      {"encoders.json write", encoders, Report::Ok,
       [](const QString&, const QString& path) {
         KeepEncoders(path, QStringLiteral("stamp"), {QStringLiteral("x264")});
         return kOk;
       }},
      {"outputs.txt read", OutputMarks::RecordName(), Report::Ok,
       [](const QString& dir, const QString&) {
         return Expect(!OutputMarks(dir + QLatin1Char('/'))
                            .Test()(dir + QStringLiteral("/elsewhere/victim.txt")),
                       QStringLiteral("taken for an output"));
       }},
      {"outputs.txt record", OutputMarks::RecordName(), Report::SaysWhere,
       [](const QString& dir, const QString&) {
         const QString output = dir + QStringLiteral("/out.mkv");
         QFile file(output);
         if (!file.open(QIODevice::WriteOnly)) return QStringLiteral("no output");
         file.close();
         // These attribute calls fail or do nothing, so the mark has to go to the record file,
         // where the trap is. With working attributes the record might not be touched at all.
         const FileAttributes refused{[](const QString&, const char*, const QByteArray&) { return false; },
                                      [](const QString&, const char*) { return false; },
                                      [](const QString&, const char*) {}};
         QString error;
         return OutputMarks(dir + QLatin1Char('/'), refused).Mark(output, QStringLiteral("/videos/a.mkv"), &error)
                    ? QStringLiteral("written")
                    : error;
       }},
  };
}

class StateFileTraps : public ::testing::TestWithParam<TrapCase> {};

TEST_P(StateFileTraps, NoUseOfAStateFileWaitsOnItReadsOrWritesThroughItOrReplacesIt) {
  const TrapCase& c = GetParam();
  for (const Use& use : Uses()) {
    SCOPED_TRACE(use.name);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.path() + QLatin1Char('/') + use.fileName;
    ASSERT_TRUE(MakeTrap(c.trap, path, dir.path()));

    const std::optional<QString> report = InChild([&] { return use.run(dir.path(), path); });
    ASSERT_TRUE(report.has_value()) << "it hung or crashed";
    if (use.report == Report::Ok) {
      EXPECT_EQ(*report, kOk);
    } else {
      EXPECT_TRUE(report->contains(QLatin1String(c.says))) << report->toStdString();
      // The path is asked for when the use is marked SaysWhere; Says is satisfied with the kind of
      // thing found.
      EXPECT_TRUE(use.report == Report::Says || report->contains(path)) << report->toStdString();
    }
    EXPECT_TRUE(TrapStands(c.trap, path));
    if (c.trap == Trap::LinkToFile) {
      QFile victim(VictimPath(dir.path()));
      ASSERT_TRUE(victim.open(QIODevice::ReadOnly));
      EXPECT_EQ(victim.readAll(), kVictim);
    }
  }
}

// Each trap becomes a test of its own, named after the case. GoogleTest allows no spaces in these
// names, so the case names are single words. The texts must match the program's messages, since
// the report is searched for them.
INSTANTIATE_TEST_SUITE_P(Traps, StateFileTraps,
                         ::testing::Values(TrapCase{"Fifo", Trap::Fifo, "it is a FIFO, not a regular file"},
                                           TrapCase{"LinkToDevZero", Trap::LinkToDevice,
                                                    "it is a symbolic link, not a regular file"},
                                           TrapCase{"LinkToAFileOfTheUser", Trap::LinkToFile,
                                                    "it is a symbolic link, not a regular file"},
                                           TrapCase{"Folder", Trap::Folder, "it is a folder, not a regular file"}),
                         [](const ::testing::TestParamInfo<TrapCase>& trap) { return std::string(trap.param.name); });

}  // namespace
