// A folder converted once and added again: the window lists its sources, not
// the outputs it wrote beside them, however the folder comes in; a file
// named itself is listed whatever it is.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>
#include <functional>

#include "app/MainWindow.h"
#include "platform/OutputMarks.h"
#include "tests/common/FakeEncoder.h"
#include "tests/common/ListControls.h"
#include "tests/common/TestApp.h"
#include "tests/common/TestMedia.h"

namespace {

void DropOnList(MainWindow& form, const QString& path) {
  // The list opens in timed steps. They are run through here by hand, so the list has stopped
  // moving before its centre is taken as the drop point.
  form.FileListBtnClick();
  while (form.ListOpenTimer.isActive()) form.ListOpenStep();
  // The events go to the window itself, so the point has to be in its coordinates, not the list's.
  const QPoint at = LinesOf(form).mapTo(&form, LinesOf(form).rect().center());
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile(path)});
  // The events hold only a pointer to the data, which outlives both because sendEvent returns once
  // they are handled. The enter comes before the drop, as in a real drag.
  QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&form, &enter);
  QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&form, &drop);
}

// Keeps the list's order, so comparing the result with clips checks the order too.
QStringList Listed(MainWindow& form) {
  QStringList files;
  for (int i = 0; i < form.VideoCount(); ++i) files << form.VideoAt(i).FileName;
  return files;
}

TEST(OwnOutputs, AFolderAddedAgainListsItsSourcesNotTheOutputsWrittenBesideThem) {
  QTemporaryDir media;
  const QString folder = media.path() + "/phone";
  ASSERT_TRUE(QDir().mkpath(folder));
  const QStringList clips{folder + "/IMG_2001.mov", folder + "/VID_20240701.mkv"};
  for (const QString& clip : clips) ASSERT_TRUE(MakeClip(clip, 2, 160, 90));
  FakeEncoderOptions encoder;
  encoder.output = FakeEncoderOptions::Output::Copy;
  encoder.progress = false;
  encoder.sleepMs = 0;
  {
    TestApp app;
    app.InstallFakeEncoder(encoder);
    app.Ui.NextFolder = folder;
    ASSERT_TRUE(app.Start());
    app.Form().AddFolderClick();
    ASSERT_EQ(Listed(app.Form()), clips);
    app.Form().ConvertAll();
    ASSERT_TRUE(app.WaitForBatch());
    ASSERT_EQ(QDir(folder).entryList(QDir::Files).size(), 4);
  }
  const QString output = folder + "/IMG_2001.mkv";

  // The folder's sources have outputs of ours: a person at the window is
  // asked once for them all, and a command line's folder leaves them out
  // with one notice; the outputs themselves are never listed.
  const QString question = "Already converted: 2 files (each has an output of Quillvane's). Add them anyway?";
  const struct {
    const char* how;
    QStringList commandLine;
    std::function<void(TestApp&)> add;
    bool answer;
    QStringList listed;
    QStringList questions;
    bool notice;
    bool leftOut;
  } cases[] = {
      {"Add a folder..., not again", {}, [&](TestApp& app) {
         app.Ui.NextFolder = folder;
         app.Form().AddFolderClick();
       }, false, {}, {question}, false, true},
      {"Add a folder..., anyway", {}, [&](TestApp& app) {
         app.Ui.NextFolder = folder;
         app.Form().AddFolderClick();
       }, true, clips, {question}, false, true},
      {"the folder dropped, anyway", {}, [&](TestApp& app) { DropOnList(app.Form(), folder); }, true, clips, {question},
       false, true},
      {"the folder dropped, not again", {}, [&](TestApp& app) { DropOnList(app.Form(), folder); }, false, {},
       {question}, false, true},
      {"the folder on the command line", {folder}, [](TestApp&) {}, false, {}, {}, true, true},
      {"the output chosen in the open dialog", {}, [&](TestApp& app) {
         app.Ui.NextChoice = {output};
         app.Form().AddFilesClick();
       }, false, {output}, {}, false, false},
      {"the output dropped", {}, [&](TestApp& app) { DropOnList(app.Form(), output); }, false, {output}, {}, false, false},
      {"the output on the command line", {output}, [](TestApp&) {}, false, {output}, {}, false, false},
      {"a source named itself", {clips.first()}, [](TestApp&) {}, false, {clips.first()}, {}, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    TestApp app;
    app.Ui.NextAnswer = c.answer;
    ASSERT_TRUE(app.Start(c.commandLine));
    c.add(app);
    EXPECT_EQ(Listed(app.Form()), c.listed);
    EXPECT_EQ(app.Ui.Questions, c.questions);
    EXPECT_EQ(app.Ui.Notices.contains("Already converted, so left out: 2 file(s). Drop the folder on the window or add "
                                      "the files by name to convert them again."),
              c.notice)
        << app.Ui.Notices.join('\n').toStdString();
    const QStringList log = app.Form().ActivityLogLines().Lines();
    EXPECT_EQ(log.contains(" Left out 2 files this program wrote."), c.leftOut);
    EXPECT_EQ(log.contains(" Left out 2 files converted before (an output of ours is there each)."),
              c.leftOut && !c.answer);
  }
}

// A folder of a thousand sources, half of them converted before: one
// question names the converted half, the other half is listed, and so is
// a source of which only a sample was made.
TEST(OwnOutputs, OneQuestionForManyConvertedSources) {
  QTemporaryDir media;
  QStringList fresh;
  for (int i = 0; i < 1000; ++i) {
    const QString source = media.path() + QStringLiteral("/clip%1.mp4").arg(i, 4, 10, QLatin1Char('0'));
    QFile file(source);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    if (i % 2 == 0) {
      fresh << source;
      continue;
    }
    // An output of ours under a name of its own, as a collision gives it.
    const QString output = media.path() + QStringLiteral("/clip%1_ab12cd.mkv").arg(i, 4, 10, QLatin1Char('0'));
    QFile(output).open(QIODevice::WriteOnly);
    QString error;
    ASSERT_TRUE(OutputMarks(media.path() + "/").Mark(output, source, &error)) << error.toStdString();
  }
  // A sample alone is no conversion.
  const QString sampled = media.path() + "/clip1000.mp4";
  QFile(sampled).open(QIODevice::WriteOnly);
  QFile(media.path() + "/clip1000_sample.mkv").open(QIODevice::WriteOnly);
  QString error;
  ASSERT_TRUE(OutputMarks(media.path() + "/").Mark(media.path() + "/clip1000_sample.mkv", sampled, &error));
  fresh << sampled;
  TestApp app;
  ASSERT_TRUE(app.Start());
  app.Ui.NextFolder = media.path();
  app.Form().AddFolderClick();
  EXPECT_EQ(app.Ui.Questions, QStringList{"Already converted: 500 files (each has an output of Quillvane's). Add them "
                                          "anyway?"});
  QStringList listed;
  for (int i = 0; i < app.Form().VideoCount(); ++i) listed << app.Form().VideoAt(i).FileName;
  EXPECT_EQ(listed, fresh);
}

}  // namespace
