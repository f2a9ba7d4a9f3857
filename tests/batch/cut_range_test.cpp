#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <vector>

#include "app/CutDialog.h"
#include "app/MainWindow.h"
#include "app/widgets/TimeEdit.h"
#include "tests/common/FakeEncoder.h"
#include "tests/common/ListControls.h"
#include "tests/common/TestApp.h"
#include "tests/common/TestMedia.h"
#include "tests/common/Controls.h"

// Each file keeps the cut range chosen for it: the cut window opens on that
// range, OK writes only that file's range, and the range reaches the file's
// full conversion, also after its sample.

namespace {

// An hour of a tiny picture at one frame a second is quick to make.
// This program's media, each file copied in from the shared catalogue at its
// first use; outputs are written beside them.
MediaFolder& Media() {
  static MediaFolder folder{
      {"movie.mkv", PlainPictureRecipe("blue", 3600, 16, 16, 1)},
      {"clip.mkv", ClipRecipe(2, 160, 90)},
      {"long.mkv", PlainPictureRecipe("red", 200, 160, 90, 2)},
  };
  return folder;
}

// One visit of a line's cut window: what it shows, what is typed, OK.
struct Visit {
  int line;
  QString shownStart, shownStop;
  QString start, stop;  // typed before OK
};

struct Expected {
  QString input;  // file name
  QString startAt, stopAt;  // the encoder's values; empty when absent
  bool sample = false;
};

struct Case {
  const char* name;
  QStringList files;
  bool sampleToo;
  std::vector<Visit> visits;
  std::vector<Expected> runs;
};

TEST(CutRange, EachFileKeepsItsOwnRange) {
  const std::vector<Case> cases{
      {"same range set twice",
       {"movie.mkv"},
       false,
       {{0, "00:00:00", "01:00:00", "00:10:00", "00:20:00"}, {0, "00:10:00", "00:20:00", "00:10:00", "00:20:00"}},
       {{"movie.mkv", "duration:600", "duration:600"}}},
      {"a range does not leak into another file",
       {"movie.mkv", "clip.mkv"},
       false,
       {{0, "00:00:00", "01:00:00", "00:10:00", "00:20:00"}, {1, "00:00:00", "00:00:02", "00:00:00", "00:00:02"}},
       {{"movie.mkv", "duration:600", "duration:600"}, {"clip.mkv", "", ""}}},
      {"reopening shows the stored range and OK keeps it",
       {"clip.mkv", "movie.mkv"},
       false,
       {{1, "00:00:00", "01:00:00", "00:05:00", "00:06:00"}, {1, "00:05:00", "00:06:00", "00:05:00", "00:06:00"}},
       {{"clip.mkv", "", ""}, {"movie.mkv", "duration:300", "duration:60"}}},
      {"the full conversion after a sample keeps the range",
       {"long.mkv"},
       true,
       {{0, "00:00:00", "00:03:20", "00:00:30", "00:02:00"}},
       {{"long.mkv", "duration:70", "duration:60", true}, {"long.mkv", "duration:30", "duration:90"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestApp app;
    app.InstallFakeEncoder(0, 20);
    ASSERT_TRUE(app.Start());
    Control<QCheckBox>(app.Form(), "AlwaysMakeASampleBox")->setChecked(c.sampleToo);
    for (const QString& file : c.files) ASSERT_TRUE(app.Form().AddVideoFile(Media().Path(file)));
    for (const Visit& visit : c.visits) {
      app.Ui.OnModal = [&visit](QWidget* dialog) {
        auto* cut = static_cast<CutDialog*>(dialog);
        EXPECT_EQ(cut->StartEdit->Text(), visit.shownStart);
        EXPECT_EQ(cut->StopEdit->Text(), visit.shownStop);
        cut->StartEdit->SetText(visit.start);
        cut->StopEdit->SetText(visit.stop);
        cut->OkBtnClick();
      };
      ListOf(app.Form()).SelectLine(visit.line);
      ListOf(app.Form()).lbVideoFilesDblClick();
      ASSERT_TRUE(app.WaitForAnalysis());
    }
    app.Form().ConvertAll();
    ASSERT_TRUE(app.WaitForBatch());
    const QList<QStringList> runs = FakeEncoderRuns(app.Dir() + "lib/");
    ASSERT_EQ(runs.size(), static_cast<int>(c.runs.size()));
    for (size_t i = 0; i < c.runs.size(); ++i) {
      const QStringList& run = runs.at(static_cast<int>(i));
      const Expected& want = c.runs.at(i);
      EXPECT_EQ(RunOption(run, "-i"), Media().Path(want.input)) << i;
      EXPECT_EQ(RunOption(run, "--start-at"), want.startAt) << i;
      EXPECT_EQ(RunOption(run, "--stop-at"), want.stopAt) << i;
      EXPECT_EQ(RunOption(run, "-o").contains("_sample."), want.sample) << i;
    }
  }
}

}  // namespace
