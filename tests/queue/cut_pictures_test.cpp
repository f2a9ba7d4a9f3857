#include <QListView>
#include <QPixmap>
#include <QSlider>
#include <QTest>

#include "app/CutDialog.h"
#include "app/widgets/TimeEdit.h"
#include "tests/common/TestMedia.h"
#include "tests/queue/QueueFixture.h"

// Cutting by picture: the frame at each end of the range in the cut window,
// a slider over the file's length for each, and a small picture on each
// list line.

namespace {

constexpr int kPatienceMs = 30000;

// Six seconds, each a colour of its own: the frame at a time says which
// second it is. A key frame every four seconds, so that most times lie
// between two of them.
MediaRecipe ColourSeconds() {
  return FfmpegRecipe(QStringLiteral("colour-seconds.mkv"),
                      {"-f", "lavfi", "-i",
                       "color=c=red:s=320x180:r=25:d=1[a];color=c=lime:s=320x180:r=25:d=1[b];"
                       "color=c=blue:s=320x180:r=25:d=1[c];color=c=white:s=320x180:r=25:d=1[d];"
                       "color=c=black:s=320x180:r=25:d=1[e];color=c=yellow:s=320x180:r=25:d=1[f];"
                       "[a][b][c][d][e][f]concat=n=6:v=1:a=0",
                       "-c:v", "libx264", "-preset", "ultrafast", "-g", "100", "-pix_fmt", "yuv420p"});
}

QColor Centre(const QLabel* picture) {
  const QPixmap pixmap = picture->pixmap();
  if (pixmap.isNull()) return QColor();
  const QImage image = pixmap.toImage();
  return image.pixelColor(image.width() / 2, image.height() / 2);
}

// Near enough for a colour through H.264 and back.
bool Looks(const QColor& shown, const QColor& colour) {
  return shown.isValid() && std::abs(shown.red() - colour.red()) < 40 && std::abs(shown.green() - colour.green()) < 40 &&
         std::abs(shown.blue() - colour.blue()) < 40;
}

}  // namespace

TEST_F(QueueTest, TheCutWindowsSlidersAndTimesMoveTogetherAndEachShowsItsFrame) {
  const QString clip = files.path() + "/colours.mkv";
  ASSERT_TRUE(CopyOfMedia(ColourSeconds(), clip));
  CutDialog& cut = app.Cut();
  cut.ShowRange(clip, std::nullopt, 6);
  EXPECT_EQ(cut.StartSlider->maximum(), 6);
  EXPECT_EQ(cut.StopSlider->value(), 6);
  ASSERT_TRUE(QTest::qWaitFor([&] { return Looks(Centre(cut.StartPicture), Qt::red); }, kPatienceMs));
  EXPECT_TRUE(QTest::qWaitFor([&] { return Looks(Centre(cut.StopPicture), Qt::yellow); }, kPatienceMs));

  // The arrow keys step a second, Page Up ten (held at the end).
  cut.StartSlider->setFocus();
  QTest::keyClick(cut.StartSlider, Qt::Key_Right);
  EXPECT_EQ(cut.StartEdit->Text(), QStringLiteral("00:00:01"));
  EXPECT_TRUE(QTest::qWaitFor([&] { return Looks(Centre(cut.StartPicture), QColor(0, 255, 0)); }, kPatienceMs));
  QTest::keyClick(cut.StartSlider, Qt::Key_Right);
  QTest::keyClick(cut.StartSlider, Qt::Key_Right);
  QTest::keyClick(cut.StartSlider, Qt::Key_Right);
  EXPECT_EQ(cut.StartEdit->Text(), QStringLiteral("00:00:04"));
  EXPECT_TRUE(QTest::qWaitFor([&] { return Looks(Centre(cut.StartPicture), Qt::black); }, kPatienceMs));
  QTest::keyClick(cut.StartSlider, Qt::Key_PageUp);
  EXPECT_EQ(cut.StartSlider->value(), 6);
  QTest::keyClick(cut.StopSlider, Qt::Key_Left);
  EXPECT_EQ(cut.StopEdit->Text(), QStringLiteral("00:00:05"));

  // A time typed moves its slider and its picture.
  cut.StartEdit->SetText(QStringLiteral("00:00:02"));
  EXPECT_EQ(cut.StartSlider->value(), 2);
  EXPECT_TRUE(QTest::qWaitFor([&] { return Looks(Centre(cut.StartPicture), Qt::blue); }, kPatienceMs));

  // The refusals stand: a stop before the start is not taken.
  cut.StartEdit->SetText(QStringLiteral("00:00:05"));
  cut.StopEdit->SetText(QStringLiteral("00:00:03"));
  cut.OkBtnClick();
  EXPECT_FALSE(cut.RangeRefusedLbl->text().isEmpty());
}

TEST_F(QueueTest, AFileTheLibrariesCannotReadShowsWhyAndTypedTimesStillCut) {
  const QString paths = AddFiles(1).first();
  CutDialog& cut = app.Cut();
  cut.ShowRange(paths, std::nullopt, 120);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !cut.StartPicture->text().isEmpty(); }, kPatienceMs));
  EXPECT_TRUE(cut.StartPicture->pixmap().isNull());
  cut.StartEdit->SetText(QStringLiteral("00:00:30"));
  cut.StopEdit->SetText(QStringLiteral("00:00:50"));
  cut.OkBtnClick();
  EXPECT_EQ(Form().VideoAt(0).Settings.Cut, (CutRange{30, 50}));
}

TEST_F(QueueTest, AListLineShowsItsFilesPictureOnceMade) {
  const QString clip = files.path() + "/red.mkv";
  ASSERT_TRUE(CopyOfMedia(PlainPictureRecipe("red", 10, 160, 90, 5), clip));
  ASSERT_TRUE(Form().AddVideoFile(clip));
  const QString text = MakeFile("notes.mkv");  // no video at all: its name alone
  ASSERT_TRUE(Form().AddVideoFile(text));
  Form().RefreshFileList();
  Panel().show();
  QListView& view = View();
  view.show();
  // The line's picture stands at its left, before the name.
  const auto pictureShown = [&](int row) {
    const QRect line = view.visualRect(view.model()->index(row, 0));
    const QImage drawn = view.viewport()->grab(line).toImage();
    for (int x = 0; x < std::min(drawn.width(), 48); ++x)
      if (Looks(drawn.pixelColor(x, drawn.height() / 2), Qt::red)) return true;
    return false;
  };
  EXPECT_TRUE(QTest::qWaitFor([&] { return pictureShown(0); }, kPatienceMs));
  QTest::qWait(500);
  EXPECT_FALSE(pictureShown(1));
  EXPECT_EQ(view.model()->index(1, 0).data().toString(), QStringLiteral("notes.mkv"));
}
