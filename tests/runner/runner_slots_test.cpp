// The batch runner converting several files at once, on QCoreApplication
// with a stand-in encoder that waits at a gate once it has started: the case
// acts when every place is taken, as a person would from the status window.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <csignal>

#include "encode/BatchRunner.h"
#include "encode/OutputArgs.h"
#include "i18n/InterfaceLanguage.h"
#include "platform/OutputMarks.h"
#include "settings/IniFile.h"
#include "settings/SettingsFile.h"
#include "settings/StoredSettings.h"
#include "tests/common/FakeEncoder.h"
#include "tests/common/QtPrinters.h"
#include "tests/common/TestMedia.h"

namespace {

// Upper limit in ms for one wait on a condition. qWaitFor returns as soon as its condition holds,
// so a passing case doesn't spend this time.
constexpr int kTimeoutMs = 120000;

QString Name(const QString& path) { return QFileInfo(path).fileName(); }

QString States(const QList<qint64>& groups) {
  QStringList states;
  for (qint64 group : groups) states << ProcessGroupStates(group);
  return states.join(QLatin1Char(' '));
}

// True for an empty list too, so it says something only once the groups have been collected. A
// stopped process still has a state and counts as left.
bool NoneLeft(const QList<qint64>& groups) {
  return std::all_of(groups.begin(), groups.end(), [](qint64 group) { return ProcessGroupStates(group).isEmpty(); });
}

// What the case does once every place converts.
enum class Act { Open, SkipFirst, Stop, HandOver, PauseResume, StopPaused };

// Each case fills all places, holds the encoders at the gate, acts, then opens the gate and waits
// until the runner is idle. Since no encoder can pass the closed gate, the act always meets
// exactly `places` running conversions, which makes the outcomes predictable.
TEST(RunnerSlots, SeveralFilesConvertAtOnceEachOnceAndEachEndsOnItsOwn) {
  struct Case {
    const char* name;
    // Both the setting given to the runner and the peak the case must reach, so a case needs at
    // least this many files.
    int places;
    QStringList files;
    QString failFor;  // the stand-in fails a source whose name holds this
    Act act;
    QStringList handed;
    // Sorted as strings, because files converting side by side may end in either order: "same.mov"
    // stands before "same.mp4".
    QStringList outcomes;  // by file name, sorted
    QStringList runs;      // the sources the encoder ran for, sorted
    bool stopped;          // the batch ends as stopped
  };
  const Case cases[] = {
      {"a failing encoder beside a good one", 2, {"a.mkv", "b.mkv", "c.mkv"}, "b.mkv", Act::Open, {},
       {"a.mkv Converted", "b.mkv Failed", "c.mkv Converted"}, {"a.mkv", "b.mkv", "c.mkv"}, false},
      {"three at once", 3, {"a.mkv", "b.mkv", "c.mkv", "d.mkv"}, "c.mkv", Act::Open, {},
       {"a.mkv Converted", "b.mkv Converted", "c.mkv Failed", "d.mkv Converted"}, {"a.mkv", "b.mkv", "c.mkv", "d.mkv"},
       false},
      {"skip of one of two running: the other converts, the next takes its place", 2, {"a.mkv", "b.mkv", "c.mkv"}, "",
       Act::SkipFirst, {}, {"a.mkv Skipped", "b.mkv Converted", "c.mkv Converted"}, {"a.mkv", "b.mkv", "c.mkv"}, false},
      {"stop with two running: both end, no other file starts", 2, {"a.mkv", "b.mkv", "c.mkv"}, "", Act::Stop, {},
       {"a.mkv Skipped", "b.mkv Skipped"}, {"a.mkv", "b.mkv"}, true},
      {"a hand-over during a batch of two: converted once", 2, {"a.mkv", "b.mkv"}, "", Act::HandOver, {"c.mkv"},
       {"a.mkv Converted", "b.mkv Converted", "c.mkv Converted"}, {"a.mkv", "b.mkv", "c.mkv"}, false},
      {"pause and resume: the encoders stop where they are and go on", 2, {"a.mkv", "b.mkv", "c.mkv"}, "",
       Act::PauseResume, {}, {"a.mkv Converted", "b.mkv Converted", "c.mkv Converted"}, {"a.mkv", "b.mkv", "c.mkv"},
       false},
      {"stop while paused: no stopped encoder is left", 2, {"a.mkv", "b.mkv", "c.mkv"}, "", Act::StopPaused, {},
       {"a.mkv Skipped", "b.mkv Skipped"}, {"a.mkv", "b.mkv"}, true},
      {"two sources whose outputs would take one name", 2, {"same.mp4", "same.mov"}, "", Act::Open, {},
       {"same.mov Converted", "same.mp4 Converted"}, {"same.mov", "same.mp4"}, false},
  };

  const FileSettings settings =
      LoadSettings(Ini::JoinLines(SettingsFile::DefaultLines()), TrackLanguageNames(), QStringLiteral("English"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QTemporaryDir work, program;
    ASSERT_TRUE(work.isValid() && program.isValid());
    const QString libDir = program.path() + "/lib/";
    FakeEncoderOptions encoder;
    encoder.output = FakeEncoderOptions::Output::Copy;
    encoder.waitFor = QStringLiteral("gate");
    encoder.sleepMs = 0;
    encoder.failFor = c.failFor;
    WriteFakeEncoder(libDir, encoder);
    // Opening for writing creates the file, and the temporary QFile closes it again at once. A
    // second call does no harm, which the pause cases rely on.
    const auto openGate = [gate = libDir + "gate"] { return QFile(gate).open(QIODevice::WriteOnly); };

    // Handed files are listed from the start as well, since the runner's lookup below answers
    // nullopt for a path that is not here. In the hand-over case c.mkv gets row 2.
    QStringList listed;
    for (const QString& name : c.files + c.handed) {
      listed << work.path() + "/" + name;
      ASSERT_TRUE(CopyOfMedia(ClipRecipe(2, 160, 90), listed.last()));
    }
    const auto paths = [&](const QStringList& names) {
      QStringList list;
      for (const QString& name : names) list << work.path() + "/" + name;
      return list;
    };
    PlanContext context;
    context.ProgramName = QStringLiteral("HandBrakeCLI");
    context.PresetFile = libDir + "quillvane-presets.json";
    context.Exists = NameTaken;

    ActivityLog log;
    BatchRunner runner(log, work.path() + "/log.txt", OutputMarks(program.path() + "/"),
                       [&] { return FindEncoder(program.path() + "/"); },
                       [&](const QString& file) -> std::optional<ListedFile> {
                         const int row = static_cast<int>(listed.indexOf(file));
                         if (row < 0) return std::nullopt;
                         return ListedFile{row, VideoItem{file, settings, QString()}};
                       });
    runner.SetConversionsAtOnce(c.places);
    QStringList outcomes, started;
    QList<QPair<QString, QString>> outputs;  // source and output, as planned
    int running = 0, most = 0, batchEnds = 0;
    bool stopped = false;
    QObject::connect(&runner, &BatchRunner::FileStarting,
                     [&](int, const VideoItem& item) { started << Name(item.FileName); });
    QObject::connect(&runner, &BatchRunner::Planned, [&](const JobPlan& plan) { outputs.append({Name(plan.File), plan.OutputPath}); });
    // The peak of encoders running together. With three places and four files it climbs to 3,
    // drops to 2 when one ends and returns to 3 for the fourth; a start made before a place was
    // free would leave 4.
    QObject::connect(&runner, &BatchRunner::EncoderStarted, [&] { most = std::max(most, ++running); });
    QObject::connect(&runner, &BatchRunner::EncoderEnded, [&] { --running; });
    QObject::connect(&runner, &BatchRunner::FileEnded, [&](const QString& file, FileOutcome outcome) {
      outcomes << Name(file) + (outcome == FileOutcome::Converted ? " Converted"
                                : outcome == FileOutcome::Failed  ? " Failed"
                                                                  : " Skipped");
    });
    // Both ways of ending are counted together, so a batch that reports an end twice, or as both
    // ended and stopped, fails the count of 1.
    QObject::connect(&runner, &BatchRunner::BatchEnded, [&] { ++batchEnds; });
    QObject::connect(&runner, &BatchRunner::BatchStopped, [&] {
      ++batchEnds;
      stopped = true;
    });

    runner.StartBatch(paths(c.files), context);
    // Every place converts, and each encoder waits at the gate.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return runner.ConvertingFiles().size() == c.places && FakeEncoderPids(libDir).size() == c.places; },
        kTimeoutMs));
    // Taken while the gate is shut, so it holds the encoders of the first files only. One that
    // starts later, such as c.mkv's with two places, is not in it.
    const QList<qint64> groups = FakeEncoderPids(libDir);
    switch (c.act) {
      case Act::Open:
      case Act::Stop:
        // Asked before the gate opens: an encoder let through first could finish, and its file
        // would be Converted instead of Skipped.
        if (c.act == Act::Stop) runner.StopBatch();
        break;
      case Act::SkipFirst:
        // The expected outcomes need this to be a.mkv, the file given first.
        runner.SkipFile(runner.ConvertingFiles().first());
        break;
      case Act::HandOver:
        // Both places are taken here, so c.mkv has to wait until a.mkv or b.mkv ends.
        runner.AddToBatch(paths(c.handed));
        break;
      case Act::PauseResume:
      case Act::StopPaused: {
        runner.Pause();
        EXPECT_TRUE(runner.IsPaused());
        // The stop is looked for in the process states themselves, not just in what the runner
        // says of itself.
        EXPECT_TRUE(QTest::qWaitFor([&] { return GroupsStopped(groups); }, kTimeoutMs)) << States(groups).toStdString();
        // Paused, nothing moves on: the gate is open and no file ends or starts.
        ASSERT_TRUE(openGate());
        // That nothing happens can't be waited for as a condition, so a fixed time passes with the
        // event loop running. Encoders that were not really stopped would find the gate open and
        // could end within it.
        QTest::qWait(300);
        EXPECT_TRUE(GroupsStopped(groups)) << States(groups).toStdString();
        EXPECT_TRUE(outcomes.isEmpty());
        // With three files and two places, a third start would mean that the pause did not hold
        // back the queue.
        EXPECT_EQ(started.size(), c.places);
        if (c.act == Act::PauseResume)
          runner.Resume();
        else
          runner.StopBatch();
        break;
      }
    }
    // The first opening for the cases that did not pause; it must stay after the act. In the pause
    // cases the gate is open already.
    ASSERT_TRUE(openGate());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !runner.IsBusy() && !runner.EncoderRunning(); }, kTimeoutMs));
    // The runner being idle does not prove the processes are gone. An encoder still stopped after
    // StopPaused would keep its group here until the time runs out.
    EXPECT_TRUE(QTest::qWaitFor([&] { return NoneLeft(groups); }, kTimeoutMs)) << States(groups).toStdString();

    outcomes.sort();
    EXPECT_EQ(outcomes, c.outcomes);
    EXPECT_EQ(most, c.places);
    EXPECT_EQ(batchEnds, 1);
    EXPECT_EQ(stopped, c.stopped);
    EXPECT_FALSE(runner.IsPaused());
    // One entry for each encoder run, duplicates kept, so a file converted twice shows up as a
    // longer list.
    QStringList runs;
    for (const QStringList& run : FakeEncoderRuns(libDir)) runs << Name(RunOption(run, "-i"));
    runs.sort();
    EXPECT_EQ(runs, c.runs);
    // Each output was a name of its own, and only a converted file's is left.
    QSet<QString> names;
    // Checked both ways: a converted file's output must exist, and that of a failed or skipped one
    // must be gone.
    for (const auto& [source, output] : outputs) {
      names.insert(output);
      EXPECT_EQ(QFileInfo::exists(output), outcomes.contains(source + " Converted")) << output.toStdString();
    }
    // The set drops duplicates: same.mp4 and same.mov planned to one name would give 1 name for 2
    // outputs.
    EXPECT_EQ(names.size(), outputs.size());

    // log.txt holds each file's lines together, in the order the files started.
    QFile saved(work.path() + "/log.txt");
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    QStringList blocks;  // the source each line names, a block at a time
    for (const QString& line : QString::fromUtf8(saved.readAll()).split(QStringLiteral("\r\n"))) {
      // Such a line opens a block, still without a name. A block in which no source is ever named
      // stays empty and fails the comparison with the started files.
      if (line.startsWith(QStringLiteral(" Data: "))) blocks << QString();
      for (const QString& name : c.files + c.handed) {
        if (!line.contains(work.path() + "/" + name) || blocks.isEmpty()) continue;
        // A block takes the first source named in it; a second one means that the lines of two
        // conversions were mixed.
        EXPECT_TRUE(blocks.last().isEmpty() || blocks.last() == name) << line.toStdString();
        blocks.last() = name;
      }
    }
    // Compared with the order of starting, not of ending: a.mkv's block comes first even if b.mkv
    // ends before it.
    EXPECT_EQ(blocks, started);
  }
}

}  // namespace
