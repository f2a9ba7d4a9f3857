#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFontMetrics>
#include <QMimeData>
#include <QSignalSpy>
#include <QUrl>

#include "app/CutForm.h"
#include "app/widgets/TimeEdit.h"
#include "tests/queue/QueueFixture.h"

TEST_F(QueueTest, AddVideoFileAcceptsSupportedExistingNewFiles) {
  const QString listed = MakeFile(QStringLiteral("a.mkv"));
  ASSERT_TRUE(Form().AddVideoFile(listed));
  const struct {
    QString path;
    bool added;
  } cases[] = {
      {MakeFile(QStringLiteral("movie.MKV")), true},
      {MakeFile(QStringLiteral("clip.m2")), true},
      {MakeFile(QStringLiteral("notes.txt")), false},
      {MakeFile(QStringLiteral("noextension")), false},
      {files.path() + QStringLiteral("/gone.mkv"), false},
      {MakeFile(QStringLiteral("A.MKV")), false},  // exists, but a.mkv is listed
      {listed, false},
  };
  for (const auto& c : cases) EXPECT_EQ(Form().AddVideoFile(c.path), c.added) << c.path.toStdString();
  ASSERT_EQ(Lines(), ItemFiles());
  EXPECT_EQ(Lines().size(), 3);
  // A new item holds the panel's settings.
  EXPECT_EQ(Form().VideoAt(2).FileName, cases[1].path);
  EXPECT_EQ(Form().VideoAt(2).Settings.ResizeBoxCount, Form().ResizeBox->count());
  EXPECT_EQ(Form().VideoAt(2).Settings.SubtitleLang, Form().SubtitleLang->Text());
  EXPECT_FALSE(Form().VideoAt(2).Settings.Cut.has_value());
}

TEST_F(QueueTest, MovesAreMirroredInTheItems) {
  struct Case {
    const char* name;
    int selected;
    void (TForm1::*move)();
    QList<int> order;  // files by number, top to bottom, afterwards
    int selectedAfter;
  };
  const Case cases[] = {
      {"first line up", 0, &TForm1::btUpClick, {0, 1, 2, 3, 4}, 0},
      {"first line to the top: unchanged", 0, &TForm1::btFirstClick, {0, 1, 2, 3, 4}, 0},
      {"last line down", 4, &TForm1::btDownClick, {0, 1, 2, 3, 4}, 4},
      {"last line to the bottom: unchanged", 4, &TForm1::btLastClick, {0, 1, 2, 3, 4}, 4},
      {"third to the top", 2, &TForm1::btFirstClick, {2, 0, 1, 3, 4}, -1},
      {"third to the bottom", 2, &TForm1::btLastClick, {0, 1, 3, 4, 2}, -1},
      {"third up", 2, &TForm1::btUpClick, {0, 2, 1, 3, 4}, 1},
      {"third down", 2, &TForm1::btDownClick, {0, 1, 3, 2, 4}, 3},
      {"nothing selected", -1, &TForm1::btFirstClick, {0, 1, 2, 3, 4}, -1},
  };
  const QStringList paths = AddFiles(5);
  for (const Case& c : cases) {
    Form().ClearVideoList();
    for (const QString& path : paths) Form().AddVideoFile(path);
    SelectLine(c.selected);
    (Form().*c.move)();
    QStringList expected;
    for (int i : c.order) expected << paths.at(i);
    EXPECT_EQ(Lines(), expected) << c.name;
    EXPECT_EQ(ItemFiles(), expected) << c.name;
    EXPECT_EQ(SelectedRow(), c.selectedAfter) << c.name;
  }
}

