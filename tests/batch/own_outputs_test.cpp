// A folder converted once and added again: the window lists its sources, not
// the outputs it wrote beside them, however the folder comes in; a file
// named itself is listed whatever it is.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>
#include <functional>

#include "app/MainWindow.h"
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
    // The first window converts the folder and is gone before the cases start, so they meet its
    // outputs as files already on disk.
    TestApp app;
    app.InstallFakeEncoder(encoder);
    app.Ui.NextFolder = folder;
    ASSERT_TRUE(app.Start());
    app.Form().AddFolderClick();
    ASSERT_EQ(Listed(app.Form()), clips);
    app.Form().ConvertAll();
    ASSERT_TRUE(app.WaitForBatch());
    // Two sources and two outputs. Without this check the cases could pass with no output there to
    // leave out.
    ASSERT_EQ(QDir(folder).entryList(QDir::Files).size(), 4);
  }
  const QString output = folder + "/IMG_2001.mkv";

  // commandLine is given to Start and add runs after it, so a case uses one or the other. The
  // first three bring in the folder, the last three name one output.
  const struct {
    const char* how;
    QStringList commandLine;
    std::function<void(TestApp&)> add;
    QStringList listed;
    bool leftOut;
  } cases[] = {
      {"Add a folder...", {}, [&](TestApp& app) {
         app.Ui.NextFolder = folder;
         app.Form().AddFolderClick();
       }, clips, true},
      {"the folder dropped", {}, [&](TestApp& app) { DropOnList(app.Form(), folder); }, clips, true},
      {"the folder on the command line", {folder}, [](TestApp&) {}, clips, true},
      {"the output chosen in the open dialog", {}, [&](TestApp& app) {
         app.Ui.NextChoice = {output};
         app.Form().AddFilesClick();
       }, {output}, false},
      {"the output dropped", {}, [&](TestApp& app) { DropOnList(app.Form(), output); }, {output}, false},
      {"the output on the command line", {output}, [](TestApp&) {}, {output}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    TestApp app;
    ASSERT_TRUE(app.Start(c.commandLine));
    c.add(app);
    EXPECT_EQ(Listed(app.Form()), c.listed);
    // Compared both ways: the line has to be there for a folder, counting one output per clip, and
    // absent when the output is named itself. contains matches a whole log line, leading space
    // included.
    EXPECT_EQ(app.Form().ActivityLogLines().Lines().contains(" Left out 2 files this program wrote."), c.leftOut);
  }
}

}  // namespace
