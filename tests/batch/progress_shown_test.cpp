#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "app/StatusWindow.h"
#include "encode/BatchRunner.h"
#include "tests/common/FakeEncoder.h"
#include "tests/common/TestApp.h"
#include "tests/common/TestMedia.h"

// What a batch's progress looks like to the person beside it: the status
// window's lines, the main window's title (in the task bar, where the
// minimized window is) and the desktop's launcher, and the computer kept
// awake until the batch is over.

namespace {

// Of one length, so a batch's share is the same by durations and by count.
// This program's media, each file copied in from the shared catalogue at its
// first use; outputs are written beside them.
MediaFolder& Media() {
  static MediaFolder folder{
      {"a.mkv", ClipRecipe(2, 160, 90)},
      {"b.mkv", ClipRecipe(2, 160, 90)},
  };
  return folder;
}

// The stand-in encoder reports 50 % once per run, with its own task count and ETA.
TEST(ProgressShown, TheStatusWindowGivesTheFilesPercentAndOneEstimate) {
  struct Case {
    QStringList files;
    QStringList shown;  // "batch line | progress line" at each report, as patterns
  };
  const Case cases[] = {
      {{"a.mkv"}, {R"(a\.mkv \| 50 % - about \d+ s left)"}},
      // The first file's estimate waits for every file's duration; the
      // last file's needs only its own speed.
      {{"a.mkv", "b.mkv"},
       {R"(File 1 of 2: a\.mkv \| 50 % of this file( - about \d+ s left for the batch)?)",
        R"(File 2 of 2: b\.mkv \| 50 % of this file - about \d+ s left for the batch)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.files.join(' ').toStdString());
    TestApp app;
    app.InstallFakeEncoder();
    ASSERT_TRUE(app.Start());
    MainWindow& form = app.Form();
    for (const QString& file : c.files) ASSERT_TRUE(form.AddVideoFile(Media().Path(file)));
    QStringList shown;
    QObject::connect(&form.Runner(), &BatchRunner::Progress, &form,
                     [&] { shown << form.Status->FileCaptions().join(",") + " | " + form.Status->StatusText(); });
    form.ConvertAll();
    ASSERT_TRUE(app.WaitForBatch());

    ASSERT_EQ(shown.size(), c.shown.size()) << shown.join('\n').toStdString();
    for (int i = 0; i < shown.size(); ++i)
      EXPECT_TRUE(QRegularExpression(QRegularExpression::anchoredPattern(c.shown.at(i))).match(shown.at(i)).hasMatch())
          << shown.at(i).toStdString();
  }
}

TEST(ProgressShown, TitleAndLauncherShowTheBatchsShareAndSleepWaitsForItsEndOrStop) {
  struct Case {
    const char* name;
    bool stop;  // Stop at the first report
    QStringList titles;
    QStringList launcher;
  };
  const Case cases[] = {
      {"to its end", false, {"25 % \u2014 Quillvane", "75 % \u2014 Quillvane", "Quillvane"}, {"0.25", "0.75", "hidden"}},
      {"stopped", true, {"25 % \u2014 Quillvane", "Quillvane"}, {"0.25", "hidden"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestApp app;
    FakeEncoderOptions encoder;
    encoder.output = FakeEncoderOptions::Output::Copy;
    encoder.endless = c.stop;
    app.InstallFakeEncoder(encoder);
    ASSERT_TRUE(app.Start());
    MainWindow& form = app.Form();
    for (const char* file : {"a.mkv", "b.mkv"}) ASSERT_TRUE(form.AddVideoFile(Media().Path(file)));
    QStringList titles;
    QObject::connect(&form, &QWidget::windowTitleChanged, &form, [&](const QString& title) { titles << title; });
    if (c.stop) QObject::connect(&form.Runner(), &BatchRunner::Progress, form.Status->findChild<QPushButton*>("stop"), &QPushButton::click);
    form.ConvertAll();
    ASSERT_TRUE(app.WaitForBatch());

    EXPECT_EQ(titles, c.titles);
    EXPECT_EQ(app.Ui.Launcher, c.launcher);
    EXPECT_EQ(app.Ui.Awake, (QList<bool>{true, false}));
  }
}

}  // namespace