TEST_F(QueueTest, DeleteKeepsLinesAndItemsTogetherAndSetsTheButtons) {
  auto buttons = [this] {
    return std::make_pair(Form().DeleteFileFromTheListBtn->isEnabled(), Form().DeleteAllFileFromTheListBtn->isEnabled());
  };
  Form().RefreshFileList();
  EXPECT_EQ(buttons(), std::make_pair(false, false));
  const QStringList paths = AddFiles(3);
  EXPECT_EQ(buttons(), std::make_pair(true, true));

  Form().DeleteFileFromTheListBtnClick();  // nothing selected
  EXPECT_EQ(Lines(), paths);

  SelectLine(1);
  Form().DeleteFileFromTheListBtnClick();
  EXPECT_EQ(Lines(), (QStringList{paths.at(0), paths.at(2)}));
  EXPECT_EQ(ItemFiles(), Lines());
  EXPECT_EQ(SelectedRow(), -1);
  EXPECT_EQ(buttons(), std::make_pair(true, true));

  SelectLine(0);
  Form().DeleteFileFromTheListBtnClick();
  EXPECT_EQ(ItemFiles(), QStringList{paths.at(2)});
  EXPECT_EQ(buttons(), std::make_pair(true, false));

  Form().DeleteAllFileFromTheListBtnClick();
  EXPECT_EQ(Form().VideoCount(), 0);
  EXPECT_EQ(Form().lbVideoFiles->count(), 0);
  EXPECT_EQ(buttons(), std::make_pair(false, false));
}

TEST_F(QueueTest, ScrollExtentFollowsTheWidestLineAddedAndResetsOnClear) {
  EXPECT_EQ(Form().ListScrollExtent, 10);
  const QString wide = MakeFile(QString(120, QLatin1Char('w')) + QStringLiteral(".mkv"));
  const QString narrow = MakeFile(QStringLiteral("n.mkv"));
  const int wideExtent = QFontMetrics(Form().lbVideoFiles->font()).horizontalAdvance(wide) + 10;
  Form().AddVideoFile(wide);
  Form().AddVideoFile(narrow);
  EXPECT_EQ(Form().ListScrollExtent, wideExtent);
  EXPECT_EQ(Form().lbVideoFiles->item(1)->sizeHint().width(), wideExtent);
  SelectLine(0);
  Form().DeleteFileFromTheListBtnClick();  // not reduced by a deletion
  EXPECT_EQ(Form().ListScrollExtent, wideExtent);
  Form().ClearVideoList();
  EXPECT_EQ(Form().ListScrollExtent, 10);
}

TEST_F(QueueTest, OpenVideoFilesAddsTheChosenFilesInOrder) {
  const QString b = MakeFile(QStringLiteral("b.avi"));
  const QString a = MakeFile(QStringLiteral("a.vob"));
  app.Ui.NextChoice = {b, MakeFile(QStringLiteral("c.txt")), a};
  Form().AddFileBtnClick();
  EXPECT_EQ(Lines(), (QStringList{b, a}));
  EXPECT_TRUE(Form().ListUsed);
  EXPECT_TRUE(app.Ui.LastFilter.endsWith(QStringLiteral(";*.wtv;*.webm")));
  EXPECT_TRUE(Form().DeleteAllFileFromTheListBtn->isEnabled());

  app.Ui.NextChoice.clear();  // cancelled
  Form().OpenVideoFiles();
  EXPECT_EQ(Lines().size(), 2);
}

TEST_F(QueueTest, ClickAndDoubleClickAnalyseTheSelectedFile) {
  const QStringList paths = AddFiles(2);
  Form().WidthChosen = true;
  Form().lbVideoFiles->item(1)->setSelected(true);  // as a user's click: the handler runs
  EXPECT_EQ(Form().SelectedFile, paths.at(1));
  EXPECT_TRUE(Form().SelectedFacts.has_value());
  EXPECT_FALSE(Form().WidthChosen);

  // The cut window shows the file's own range, or the whole file.
  Form().StoreCutRange(paths.at(0), CutRange{5, 65});
  QStringList shown;
  app.Ui.OnModal = [&](QWidget* dialog) {
    auto* cut = static_cast<TCutWindow*>(dialog);
    shown << cut->SelFileLabel->text() + QLatin1Char(' ') + cut->StartEdit->Text() + QLatin1Char('-') +
                 cut->StopEdit->Text();
  };
  SelectLine(0);
  Form().lbVideoFilesDblClick();
  EXPECT_EQ(Form().SelectedFile, paths.at(0));
  SelectLine(1);
  Form().lbVideoFilesDblClick();
  // An empty file has no length.
  EXPECT_EQ(shown, (QStringList{"File: f0.mkv 00:00:05-00:01:05", "File: f1.mkv 00:00:00-00:00:00"}));
  EXPECT_EQ(Form().ActivityLogLines().Lines().filter(QRegularExpression(QStringLiteral(": Get TimeInfo\\.\\.\\.$"))).size(), 2);

  SelectLine(-1);  // nothing selected: no window, and no file selected any more
  Form().lbVideoFilesDblClick();
  EXPECT_TRUE(Form().SelectedFile.isEmpty());
  EXPECT_EQ(app.Ui.ModalsShown, 2);
}

