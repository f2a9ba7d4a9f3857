#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "tests/common/FakeEncoder.h"
#include "tests/common/TestMedia.h"

// Two headless runs of one program folder at once, as a script started
// twice: each run has its own output and the log keeps both runs' lines.

namespace {

TEST(SharedFolder, TwoRunsOfOneFileWriteTwoOutputsAndOneLogOfBoth) {
  QTemporaryDir app, media;
  ASSERT_TRUE(QFile::copy(QV_PROGRAM, app.path() + "/quillvane"));
  QFile::setPermissions(app.path() + "/quillvane", QFile::ReadOwner | QFile::ExeOwner);
  ASSERT_TRUE(QDir().mkpath(app.path() + "/lib"));
  ASSERT_TRUE(QFile::copy(QV_PRESET_FILE, app.path() + "/lib/quillvane-presets.json"));
  // Each encoder waits until both have started, so both runs chose their
  // output before either wrote one.
  FakeEncoderOptions encoder;
  encoder.output = FakeEncoderOptions::Output::Copy;
  encoder.waitFor = QStringLiteral("go");
  encoder.sleepMs = 0;
  WriteFakeEncoder(app.path() + "/lib/", encoder);
  const QString source = media.path() + "/one.mp4";
  ASSERT_TRUE(MakeClip(source, 2, 160, 90));

  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.remove("QT_QPA_PLATFORM");
  env.remove("DISPLAY");
  env.insert("HOME", app.path());
  env.remove("XDG_CONFIG_HOME");
  env.remove("XDG_STATE_HOME");
  // QProcess cannot be copied or moved, hence the pointers. If an assertion returns early, their
  // destructors kill whatever still runs.
  std::unique_ptr<QProcess> runs[2];
  for (auto& run : runs) {
    run = std::make_unique<QProcess>();
    run->setProcessEnvironment(env);
    run->start(app.path() + "/quillvane", {"--headless", source});
    ASSERT_TRUE(run->waitForStarted());
  }
  // The result is kept, not asserted at once, so that the gate opens and both programs can end
  // even when one encoder never started.
  const bool bothStarted =
      QTest::qWaitFor([&] { return FakeEncoderPids(app.path() + "/lib/").size() == 2; }, 120000);
  // Only the file's existence matters, so it is created empty.
  QFile go(app.path() + "/lib/go");
  ASSERT_TRUE(go.open(QIODevice::WriteOnly));
  go.close();
  for (auto& run : runs) {
    EXPECT_TRUE(run->waitForFinished(120000));
    EXPECT_EQ(run->exitCode(), 0) << run->readAllStandardError().toStdString();
  }
  ASSERT_TRUE(bothStarted);

  // Sorted by name, "one.mkv" comes first because a dot sorts before an underscore.
  const QStringList outputs = QDir(media.path()).entryList({"one*.mkv"}, QDir::Files, QDir::Name);
  ASSERT_EQ(outputs.size(), 2) << outputs.join(' ').toStdString();
  EXPECT_EQ(outputs.at(0), "one.mkv");
  // The suffix differs from run to run, so only the length is compared: "one_", six characters and
  // ".mkv" make 14.
  EXPECT_EQ(outputs.at(1).size(), QStringLiteral("one_abcdef.mkv").size());
  QStringList written;
  for (const QStringList& run : FakeEncoderRuns(app.path() + "/lib/")) written << RunOption(run, "-o");
  // Either process may have recorded its encoder first, so the order is made fixed before
  // comparing.
  written.sort();
  EXPECT_EQ(written, QStringList({media.path() + "/" + outputs.at(0), media.path() + "/" + outputs.at(1)}));

  QFile logFile(app.path() + "/log.txt");
  ASSERT_TRUE(logFile.open(QIODevice::ReadOnly));
  const QString log = QString::fromUtf8(logFile.readAll());
  // One start line for each run shows that neither process overwrote the other's log.
  EXPECT_EQ(log.count("Quillvane 0.9.9.5"), 2) << log.toStdString();
  EXPECT_EQ(log.count(": CONVERT FINISHED."), 2) << log.toStdString();
}

}  // namespace
