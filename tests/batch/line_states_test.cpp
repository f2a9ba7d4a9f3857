#include <gtest/gtest.h>

#include <QFileInfo>
#include <QTemporaryDir>

#include "app/StatusWindow.h"
#include "encode/BatchRunner.h"
#include "session/BatchSummary.h"
#include "tests/common/FakeEncoder.h"
#include "tests/common/ListControls.h"
#include "tests/common/TestApp.h"
#include "tests/common/TestMedia.h"

// What the list and the desktop show of a batch with a failed file: each
// line's state as the batch goes, the notification and the status window at
// its end.

namespace {

// This program's media, each file copied in from the shared catalogue at its
// first use; outputs are written beside them.
MediaFolder& Media() {
  static MediaFolder folder{
      {"a.mkv", ClipRecipe(2, 160, 90)},
      {"bad.mkv", ClipRecipe(2, 160, 90)},
      {"c.mkv", ClipRecipe(2, 160, 90)},
  };
  return folder;
}

// An encoder that reports half done, then copies its source to its output
// (a complete conversion), except for sources named "bad", where it fails.
FakeEncoderOptions CopyingEncoder() {
  FakeEncoderOptions options;
  options.output = FakeEncoderOptions::Output::Copy;
  options.sleepMs = 200;
  options.failFor = QStringLiteral("bad");
  return options;
}

QString LineTexts(const QAbstractItemModel& list) {
  QStringList texts;
  for (int i = 0; i < list.rowCount(); ++i) texts << list.index(i, 0).data().toString();
  return texts.join(QStringLiteral(" | "));
}

TEST(LineStates, EachLineShowsWhereItsFileStandsAndTheEndIsSummed) {
  const QString folder = Media().Dir();
  struct Case {
    QStringList files;
    QStringList seen;  // the lines at each start, progress and end of a file
  };
  // Every file that did not convert is named with why, the last one too.
  const QString failed = QStringLiteral("bad.mkv — failed: the encoder ended with exit code 1");
  const Case cases[] = {
      {{"a.mkv", "bad.mkv", "c.mkv"},
       {"a.mkv — converting | bad.mkv — waiting | c.mkv — waiting",
        "a.mkv — converting 50% | bad.mkv — waiting | c.mkv — waiting",
        "a.mkv — done | bad.mkv — waiting | c.mkv — waiting",
        "a.mkv — done | bad.mkv — converting | c.mkv — waiting",
        "a.mkv — done | bad.mkv — converting 50% | c.mkv — waiting",
        "a.mkv — done | bad.mkv — failed: the encoder ended with exit code 1 | c.mkv — waiting",
        "a.mkv — done | bad.mkv — failed: the encoder ended with exit code 1 | c.mkv — converting",
        "a.mkv — done | bad.mkv — failed: the encoder ended with exit code 1 | c.mkv — converting 50%",
        "a.mkv — done | bad.mkv — failed: the encoder ended with exit code 1 | c.mkv — done"}},
      // The last file failed.
      {{"c.mkv", "a.mkv", "bad.mkv"},
       {"c.mkv — converting | a.mkv — waiting | bad.mkv — waiting",
        "c.mkv — converting 50% | a.mkv — waiting | bad.mkv — waiting",
        "c.mkv — done | a.mkv — waiting | bad.mkv — waiting",
        "c.mkv — done | a.mkv — converting | bad.mkv — waiting",
        "c.mkv — done | a.mkv — converting 50% | bad.mkv — waiting",
        "c.mkv — done | a.mkv — done | bad.mkv — waiting",
        "c.mkv — done | a.mkv — done | bad.mkv — converting",
        "c.mkv — done | a.mkv — done | bad.mkv — converting 50%",
        "c.mkv — done | a.mkv — done | bad.mkv — failed: the encoder ended with exit code 1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.files.join(' ').toStdString());
    TestApp app;
    app.InstallFakeEncoder(CopyingEncoder());
    ASSERT_TRUE(app.Start());
    MainWindow& form = app.Form();
    for (const QString& file : c.files) ASSERT_TRUE(form.AddVideoFile(Media().Path(file)));
    QStringList seen;
    const auto look = [&] {
      const QString texts = LineTexts(*LinesOf(form).model());
      if (seen.isEmpty() || seen.last() != texts) seen << texts;
    };
    QObject::connect(&form.Runner(), &BatchRunner::FileStarting, &form, look);
    QObject::connect(&form.Runner(), &BatchRunner::Progress, &form, look);
    QObject::connect(&form.Runner(), &BatchRunner::FileEnded, &form, look);
    form.ConvertAll();
    ASSERT_TRUE(app.WaitForBatch());

    EXPECT_EQ(seen, c.seen);
    // Converted lines leave the list; the failed one stays, marked.
    EXPECT_EQ(LineTexts(*LinesOf(form).model()), failed);
    // Each output is a copy of its source: the same size.
    QStringList sizes;
    for (const QString& file : c.files)
      if (file != QStringLiteral("bad.mkv")) {
        const qint64 bytes = QFileInfo(Media().Path(file)).size();
        sizes << file + QStringLiteral(": ") + SizesText({bytes, bytes});
      }
    EXPECT_EQ(app.Ui.Notifications, QStringList{QStringLiteral("2 files converted: 0 B saved, 1 failed\n") + folder});
    EXPECT_TRUE(form.Status->isVisible());
    EXPECT_EQ(form.Status->StatusText(), QStringLiteral("2 files converted: 0 B saved, 1 failed\n\n") +
                                             sizes.join(QLatin1Char('\n')) + QStringLiteral("\n\n") + failed +
                                             QStringLiteral("\n\nOutput folder: ") + folder);
    EXPECT_TRUE(form.Status->FileCaptions().isEmpty());  // no "File 3 of 3" above the summary
  }
}

}  // namespace
