// Outputs remembered as this program's: by an attribute on the file, or by
// the record in the state folder where the file system refuses attributes;
// and by the runner only for a run that passed its end-of-run check.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <sys/xattr.h>

#include "encode/BatchRunner.h"
#include "encode/OutputArgs.h"
#include "i18n/InterfaceLanguage.h"
#include "platform/OutputMarks.h"
#include "probe/MediaInfoDll.h"
#include "settings/IniFile.h"
#include "settings/SettingsFile.h"
#include "settings/StoredSettings.h"
#include "tests/common/FakeEncoder.h"
#include "tests/common/QtPrinters.h"
#include "tests/common/TestMedia.h"

namespace {

// A file system without extended attributes (FAT, many network shares).
FileAttributes Refused() {
  // Setting and querying both answer false and removing does nothing, which leaves OutputMarks
  // only its record to work with.
  return {[](const QString&, const char*, const QByteArray&) { return false; },
          [](const QString&, const char*) { return false; }, [](const QString&, const char*) {}};
}

// A failed ASSERT leaves only this helper, not the test that called it. An existing file is
// truncated in place and stays the same file, so a test that needs a new one must remove the old
// one first.
void Write(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(bytes);
}

// Asks the system directly instead of OutputMarks, so the test sees what is really on the file. A
// missing attribute and any other error both give an empty array.
QByteArray Attribute(const QString& path) {
  char value[4096];
  const ssize_t size = ::getxattr(QFile::encodeName(path).constData(), "user.quillvane.source", value, sizeof value);
  return size < 0 ? QByteArray() : QByteArray(value, static_cast<int>(size));
}

TEST(OutputMarks, AMarkedOutputIsKnownUntilAnotherFileTakesItsName) {
  const struct {
    const char* name;
    FileAttributes attributes;
    bool recorded;
  } cases[] = {
      {"attributes", SystemFileAttributes(), false},
      {"no attributes: the record", Refused(), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QTemporaryDir state, media;
    // The trailing slash is needed, because the record's name is appended to this string as it
    // stands.
    const QString stateDir = state.path() + "/";
    // Both files get the same bytes but only the first is marked, so equal contents must not be
    // enough to be known.
    const QString output = media.path() + "/IMG_2001.mkv", other = media.path() + "/IMG_2002.mkv";
    Write(output, "converted");
    Write(other, "converted");
    const OutputMarks marks(stateDir, c.attributes);
    // A temporary folder on a file system without user attributes (tmpfs of
    // an older kernel) takes the record even with the system's functions.
    const bool takesAttributes =
        ::setxattr(QFile::encodeName(other).constData(), "user.quillvane.probe", "1", 1, 0) == 0;
    // What decides is whether an attribute can really be set in this folder, not only which
    // functions the case passes in.
    const bool recorded = c.recorded || !takesAttributes;
    QString error;
    ASSERT_TRUE(marks.Mark(output, media.path() + "/IMG_2001.mov", &error)) << error.toStdString();
    // The mark goes to one place only: with an attribute there must be no record, and with a
    // record no attribute. The attribute's value is the full path of the source.
    EXPECT_EQ(QFile::exists(stateDir + OutputMarks::RecordName()), recorded);
    EXPECT_EQ(Attribute(output), recorded ? QByteArray() : (media.path() + "/IMG_2001.mov").toUtf8());
    EXPECT_TRUE(marks.Test()(output));
    EXPECT_FALSE(marks.Test()(other));

    // The user's own file under the output's name after it was deleted.
    QFile::remove(output);
    // Same name, but a newly created file: an attribute went with the deleted one, and a record
    // must not go by the name alone.
    Write(output, "the user's own video");
    EXPECT_FALSE(marks.Test()(output));
  }
}

TEST(OutputMarks, AMissingOutputNeedsNoMarkAndAnUnwritableRecordIsAnError) {
  QTemporaryDir media;
  const QString output = media.path() + "/clip.mkv";
  QString error;
  // The output has not been written yet. The state folder exists, so a record could have been
  // made, and its absence shows that none was tried for.
  EXPECT_TRUE(OutputMarks(media.path() + "/", Refused()).Mark(output, "clip.mov", &error));
  EXPECT_FALSE(QFile::exists(media.path() + "/" + OutputMarks::RecordName()));

  Write(output, "converted");
  // This folder is never created, so with attributes refused as well there is nowhere left to keep
  // the mark.
  const QString gone = media.path() + "/no such folder/";
  EXPECT_FALSE(OutputMarks(gone, Refused()).Mark(output, "clip.mov", &error));
  EXPECT_TRUE(error.contains(gone + OutputMarks::RecordName())) << error.toStdString();
}

TEST(OutputMarks, TheRunnerMarksOnlyAnOutputThatPassedItsCheck) {
  ASSERT_TRUE(LoadMediaInfo(QStringLiteral("libmediainfo.so.0")));
  // The two failures are kept apart: one encoder leaves a copy but exits with 1, the other exits
  // with 0 but leaves text. Either alone must prevent the mark.
  const struct {
    const char* name;
    FileAttributes attributes;
    int exitCode;
    FakeEncoderOptions::Output output;
    bool marked;
  } cases[] = {
      {"converted", SystemFileAttributes(), 0, FakeEncoderOptions::Output::Copy, true},
      {"converted where attributes are refused", Refused(), 0, FakeEncoderOptions::Output::Copy, true},
      {"the encoder failed", SystemFileAttributes(), 1, FakeEncoderOptions::Output::Copy, false},
      {"the output is incomplete", SystemFileAttributes(), 0, FakeEncoderOptions::Output::Text, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QTemporaryDir work, program;
    const QString source = work.path() + "/clip.mov", output = work.path() + "/clip.mkv";
    ASSERT_TRUE(MakeClip(source, 2, 160, 90));
    FakeEncoderOptions encoder;
    encoder.exitCode = c.exitCode;
    encoder.output = c.output;
    encoder.progress = false;
    encoder.sleepMs = 0;
    WriteFakeEncoder(program.path() + "/lib/", encoder);
    const QString stateDir = program.path() + "/";
    ActivityLog log;
    const FileSettings settings =
        LoadSettings(Ini::JoinLines(SettingsFile::DefaultLines()), TrackLanguageNames(), QStringLiteral("English"));
    // The lambdas hold references to locals of this loop, which are declared before the runner and
    // therefore outlive it. The second one knows only the source and answers nothing for another
    // path.
    BatchRunner runner(log, stateDir + "log.txt", OutputMarks(stateDir, c.attributes),
                       [&] { return FindEncoder(program.path() + "/"); },
                       [&](const QString& file) -> std::optional<ListedFile> {
                         if (file != source) return std::nullopt;
                         return ListedFile{0, VideoItem{source, settings, QString()}};
                       });
    PlanContext context;
    context.ProgramName = QStringLiteral("HandBrakeCLI");
    context.PresetFile = program.path() + "/lib/quillvane-presets.json";
    context.Exists = NameTaken;
    runner.StartBatch({source}, context);
    // StartBatch returns while the run is still going; qWaitFor keeps events being handled until
    // the runner is idle, for at most 60 seconds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !runner.IsBusy(); }, 60000));

    // A failed run's output goes, as a stopped one's.
    ASSERT_EQ(QFile::exists(output), c.marked);
    if (c.marked) {
      // A new OutputMarks over the same folder has to find the mark, so it must have been stored
      // and not just remembered by the runner's own object.
      EXPECT_TRUE(OutputMarks(stateDir, c.attributes).Test()(output));
    }
    // The source is the user's file and must not pass for an output, whether the run succeeded or
    // failed.
    EXPECT_FALSE(OutputMarks(stateDir, c.attributes).Test()(source));
  }
}

}  // namespace