namespace {

// Sends a drop of these URLs to the window at a point.
void Drop(TForm1& form, const QList<QUrl>& urls, QPoint at) {
  QMimeData data;
  data.setUrls(urls);
  QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&form, &enter);
  EXPECT_TRUE(enter.isAccepted());
  QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&form, &drop);
}

}  // namespace

TEST_F(QueueTest, DroppedFilesStartTheBatchUnlessDroppedOnTheList) {
  TForm1& form = Form();
  form.FileListBtnClick();  // the list panel opened
  while (form.ListOpenTimer.isActive()) form.ListOpenStep();
  const QPoint overList = form.lbVideoFiles->mapTo(&form, form.lbVideoFiles->rect().center());
  const QPoint elsewhere = form.ConvertBtn->geometry().center();
  ASSERT_EQ(form.childAt(elsewhere), form.ConvertBtn);

  const struct {
    const char* name;
    QPoint at;
    bool starts;
  } cases[] = {{"on the list", overList, false}, {"elsewhere", elsewhere, true}};
  for (const auto& c : cases) {
    form.ClearVideoList();
    QSignalSpy started(&form, &TForm1::DropStartsBatch);
    const QString one = MakeFile(QStringLiteral("one.mp4"));
    const QString two = MakeFile(QStringLiteral("two.ts"));
    Drop(form,
         {QUrl::fromLocalFile(one), QUrl::fromLocalFile(MakeFile(QStringLiteral("three.doc"))),
          QUrl(QStringLiteral("https://example.com/four.mkv")), QUrl::fromLocalFile(two)},
         c.at);
    EXPECT_EQ(Lines(), (QStringList{one, two})) << c.name;
    EXPECT_EQ(started.count(), c.starts ? 1 : 0) << c.name;
    EXPECT_TRUE(form.DeleteAllFileFromTheListBtn->isEnabled()) << c.name;

    // A drop in which every file is refused changes nothing and starts nothing.
    Drop(form, {QUrl::fromLocalFile(one), QUrl::fromLocalFile(MakeFile(QStringLiteral("x.pdf")))}, c.at);
    EXPECT_EQ(Lines().size(), 2) << c.name;
    EXPECT_EQ(started.count(), c.starts ? 1 : 0) << c.name;
  }
}

TEST(CommandLine, FilesNamedAtStartAreListed) {
  QTemporaryDir files;
  const QString movie = files.path() + QStringLiteral("/movie.mkv");
  const QString notes = files.path() + QStringLiteral("/notes.txt");
  for (const QString& path : {movie, notes}) QFile(path).open(QIODevice::WriteOnly);
  TestApp app;
  ASSERT_TRUE(app.Start({movie, notes, movie, files.path() + QStringLiteral("/missing.avi")}));
  ASSERT_EQ(app.Form().VideoCount(), 1);
  EXPECT_EQ(app.Form().VideoAt(0).FileName, movie);
  EXPECT_TRUE(app.Form().DeleteFileFromTheListBtn->isEnabled());
  EXPECT_FALSE(app.Form().DeleteAllFileFromTheListBtn->isEnabled());
}
