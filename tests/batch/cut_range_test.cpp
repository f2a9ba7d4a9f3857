#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QTemporaryDir>

#include "app/qvmainf.h"
#include "app/widgets/TimeEdit.h"
#include "app/CutForm.h"
#include "tests/common/FakeEncoder.h"
#include "tests/common/TestApp.h"
#include "tests/common/TestMedia.h"

// A range set in the cut window for one file of a batch reaches that file's
// encoder arguments; the other file converts whole.

namespace {

TEST(CutRange, ReachesOnlyTheFileItWasChosenFor) {
  QTemporaryDir media;
  const QString movie = media.path() + "/movie.mkv";
  const QString clip = media.path() + "/clip.mkv";
  // An hour of a tiny picture at one frame a second is quick to make.
  ASSERT_TRUE(RunFfmpeg({"-f", "lavfi", "-i", "color=c=blue:size=16x16:rate=1:duration=3600", "-c:v", "libx264",
                         "-preset", "ultrafast"},
                        movie));
  ASSERT_TRUE(MakeClip(clip, 2, 160, 90));

  TestApp app;
  app.InstallFakeEncoder(0, 50);
  ASSERT_TRUE(app.Start());
  ASSERT_TRUE(app.Form().AddVideoFile(movie));
  ASSERT_TRUE(app.Form().AddVideoFile(clip));

  // Double-click the movie and choose 00:10:00 to 00:20:00.
  app.Ui.OnModal = [](QWidget* dialog) {
    auto* cut = static_cast<TCutWindow*>(dialog);
    EXPECT_EQ(cut->StopEdit->Text(), "01:00:00");
    cut->StartEdit->SetText("00:10:00");
    cut->StopEdit->SetText("00:20:00");
    cut->OkBtnClick();
  };
  app.Form().lbVideoFiles->setCurrentRow(0);
  app.Form().lbVideoFilesDblClick();
  ASSERT_EQ(app.Ui.ModalsShown, 1);

  app.Form().ConvertAll();
  const QList<QStringList> runs = FakeEncoderRuns(app.Dir() + "lib/");
  ASSERT_EQ(runs.size(), 2);
  EXPECT_EQ(RunOption(runs.at(0), "-i"), movie);
  EXPECT_EQ(RunOption(runs.at(0), "--start-at"), "duration:600");
  EXPECT_EQ(RunOption(runs.at(0), "--stop-at"), "duration:600");
  EXPECT_EQ(RunOption(runs.at(1), "-i"), clip);
  EXPECT_FALSE(runs.at(1).contains("--start-at"));
  EXPECT_FALSE(runs.at(1).contains("--stop-at"));
  const QStringList commandLines = app.Form().ActivityLogLines().Lines().filter(QRegularExpression("^HandBrakeCLI "));
  ASSERT_EQ(commandLines.size(), 2);
  EXPECT_TRUE(commandLines.at(0).contains(" --start-at duration:600 --stop-at duration:600 -o "));
  EXPECT_FALSE(commandLines.at(1).contains("duration:"));
}

}  // namespace
