// A start after a crash: the files of the batch that never ended come back
// to wait for Convert, the unfinished output the crash left goes, and a file
// whose conversion ended is not offered again.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <functional>
#include <sys/stat.h>

#include "app/MainWindow.h"
#include "encode/BatchRunner.h"
#include "queue/QueueFile.h"
#include "platform/CreatedFiles.h"
#include "platform/OutputMarks.h"
#include "tests/common/FakeEncoder.h"
#include "tests/common/ProgramCopy.h"
#include "tests/common/QueuedFiles.h"
#include "tests/common/TestApp.h"
#include "tests/common/TestMedia.h"

namespace {

// This program's media, each file copied in from the shared catalogue at its
// first use; outputs are written beside them.
MediaFolder& Media() {
  static MediaFolder folder{
      {"first.mkv", ClipRecipe(2, 160, 90)},
      {"second.mkv", ClipRecipe(2, 160, 90)},
  };
  return folder;
}

// A file at path with this text; false when it cannot be written.
bool Put(const QString& path, const QByteArray& text) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

// The window program copied to appDir, with a stand-in encoder that writes
// its output and then runs until ended, started on sources (HOME at home)
// and killed outright, its encoders too, once written holds for the
// encoders' process ids (at most 30 s); false when it never did.
bool KillWindowWhileWriting(const QString& appDir, const QString& home, const QStringList& sources,
                            const std::function<bool(const QList<qint64>& encoders)>& written) {
  if (!CopyProgramTo(appDir)) return false;
  FakeEncoderOptions writing;
  writing.endless = true;
  writing.outputFirst = true;
  WriteFakeEncoder(appDir + QStringLiteral("lib/"), writing);
  QProcess program;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  env.insert(QStringLiteral("HOME"), home);
  program.setProcessEnvironment(env);
  program.start(appDir + QStringLiteral("quillvane"), sources);
  if (!program.waitForStarted()) return false;
  const auto encoders = [&] { return FakeEncoderPids(appDir + QStringLiteral("lib/")); };
  const bool ready = QTest::qWaitFor([&] { return written(encoders()); }, 30000);
  program.kill();
  program.waitForFinished();
  for (const qint64 pid : encoders()) ::kill(static_cast<pid_t>(pid), SIGKILL);
  return ready;
}

// A new window with the queue file and the notes the killed one in appDir
// left, putting its files back when asked.
void StartAfterTheCrash(TestApp& next, const QString& appDir) {
  for (const QString& name : {QueueFileName(), WritingFilePath(QueueFileName())})
    ASSERT_TRUE(QFile::copy(appDir + name, next.Dir() + name));
  next.Ui.NextAnswer = true;
  ASSERT_TRUE(next.Start());
  next.Form().OfferLeftQueue();
}

TEST(Recovery, PutBackFilesWaitForConvertAndTheUnfinishedOutputGoes) {
  TestApp app;
  app.InstallFakeEncoder(0, 100);
  const QString partial = Media().Dir() + "/first_a1b2c3.mkv";
  QFile::remove(partial);  // of an earlier run of the test
  int error = 0;
  const std::optional<CreatedFile> created = CreateNewFile(partial, &error);
  ASSERT_TRUE(created && Put(partial, "half a movie"));
  VideoItem writing{Media().Path("first.mkv"), FileSettings(), partial};
  writing.PartialOutputCreated = *created;
  writing.Settings.Cut = CutRange{0, 1};
  QString written;
  ASSERT_TRUE(WriteQueueFile(app.Dir() + QueueFileName(), {writing, VideoItem{Media().Path("second.mkv"), {}, {}}},
                             &written));
  app.Ui.NextAnswer = true;
  ASSERT_TRUE(app.Start());
  app.Form().OfferLeftQueue();
  app.Form().ConvertCommandLineFiles();  // what start-up does next
  QTest::qWait(100);

  EXPECT_FALSE(app.Form().Runner().IsBusy());
  ASSERT_EQ(app.Form().VideoCount(), 2);
  EXPECT_EQ(app.Form().VideoAt(0).Settings.Cut, (CutRange{0, 1}));
  EXPECT_FALSE(QFile::exists(partial));
  EXPECT_FALSE(QFile::exists(app.Dir() + QueueFileName()));
}

TEST(Recovery, AFileWhoseConversionEndedLeavesTheQueueFileAtOnce) {
  TestApp app;
  app.InstallFakeEncoder(0, 1500);
  ASSERT_TRUE(app.Start());
  for (const char* name : {"first.mkv", "second.mkv"}) ASSERT_TRUE(app.Form().AddVideoFile(Media().Path(name)));
  QSignalSpy ended(&app.Form().Runner(), &BatchRunner::FileEnded);
  app.Form().ConvertAll();
  ASSERT_TRUE(ended.wait(20000));
  // The second file's run is under way; a crash now offers it alone.
  EXPECT_TRUE(QTest::qWaitFor(
      [&] { return QueuedFiles(app.Dir() + QueueFileName()) == QStringList{Media().Path("second.mkv")}; },
      5000))
      << QueuedFiles(app.Dir() + QueueFileName()).join(' ').toStdString();
  ASSERT_TRUE(app.WaitForBatch());
  // The file is removed on the writer's thread.
  EXPECT_TRUE(QTest::qWaitFor([&] { return !QFile::exists(app.Dir() + QueueFileName()); }, 5000));
}

// Whatever the moment a crash comes, the output it leaves is named: the
// line beside the queue file names it before the encoder starts. (The list
// itself comes from the writer's thread, which may write it only later.)
TEST(Recovery, TheOutputIsNamedBeforeTheEncoderStarts) {
  TestApp app;
  FakeEncoderOptions endless;
  endless.endless = true;
  app.InstallFakeEncoder(endless);
  ASSERT_TRUE(app.Start());
  ASSERT_TRUE(app.Form().AddVideoFile(Media().Path("first.mkv")));
  QString planned, named;
  QObject::connect(&app.Form().Runner(), &BatchRunner::Planned, [&](const JobPlan& plan) { planned = plan.OutputPath; });
  QObject::connect(&app.Form().Runner(), &BatchRunner::EncoderStarted, [&] {
    QFile writing(WritingFilePath(app.Dir() + QueueFileName()));
    if (!writing.open(QIODevice::ReadOnly)) return;
    for (const QByteArray& line : writing.readAll().split('\n')) {
      const QJsonObject noted = QJsonDocument::fromJson(line).object();
      if (noted.value("file").toString() == Media().Path("first.mkv")) named = noted.value("writing").toString();
    }
  });
  QSignalSpy started(&app.Form().Runner(), &BatchRunner::EncoderStarted);
  app.Form().ConvertAll();
  // However long a loaded machine takes to start it, what counts is what
  // the note said at that moment.
  ASSERT_TRUE(QTest::qWaitFor([&] { return started.count() > 0; }, 120000));
  EXPECT_FALSE(planned.isEmpty());
  EXPECT_EQ(named, planned);
  app.Form().Runner().StopBatch();
  ASSERT_TRUE(app.WaitForBatch());
}

// The window killed (kill -9) while its encoder writes; the next start puts
// the file back and removes what the killed run was writing, but a queue
// file cannot have any other file removed.
TEST(Recovery, TheOutputOfAKilledWindowGoesAtTheNextStart) {
  QTemporaryDir root;
  const QString appDir = root.path() + QStringLiteral("/app/");
  const QString videos = root.path() + QStringLiteral("/videos/");
  const QString source = videos + QStringLiteral("clip.mp4");
  ASSERT_TRUE(QDir().mkpath(videos));
  ASSERT_TRUE(QFile::copy(Media().Path("first.mkv"), source));
  ASSERT_TRUE(KillWindowWhileWriting(appDir, root.path(), {source},
                                     [](const QList<qint64>& encoders) { return !encoders.isEmpty(); }));
  const QString output = videos + QStringLiteral("clip.mkv");
  ASSERT_TRUE(QFile::exists(output));
  // The list, and the outputs noted beside it as each run started.
  QFile queue(appDir + QueueFileName()), noted(WritingFilePath(appDir + QueueFileName()));
  ASSERT_TRUE(queue.open(QIODevice::ReadOnly) && noted.open(QIODevice::ReadOnly));
  const QByteArray left = queue.readAll(), notedText = noted.readAll();
  ASSERT_EQ(ReadQueueAsWritten(appDir + QueueFileName()).Items.at(0).PartialOutput, output);

  struct Case {
    const char* name;
    QString output;
    std::function<bool(const QString& stateDir)> make;  // puts the file named "writing"
    bool removed;
  };
  const QString other = videos + QStringLiteral("clip_b1b2b3.mkv");
  const Case cases[] = {
      {"what the killed run was writing", output, [](const QString&) { return true; }, true},
      {"a link beside the source", other,
       [&](const QString&) { return QFile::link(videos + QStringLiteral("keep.txt"), other); }, false},
      {"a completed output of this program", other,
       [&](const QString& stateDir) {
         QString error;
         return Put(other, "done") && OutputMarks(stateDir).Mark(other, source, &error);
       },
       false},
  };
  ASSERT_TRUE(Put(videos + QStringLiteral("keep.txt"), "a file of the user's"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestApp next;
    for (const auto& [name, text] : {std::pair{QueueFileName(), left}, std::pair{WritingFilePath(QueueFileName()), notedText}})
      ASSERT_TRUE(Put(next.Dir() + name, QByteArray(text).replace(output.toUtf8(), c.output.toUtf8())));
    next.Ui.NextAnswer = true;
    ASSERT_TRUE(next.Start());
    ASSERT_TRUE(c.make(next.Form().StateDir));
    next.Form().OfferLeftQueue();
    EXPECT_EQ(QFileInfo::exists(c.output) || QFileInfo(c.output).isSymLink(), !c.removed);
    EXPECT_TRUE(QFile::exists(videos + QStringLiteral("keep.txt")));
    ASSERT_EQ(next.Form().VideoCount(), 1);
    EXPECT_EQ(next.Form().VideoAt(0).FileName, source);
    QFile::remove(other);
  }
}


// The same with the outputs going to a folder of their own (SaveTo): what
// the killed run was writing there goes at the next start, as beside the
// source.
TEST(Recovery, TheOutputOfAKilledWindowInTheOutputFolderGoesAtTheNextStart) {
  QTemporaryDir root;
  const QString appDir = root.path() + QStringLiteral("/app/");
  const QString videos = root.path() + QStringLiteral("/videos/");
  const QString outputs = root.path() + QStringLiteral("/converted");
  const QString source = videos + QStringLiteral("clip.mp4");
  ASSERT_TRUE(QDir().mkpath(appDir) && QDir().mkpath(videos) && QDir().mkpath(outputs));
  ASSERT_TRUE(QFile::copy(Media().Path("first.mkv"), source));
  ASSERT_TRUE(Put(appDir + QStringLiteral("qv.ini"), "[Quillvane]\r\nSaveTo=" + outputs.toUtf8() + "\r\n"));
  ASSERT_TRUE(KillWindowWhileWriting(appDir, root.path(), {source},
                                     [](const QList<qint64>& encoders) { return !encoders.isEmpty(); }));
  const QString output = outputs + QStringLiteral("/clip.mkv");
  ASSERT_TRUE(QFile::exists(output));
  EXPECT_EQ(QDir(videos).entryList(QDir::Files), QStringList{QStringLiteral("clip.mp4")});

  TestApp next;
  StartAfterTheCrash(next, appDir);
  EXPECT_FALSE(QFileInfo::exists(output));
  ASSERT_EQ(next.Form().VideoCount(), 1);
  EXPECT_EQ(next.Form().VideoAt(0).FileName, source);
  EXPECT_EQ(next.Form().VideoAt(0).Settings.OutputFolder, outputs);
}

// A line beside the queue file that names a video of the user's, of an
// output's form but never created by this program (written by hand, or
// naming another file), has nothing removed: only the very file a run
// created goes.
TEST(Recovery, AFileTheProgramDidNotCreateStaysWhateverTheListNames) {
  QTemporaryDir videos;
  const QString source = videos.path() + QStringLiteral("/clip.mkv");
  const QString users = videos.path() + QStringLiteral("/clip_sample.mkv");
  ASSERT_TRUE(QFile::copy(Media().Path("first.mkv"), source));
  struct stat other {};
  ASSERT_EQ(::stat(QFile::encodeName(source).constData(), &other), 0);
  const struct {
    const char* name;
    QJsonObject identity;  // the device and inode the line gives
  } cases[] = {
      {"no record of the file created", {}},
      {"the record of another file",
       {{"device", QString::number(other.st_dev)}, {"inode", QString::number(other.st_ino)}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(Put(users, "the user's own sample"));
    TestApp app;
    QString error;
    ASSERT_TRUE(WriteQueueFile(app.Dir() + QueueFileName(), {VideoItem{source}}, &error));
    QJsonObject line{{"file", source}, {"writing", users}};
    for (auto at = c.identity.begin(); at != c.identity.end(); ++at) line.insert(at.key(), at.value());
    ASSERT_TRUE(Put(WritingFilePath(app.Dir() + QueueFileName()),
                    QJsonDocument(line).toJson(QJsonDocument::Compact) + '\n'));
    app.Ui.NextAnswer = false;
    ASSERT_TRUE(app.Start());
    app.Form().OfferLeftQueue();
    EXPECT_TRUE(QFile::exists(users));
    EXPECT_TRUE(app.Form().ActivityLogLines().Lines().join('\n').contains(users));
  }
}

}  // namespace

// The window killed while two files convert at once: the next start removes
// both outputs being written and puts back every file not finished.
TEST(Recovery, EveryOutputOfAWindowKilledDuringTwoConversionsGoes) {
  QTemporaryDir root;
  const QString appDir = root.path() + QStringLiteral("/app/");
  const QString videos = root.path() + QStringLiteral("/videos/");
  ASSERT_TRUE(QDir().mkpath(appDir) && QDir().mkpath(videos));
  ASSERT_TRUE(Put(appDir + QStringLiteral("qv.ini"), "[Quillvane]\r\nConversionsAtOnce=2\r\n"));
  QStringList sources;
  for (const char* name : {"one.mp4", "two.mp4", "three.mp4"}) {
    sources << videos + QLatin1String(name);
    ASSERT_TRUE(QFile::copy(Media().Path("first.mkv"), sources.last()));
  }
  const QString outputs[] = {videos + QStringLiteral("one.mkv"), videos + QStringLiteral("two.mkv")};
  ASSERT_TRUE(KillWindowWhileWriting(appDir, root.path(), sources, [&](const QList<qint64>& encoders) {
    return encoders.size() == 2 && QFile::exists(outputs[0]) && QFile::exists(outputs[1]);
  }));
  EXPECT_FALSE(QFile::exists(videos + QStringLiteral("three.mkv")));

  TestApp next;
  StartAfterTheCrash(next, appDir);
  for (const QString& output : outputs) EXPECT_FALSE(QFile::exists(output)) << output.toStdString();
  QStringList back;
  for (int i = 0; i < next.Form().VideoCount(); ++i) back << next.Form().VideoAt(i).FileName;
  EXPECT_EQ(back, sources);
}
