// "Save to" on the settings panel as the person meets it: the folder dialog
// through the window's user interface, a folder that cannot take outputs
// refused with a word, the choice stored only when made, and a batch
// writing where it says.

#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "app/panels/SettingsPanel.h"
#include "tests/common/Controls.h"
#include "tests/common/SettingsTestSupport.h"
#include "tests/common/TestApp.h"
#include "tests/common/TestMedia.h"

using namespace SettingsTest;

namespace {

TEST(SaveTo, TheChosenFolderTakesTheOutputsAndBesideTheSourceComesBack) {
  QTemporaryDir media, out;
  const QString clip = media.path() + "/clip.mp4";
  ASSERT_TRUE(MakeClip(clip, 2, 160, 90));
  // Someone's file under the output's name: kept, the output takes another.
  {
    QFile theirs(out.path() + "/clip.mkv");
    ASSERT_TRUE(theirs.open(QIODevice::WriteOnly));
    theirs.write("theirs");
  }
  FakeEncoderOptions encoder;
  encoder.output = FakeEncoderOptions::Output::Copy;
  encoder.progress = false;
  encoder.sleepMs = 0;
  TestApp app;
  app.InstallFakeEncoder(encoder);
  ASSERT_TRUE(app.Start());
  MainWindow& form = app.Form();
  // A start shows "Beside the source" and writes no SaveTo.
  DropDown* box = Control<DropDown>(form, "SaveToBox");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->currentText(), "Beside the source");
  EXPECT_EQ(IniValue(app, "SaveTo"), std::nullopt);

  // Folders that cannot take the outputs: a word, and nothing changes.
  const struct {
    const char* why;
    QString folder;
    QString message;
  } refused[] = {
      {"gone", out.path() + "/gone", "The folder " + out.path() + "/gone does not exist: the outputs cannot be saved there."},
  };
  for (const auto& r : refused) {
    SCOPED_TRACE(r.why);
    app.Ui.Messages.clear();
    app.Ui.NextFolder = r.folder;
    Control<QPushButton>(form, "SaveToChooseBtn")->click();
    EXPECT_EQ(app.Ui.Messages, QStringList{r.message});
    EXPECT_EQ(IniValue(app, "SaveTo"), std::nullopt);
    EXPECT_EQ(box->currentIndex(), 0);
  }

  app.Ui.NextFolder = out.path();
  Control<QPushButton>(form, "SaveToChooseBtn")->click();
  EXPECT_EQ(IniValue(app, "SaveTo"), out.path());
  EXPECT_EQ(box->currentText(), out.path());
  EXPECT_EQ(app.Ui.StartDirs.last(), app.Ui.StartDirs.first()) << "the first dialog starts where videos are";

  app.Ui.NextChoice = {clip};
  form.AddFilesClick();
  form.ConvertAll();
  ASSERT_TRUE(app.WaitForBatch());
  const QString output = RunOption(FakeEncoderRuns(app.EncoderDir()).last(), "-o");
  EXPECT_TRUE(output.startsWith(out.path() + "/clip_")) << output.toStdString();
  EXPECT_TRUE(QFile::exists(output));
  QFile theirs(out.path() + "/clip.mkv");
  ASSERT_TRUE(theirs.open(QIODevice::ReadOnly));
  EXPECT_EQ(theirs.readAll(), "theirs");
  EXPECT_EQ(QDir(media.path()).entryList(QDir::Files), QStringList{"clip.mp4"});

  // The dialog opens at the folder chosen; "Beside the source" is picked back.
  app.Ui.NextFolder.clear();
  Control<QPushButton>(form, "SaveToChooseBtn")->click();
  EXPECT_EQ(app.Ui.StartDirs.last(), out.path());
  Pick(box, 0);
  EXPECT_EQ(IniValue(app, "SaveTo"), "beside");
  EXPECT_EQ(box->count(), 2) << "the folder stays offered";
  Pick(box, 1);
  EXPECT_EQ(IniValue(app, "SaveTo"), out.path());

  // The next start shows the stored folder, and writes nothing for it.
  TestApp next;
  next.WriteIni(DefaultIniWith({"SaveTo=" + out.path()}));
  ASSERT_TRUE(next.Start());
  EXPECT_EQ(Control<DropDown>(next.Form(), "SaveToBox")->currentText(), out.path());
  EXPECT_EQ(next.Form().Settings.OutputFolder, out.path());
}

TEST(SaveTo, AFolderThatCannotBeWrittenIsRefusedWithAWord) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes in any folder";
  QTemporaryDir out;
  ASSERT_TRUE(QFile::setPermissions(out.path(), QFile::ReadOwner | QFile::ExeOwner));
  TestApp app;
  ASSERT_TRUE(app.Start());
  app.Ui.NextFolder = out.path();
  Control<QPushButton>(app.Form(), "SaveToChooseBtn")->click();
  EXPECT_EQ(app.Ui.Messages,
            QStringList{"The folder " + out.path() + " cannot be written to: the outputs cannot be saved there."});
  EXPECT_EQ(IniValue(app, "SaveTo"), std::nullopt);
  QFile::setPermissions(out.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

}  // namespace
