#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include "log/ActivityLog.h"
#include "encode/BatchRunner.h"
#include "encode/OutputArgs.h"
#include "i18n/InterfaceLanguage.h"
#include "probe/MediaInfoDll.h"
#include "settings/IniFile.h"
#include "settings/SettingsFile.h"
#include "settings/StoredSettings.h"
#include "tests/common/FakeEncoder.h"
#include "tests/common/QtPrinters.h"
#include "tests/common/TestMedia.h"

// The batch runner's course through a job, told by the signals it sends in
// order: driven on QCoreApplication with a stand-in encoder, as headless
// drives it, and interrupted as a person's Skip, Stop or closing would.

namespace {

constexpr int kTimeoutMs = 120000;

// The media library, loaded once, as headless loads it.
class MediaLibrary : public ::testing::Environment {
 public:
  void SetUp() override { ASSERT_TRUE(LoadMediaInfo(QStringLiteral("libmediainfo.so.0"))); }
};
const auto* const kMediaLibrary = ::testing::AddGlobalTestEnvironment(new MediaLibrary);

// A case's source by its name, from the shared media catalogue: a.mkv,
// b.mkv, c.mkv and marker.mkv are 2 s clips.
MediaRecipe Source(const QString& name) {
  if (name == QStringLiteral("broken.mp4")) return TextRecipe("a shopping list, not a video\n", "mp4");
  // A sample is the middle minute of a source longer than three minutes.
  if (name == QStringLiteral("long.mkv")) return PlainPictureRecipe("red", 200, 160, 90, 2);
  return ClipRecipe(2, 160, 90);
}

QString Name(const QString& path) { return QFileInfo(path).fileName(); }

QString OutcomeText(FileOutcome outcome) {
  switch (outcome) {
    case FileOutcome::Converted:
      return QStringLiteral("Converted");
    case FileOutcome::Failed:
      return QStringLiteral("Failed");
    case FileOutcome::Skipped:
      return QStringLiteral("Skipped");
  }
  return QString();
}

// Every signal but Progress (sent as often as the encoder prints), as
// "Name details".
void Record(BatchRunner& runner, QStringList* sent) {
  const auto add = [sent](const QString& text) { sent->append(text); };
  QObject::connect(&runner, &BatchRunner::AnalysisReady, [add] { add("AnalysisReady"); });
  QObject::connect(&runner, &BatchRunner::FileStarting,
                   [add](int, const VideoItem& item) { add("FileStarting " + Name(item.FileName)); });
  QObject::connect(&runner, &BatchRunner::SourceRead,
                   [add](const JobPlan& plan) { add("SourceRead " + Name(plan.File)); });
  QObject::connect(&runner, &BatchRunner::Planned, [add](const JobPlan& plan) {
    add("Planned " + Name(plan.File) + (plan.Kind == RunKind::Sample ? " sample" : " full"));
  });
  QObject::connect(&runner, &BatchRunner::LaunchRefused, [add] { add("LaunchRefused"); });
  QObject::connect(&runner, &BatchRunner::EncoderStarted, [add](const BatchPosition& at) {
    add(QStringLiteral("EncoderStarted %1/%2 %3").arg(at.Number).arg(at.Count).arg(at.FileName).trimmed());
  });
  QObject::connect(&runner, &BatchRunner::RunFailed, [add] { add("RunFailed"); });
  QObject::connect(&runner, &BatchRunner::EncoderEnded, [add] { add("EncoderEnded"); });
  QObject::connect(&runner, &BatchRunner::FileEnded, [add](const QString& file, FileOutcome outcome, const QString& reason) {
    add("FileEnded " + Name(file) + " " + OutcomeText(outcome) + (reason.isEmpty() ? "" : " (" + reason + ")"));
  });
  QObject::connect(&runner, &BatchRunner::RunEnded,
                   [add](const QString& file, const QString&, bool) { add("RunEnded " + Name(file)); });
  QObject::connect(&runner, &BatchRunner::BatchEnded, [add] { add("BatchEnded"); });
  QObject::connect(&runner, &BatchRunner::BatchStopped, [add] { add("BatchStopped"); });
  QObject::connect(&runner, &BatchRunner::Message, [add](const QString& text) { add("Message " + text); });
  QObject::connect(&runner, &BatchRunner::Error, [add](const QString& text) { add("Error " + text); });
}

// A batch file read, planned and launched, numbered in a batch of total.
QStringList Begun(const QString& file, int number, int total) {
  return {"FileStarting " + file, "SourceRead " + file, "Planned " + file + " full",
          QStringLiteral("EncoderStarted %1/%2 %3").arg(number).arg(total).arg(file)};
}

// A batch file's run ended as outcome; a run the user ended has no RunEnded.
QStringList Ended(const QString& file, FileOutcome outcome) {
  switch (outcome) {
    case FileOutcome::Converted:
      return {"EncoderEnded", "FileEnded " + file + " Converted", "RunEnded " + file};
    case FileOutcome::Failed:
      return {"EncoderEnded", "RunFailed", "FileEnded " + file + " Failed (the encoder ended with exit code 1)",
              "RunEnded " + file};
    case FileOutcome::Skipped:
      return {"EncoderEnded", "FileEnded " + file + " Skipped"};
  }
  return {};
}

// Each encoder run as its source, with the time options it was given.
QStringList Runs(const QString& libDir) {
  QStringList runs;
  for (const QStringList& run : FakeEncoderRuns(libDir)) {
    QString text = Name(RunOption(run, "-i"));
    for (const QString option : {"--start-at", "--stop-at"})
      if (run.contains(option)) text += " " + option + " " + RunOption(run, option);
    runs << text;
  }
  return runs;
}

// The marker: a source too short to sample, first as a batch that samples
// it first, then as a lone sample; what the runner sends for the two.
const QString kMarker = QStringLiteral("marker.mkv");
QStringList MarkerSignals() {
  return {"FileStarting marker.mkv",
          "SourceRead marker.mkv",
          "Planned marker.mkv sample",
          "LaunchRefused",
          "FileEnded marker.mkv Failed (too short to make a sample)",
          "BatchEnded",
          "SourceRead marker.mkv",
          "Planned marker.mkv sample",
          "Message The minimum time of movie to make a sample is 182 seconds! Please choose another one.",
          "LaunchRefused"};
}

// What the test asks of the runner while a given encoder run is under way,
// once the run has shown its progress (so the stand-in encoder has noted its
// arguments), from the event loop as a person would.
enum class Act { None, Skip, Stop, Abort, HandOver };

// How the job is asked for: a batch, a batch whose files are each sampled
// before their conversion, or a lone sample of the one file.
enum class Start { Batch, BatchSampleToo, Sample };

TEST(RunnerPhases, EachJobSendsItsSignalsInOrderAndEndsIdle) {
  using O = FileOutcome;
  struct Case {
    const char* name;
    Start start;
    QStringList files;   // given to StartBatch, or the one to StartSample
    int exitCode;        // of every encoder run
    Act act;             // asked during run number actAt
    int actAt;
    QStringList handed;  // given to AddToBatch by HandOver
    QStringList again;   // a batch asked for once the runner is no longer busy
    QStringList sent;
    QStringList runs;
  };
  const Case cases[] = {
      {"a batch of two files",
       Start::Batch, {"a.mkv", "b.mkv"}, 0, Act::None, 0, {}, {},
       Begun("a.mkv", 1, 2) + Ended("a.mkv", O::Converted) + Begun("b.mkv", 2, 2) + Ended("b.mkv", O::Converted) +
           QStringList{"BatchEnded"},
       {"a.mkv", "b.mkv"}},
      {"Skip during the first file: the batch goes on",
       Start::Batch, {"a.mkv", "b.mkv"}, 0, Act::Skip, 1, {}, {},
       Begun("a.mkv", 1, 2) + Ended("a.mkv", O::Skipped) + Begun("b.mkv", 2, 2) + Ended("b.mkv", O::Converted) +
           QStringList{"BatchEnded"},
       {"a.mkv", "b.mkv"}},
      {"Skip during the last file: the batch ends, and a new one starts",
       Start::Batch, {"a.mkv", "b.mkv"}, 0, Act::Skip, 2, {}, {"c.mkv"},
       Begun("a.mkv", 1, 2) + Ended("a.mkv", O::Converted) + Begun("b.mkv", 2, 2) + Ended("b.mkv", O::Skipped) +
           QStringList{"BatchEnded"} + Begun("c.mkv", 1, 1) + Ended("c.mkv", O::Converted) + QStringList{"BatchEnded"},
       {"a.mkv", "b.mkv", "c.mkv"}},
      {"Stop during the first file: no later file starts",
       Start::Batch, {"a.mkv", "b.mkv"}, 0, Act::Stop, 1, {}, {},
       Begun("a.mkv", 1, 2) + Ended("a.mkv", O::Skipped) + QStringList{"BatchStopped"},
       {"a.mkv"}},
      {"Abort during the first file: nothing more starts, not even a new batch",
       Start::Batch, {"a.mkv", "b.mkv"}, 0, Act::Abort, 1, {}, {"c.mkv"},
       Begun("a.mkv", 1, 2) + QStringList{"EncoderEnded"},
       {"a.mkv"}},
      {"a failing encoder: each file fails and the batch goes on",
       Start::Batch, {"a.mkv", "b.mkv"}, 1, Act::None, 0, {}, {},
       Begun("a.mkv", 1, 2) + Ended("a.mkv", O::Failed) + Begun("b.mkv", 2, 2) + Ended("b.mkv", O::Failed) +
           QStringList{"BatchEnded"},
       {"a.mkv", "b.mkv"}},
      {"a file the media library cannot read: it fails with why, unsaid, and the batch goes on",
       Start::Batch, {"a.mkv", "broken.mp4", "b.mkv"}, 0, Act::None, 0, {}, {},
       Begun("a.mkv", 1, 3) + Ended("a.mkv", O::Converted) +
           QStringList{"FileStarting broken.mp4", "SourceRead broken.mp4",
                       "FileEnded broken.mp4 Failed (not a video the media library can read)"} +
           Begun("b.mkv", 3, 3) + Ended("b.mkv", O::Converted) + QStringList{"BatchEnded"},
       {"a.mkv", "b.mkv"}},
      {"a source too short to sample first: it fails with why, unsaid",
       Start::BatchSampleToo, {"a.mkv"}, 0, Act::None, 0, {}, {},
       {"FileStarting a.mkv", "SourceRead a.mkv", "Planned a.mkv sample", "LaunchRefused",
        "FileEnded a.mkv Failed (too short to make a sample)", "BatchEnded"},
       {}},
      {"a sample, then the full conversion of the same file",
       Start::BatchSampleToo, {"long.mkv"}, 0, Act::None, 0, {}, {},
       {"FileStarting long.mkv", "SourceRead long.mkv", "Planned long.mkv sample", "EncoderStarted 1/1 long.mkv",
        "EncoderEnded", "SourceRead long.mkv", "Planned long.mkv full", "EncoderStarted 1/1 long.mkv", "EncoderEnded",
        "FileEnded long.mkv Converted", "RunEnded long.mkv", "BatchEnded"},
       {"long.mkv --start-at duration:70 --stop-at duration:60", "long.mkv"}},
      {"a lone sample: no batch file and no batch end",
       Start::Sample, {"long.mkv"}, 0, Act::None, 0, {}, {},
       {"SourceRead long.mkv", "Planned long.mkv sample", "EncoderStarted 0/0", "EncoderEnded", "RunEnded long.mkv"},
       {"long.mkv --start-at duration:70 --stop-at duration:60"}},
      {"a file handed over during the first: converted after it, once",
       Start::Batch, {"a.mkv"}, 0, Act::HandOver, 1, {"b.mkv"}, {},
       Begun("a.mkv", 1, 1) + Ended("a.mkv", O::Converted) + Begun("b.mkv", 2, 2) + Ended("b.mkv", O::Converted) +
           QStringList{"BatchEnded"},
       {"a.mkv", "b.mkv"}},
  };

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QTemporaryDir work, program;
    ASSERT_TRUE(work.isValid() && program.isValid());
    const QString libDir = program.path() + "/lib/";
    // Each run waits, once it has shown its progress, until the gate is
    // open: the run the case acts during is held there until the act, and
    // the others pass at once.
    FakeEncoderOptions encoder;
    encoder.exitCode = c.exitCode;
    encoder.output = c.exitCode == 0 ? FakeEncoderOptions::Output::Copy : FakeEncoderOptions::Output::Text;
    encoder.waitFor = QStringLiteral("gate");
    encoder.sleepMs = 0;
    WriteFakeEncoder(libDir, encoder);
    const auto openGate = [gate = libDir + "gate"](bool open) {
      QFile file(gate);
      return open ? file.open(QIODevice::WriteOnly) : !file.exists() || file.remove();
    };
    ASSERT_TRUE(openGate(c.act == Act::None || c.actAt > 1));

    // The window's list: every file of the case, and the marker, each in a
    // folder of the case.
    QStringList listed;
    for (const QString& name : c.files + c.handed + c.again + QStringList{kMarker}) {
      listed << work.path() + "/" + name;
      ASSERT_TRUE(CopyOfMedia(Source(name), listed.last()));
    }
    FileSettings settings =
        LoadSettings(Ini::JoinLines(SettingsFile::DefaultLines()), TrackLanguageNames(), QStringLiteral("English"));
    settings.AlwaysMakeASample = c.start == Start::BatchSampleToo;
    const auto paths = [&](const QStringList& names) {
      QStringList list;
      for (const QString& name : names) list << work.path() + "/" + name;
      return list;
    };
    const auto items = [&](const QStringList& names) {
      QList<VideoItem> list;
      for (const QString& name : names) list << VideoItem{work.path() + "/" + name, settings, QString()};
      return list;
    };
    // The marker samples first, in a batch as alone.
    FileSettings sampleFirst = settings;
    sampleFirst.AlwaysMakeASample = true;
    PlanContext context;
    context.ProgramName = QStringLiteral("HandBrakeCLI");
    context.PresetFile = libDir + "quillvane-presets.json";
    context.Exists = NameTaken;

    ActivityLog log;
    BatchRunner runner(log, work.path() + "/log.txt", OutputMarks(work.path() + "/"),
                       [&] { return FindEncoder(program.path() + "/"); },
                       [&](const QString& file) -> std::optional<ListedFile> {
                         const int row = static_cast<int>(listed.indexOf(file));
                         if (row < 0) return std::nullopt;
                         return ListedFile{row, VideoItem{file, file.endsWith(kMarker) ? sampleFirst : settings,
                                                          QString()}};
                       });
    QStringList sent;
    Record(runner, &sent);
    int started = 0, ended = 0;
    bool acted = false;
    QObject::connect(&runner, &BatchRunner::EncoderStarted, [&] { ++started; });
    // The gate closes before the run the case acts during starts.
    QObject::connect(&runner, &BatchRunner::EncoderEnded, [&] {
      if (++ended == c.actAt - 1) {
        EXPECT_TRUE(openGate(false));
      }
    });
    QObject::connect(&runner, &BatchRunner::Progress, [&] {
      if (started != c.actAt || acted) return;
      acted = true;
      QMetaObject::invokeMethod(
          &runner,
          [&] {
            switch (c.act) {
              case Act::None:
                break;
              case Act::Skip:
                runner.SkipFile(runner.ConvertingFiles().value(0));
                break;
              case Act::Stop:
                runner.StopBatch();
                break;
              case Act::Abort:
                runner.Abort();
                break;
              case Act::HandOver:
                runner.AddToBatch(paths(c.handed));
                break;
            }
            EXPECT_TRUE(openGate(true));
          },
          Qt::QueuedConnection);
    });

    if (c.start == Start::Sample)
      runner.StartSample(items(c.files).first(), context, std::nullopt);
    else
      runner.StartBatch(paths(c.files), context);
    const auto idle = [&] { return !runner.IsBusy() && !runner.EncoderRunning(); };
    ASSERT_TRUE(QTest::qWaitFor(idle, kTimeoutMs));
    if (!c.again.isEmpty()) {
      runner.StartBatch(paths(c.again), context);
      ASSERT_TRUE(QTest::qWaitFor(idle, kTimeoutMs));
    }
    // Nothing comes late. The encoder has ended, and its end was handled as
    // it was seen. What the runner's readers still had to answer comes
    // before the answers of later requests to the same reader, each reader
    // answering in order: the marker's batch is read ahead, its lone sample
    // by the reader of each turn, and both are refused at their launch
    // (too short to sample), so no encoder starts. An aborted runner starts
    // neither.
    const VideoItem marker{work.path() + "/" + kMarker, sampleFirst, QString()};
    runner.StartBatch({marker.FileName}, context);
    ASSERT_TRUE(QTest::qWaitFor(idle, kTimeoutMs));
    runner.StartSample(marker, context, std::nullopt);
    ASSERT_TRUE(QTest::qWaitFor(idle, kTimeoutMs));

    EXPECT_EQ(acted, c.act != Act::None);
    EXPECT_EQ(sent, c.sent + (c.act == Act::Abort ? QStringList() : MarkerSignals()));
    EXPECT_FALSE(runner.IsBusy());
    EXPECT_FALSE(runner.EncoderRunning());
    EXPECT_EQ(Runs(libDir), c.runs);
  }
}

}  // namespace
