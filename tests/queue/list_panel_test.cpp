/*
 * Drives the main window's conversion list from the outside: adding, moving and deleting lines,
 * the open dialogs, clicks, drops and the start arguments. After most changes the lines shown are
 * compared with the items behind them, since the two must stay in the same order. Answers to
 * dialogs are set in app.Ui before the call that opens one, and what a dialog was given is read
 * from there afterwards. Analysis of a file runs in the background, so tests wait for it before
 * they look at its results.
 */
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFontMetrics>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QUrl>

#include "app/CutDialog.h"
#include "app/widgets/TimeEdit.h"
#include "queue/LineState.h"
#include "tests/queue/QueueFixture.h"
#include "tests/common/Controls.h"

// The cases run in order on one list that already holds a.mkv. A refused file leaves the list as
// it was, so the accepted ones take the next rows.
TEST_F(QueueTest, AddVideoFileAcceptsSupportedExistingFilesNotListedUnderAnyName) {
  const QString listed = MakeFile(QStringLiteral("a.mkv"));
  ASSERT_TRUE(Form().AddVideoFile(listed));
  ASSERT_TRUE(QFile::link(listed, files.path() + QStringLiteral("/link.mkv")));
  ASSERT_TRUE(QDir(files.path()).mkdir(QStringLiteral("sub")));
  // Building this table creates the files, so all of them exist before the first one is added.
  const struct {
    QString path;
    bool added;
  } cases[] = {
      {MakeFile(QStringLiteral("movie.MKV")), true},
      {MakeFile(QStringLiteral("clip.m2")), true},
      {MakeFile(QStringLiteral("notes.txt")), false},
      {MakeFile(QStringLiteral("noextension")), false},
      {files.path() + QStringLiteral("/gone.mkv"), false},
      // Names differing only in case are different files.
      {MakeFile(QStringLiteral("A.MKV")), true},
      {MakeFile(QStringLiteral("Movie.mkv")), true},
      // The same file, under its name, another path or a link.
      {listed, false},
      {files.path() + QStringLiteral("/sub/../a.mkv"), false},
      {files.path() + QStringLiteral("/link.mkv"), false},
  };
  for (const auto& c : cases) EXPECT_EQ(Form().AddVideoFile(c.path), c.added) << c.path.toStdString();
  ASSERT_EQ(Lines(), ItemFiles());
  // a.mkv plus the four accepted cases. Row 0 is a.mkv and row 1 movie.MKV, which puts clip.m2,
  // the second case, on row 2.
  EXPECT_EQ(Lines().size(), 5);
  // A new item holds the panel's settings.
  EXPECT_EQ(Form().VideoAt(2).FileName, cases[1].path);
  EXPECT_EQ(Form().VideoAt(2).Settings.ResizeBoxCount, Control<DropDown>(Form(), "ResizeBox")->count());
  EXPECT_EQ(Form().VideoAt(2).Settings.SubtitleLang, Control<DropDown>(Form(), "SubtitleLang")->Text());
  EXPECT_FALSE(Form().VideoAt(2).Settings.Cut.has_value());
}

// One step up or down keeps the moved line selected. A jump to the top or bottom leaves no line
// selected, unless the line was there already and nothing moved.
TEST_F(QueueTest, MovesAreMirroredInTheItems) {
  struct Case {
    const char* name;
    int selected;
    const char* button;
    QList<int> order;  // files by number, top to bottom, afterwards
    int selectedAfter;
  };
  const Case cases[] = {
      {"first line up", 0, "btUp", {0, 1, 2, 3, 4}, 0},
      {"first line to the top: unchanged", 0, "btFirst", {0, 1, 2, 3, 4}, 0},
      {"last line down", 4, "btDown", {0, 1, 2, 3, 4}, 4},
      {"last line to the bottom: unchanged", 4, "btLast", {0, 1, 2, 3, 4}, 4},
      {"third to the top", 2, "btFirst", {2, 0, 1, 3, 4}, -1},
      {"third to the bottom", 2, "btLast", {0, 1, 3, 4, 2}, -1},
      {"third up", 2, "btUp", {0, 2, 1, 3, 4}, 1},
      {"third down", 2, "btDown", {0, 1, 3, 2, 4}, 3},
      {"nothing selected", -1, "btFirst", {0, 1, 2, 3, 4}, -1},
  };
  const QStringList paths = AddFiles(5);
  for (const Case& c : cases) {
    // Each case needs the original order again. The list has to be emptied first, because a file
    // still listed would be refused.
    Panel().DeleteAllFileFromTheListBtnClick();
    for (const QString& path : paths) Form().AddVideoFile(path);
    SelectLine(c.selected);
    // Goes through the real button, so its connection to the handler is tested too.
    Control<QPushButton>(Form(), c.button)->click();
    QStringList expected;
    for (int i : c.order) expected << paths.at(i);
    EXPECT_EQ(Lines(), expected) << c.name;
    EXPECT_EQ(ItemFiles(), expected) << c.name;
    EXPECT_EQ(SelectedRow(), c.selectedAfter) << c.name;
  }
}

TEST_F(QueueTest, DeleteKeepsLinesAndItemsTogetherAndSetsTheButtons) {
  auto buttons = [this] {
    return std::make_pair(Control<QPushButton>(Form(), "DeleteFileFromTheListBtn")->isEnabled(),
                          Control<QPushButton>(Form(), "DeleteAllFileFromTheListBtn")->isEnabled());
  };
  // Sets the buttons for the empty list before their first check.
  Form().RefreshFileList();
  EXPECT_EQ(buttons(), std::make_pair(false, false));
  const QStringList paths = AddFiles(3);
  EXPECT_EQ(buttons(), std::make_pair(true, true));

  // The button is enabled as soon as the list has a line, selected or not, so the handler has to
  // cope with no selection.
  Panel().DeleteFileFromTheListBtnClick();  // nothing selected
  EXPECT_EQ(Lines(), paths);

  SelectLine(1);
  Panel().DeleteFileFromTheListBtnClick();
  EXPECT_EQ(Lines(), (QStringList{paths.at(0), paths.at(2)}));
  EXPECT_EQ(ItemFiles(), Lines());
  EXPECT_EQ(SelectedRow(), -1);
  EXPECT_EQ(buttons(), std::make_pair(true, true));

  SelectLine(0);
  Panel().DeleteFileFromTheListBtnClick();
  EXPECT_EQ(ItemFiles(), QStringList{paths.at(2)});
  // Deleting one needs at least one line, deleting all at least two.
  EXPECT_EQ(buttons(), std::make_pair(true, false));

  // Called directly while its button is disabled; the handler itself clears a single line too.
  Panel().DeleteAllFileFromTheListBtnClick();
  EXPECT_EQ(Form().VideoCount(), 0);
  EXPECT_EQ(View().model()->rowCount(), 0);
  EXPECT_EQ(buttons(), std::make_pair(false, false));

  // Removed files can be listed again.
  EXPECT_TRUE(Form().AddVideoFile(paths.at(1)));
  EXPECT_TRUE(Form().AddVideoFile(paths.at(2)));
}

TEST_F(QueueTest, EveryLineIsAsWideAsTheWidestLineAddedUntilCleared) {
  // Long enough to be wider than the list, so that the drawn width below is the line's own and not
  // the list's.
  const QString wideName = QString(120, QLatin1Char('w')) + QStringLiteral(".mkv");
  const QString narrow = MakeFile(QStringLiteral("n.mkv"));
  const QString wide = MakeFile(wideName);
  QListView& list = View();
  // Room for the name and the widest state it can show.
  const auto extentFor = [&](const QString& name) {
    // The extra 10 pixels are part of the width the list asks for; a change there has to be made
    // here too.
    return QFontMetrics(list.font()).horizontalAdvance(WidestListLineText(name)) + 10;
  };
  // The width every line asks for; a line narrower than the list is drawn
  // as wide as the list.
  const auto lineExtent = [&] {
    return list.itemDelegate()->sizeHint(QStyleOptionViewItem(), list.model()->index(0, 0)).width();
  };
  const auto firstLineWidth = [&] { return list.visualRect(list.model()->index(0, 0)).width(); };
  Form().AddVideoFile(narrow);
  EXPECT_EQ(lineExtent(), extentFor(QStringLiteral("n.mkv")));
  Form().AddVideoFile(wide);
  EXPECT_EQ(lineExtent(), extentFor(wideName));
  // Row 0 is still n.mkv, yet it is as wide as the long name on row 1.
  EXPECT_EQ(firstLineWidth(), extentFor(wideName));
  // Row 1 is the wide file itself. Only the narrow one is left, and its width still does not
  // shrink.
  SelectLine(1);
  Panel().DeleteFileFromTheListBtnClick();  // not reduced by a deletion
  EXPECT_EQ(lineExtent(), extentFor(wideName));
  EXPECT_EQ(firstLineWidth(), extentFor(wideName));
  Panel().DeleteAllFileFromTheListBtnClick();  // but by clearing
  Form().AddVideoFile(narrow);
  EXPECT_EQ(lineExtent(), extentFor(QStringLiteral("n.mkv")));
}

TEST_F(QueueTest, LinesShowTheNameWithTheFolderAsTooltip) {
  ASSERT_TRUE(QDir(files.path()).mkdir(QStringLiteral("Trip 2023")));
  const QString file = MakeFile(QStringLiteral("Trip 2023/beach.mp4"));
  ASSERT_TRUE(Form().AddVideoFile(file));
  // A file not yet converted shows its bare name, with no state after it.
  EXPECT_EQ(View().model()->index(0, 0).data().toString(), QStringLiteral("beach.mp4"));
  EXPECT_EQ(View().model()->index(0, 0).data(Qt::ToolTipRole).toString(), files.path() + QStringLiteral("/Trip 2023"));
}

TEST_F(QueueTest, OpenVideoFilesAddsTheChosenFilesInOrder) {
  const QString b = MakeFile(QStringLiteral("b.avi"));
  const QString a = MakeFile(QStringLiteral("a.vob"));
  // Deliberately not in name order: the list keeps the order of the choice, and the unsupported
  // c.txt is passed over without stopping the files after it.
  app.Ui.NextChoice = {b, MakeFile(QStringLiteral("c.txt")), a};
  Form().AddFilesClick();
  EXPECT_EQ(Lines(), (QStringList{b, a}));
  EXPECT_TRUE(Form().ListUsed);
  // Only the end of the filter is compared, so types added before these two do not fail the test.
  EXPECT_TRUE(app.Ui.LastFilter.endsWith(QStringLiteral(";*.wtv;*.webm")));
  EXPECT_TRUE(Control<QPushButton>(Form(), "DeleteAllFileFromTheListBtn")->isEnabled());

  app.Ui.NextChoice.clear();  // cancelled
  Form().OpenVideoFiles();
  EXPECT_EQ(Lines().size(), 2);
}

namespace {

// Points HOME (and so the Videos folder) at another folder for a while.
class HomeAt {
 public:
  // Both old values are saved before either is changed. The configuration folder has to move along
  // with HOME, because Qt on Linux looks up the Videos folder in a file there, and the user's own
  // setting would otherwise win.
  explicit HomeAt(const QString& home) : home_(qgetenv("HOME")), config_(qgetenv("XDG_CONFIG_HOME")) {
    qputenv("HOME", home.toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home + QStringLiteral("/.config")).toLocal8Bit());
  }
  ~HomeAt() {
    qputenv("HOME", home_);
    // qgetenv gives an empty value for a variable that was not set, so such a variable is removed
    // again and not left behind empty.
    if (config_.isEmpty())
      qunsetenv("XDG_CONFIG_HOME");
    else
      qputenv("XDG_CONFIG_HOME", config_);
  }

 private:
  QByteArray home_;
  QByteArray config_;
};

}  // namespace

TEST_F(QueueTest, OpenDialogsStartInTheFolderLastChosenElseVideosElseHome) {
  // Declared before the object that points HOME here, so HOME is restored before this folder is
  // deleted.
  QTemporaryDir home;
  // Needs a name: an unnamed temporary would put the old HOME back at the end of this line.
  const HomeAt at(home.path());
  const QString videos = home.path() + QStringLiteral("/Videos");
  const QString trip = files.path() + QStringLiteral("/trip");
  ASSERT_TRUE(QDir().mkpath(trip + QStringLiteral("/day 1")));
  const QString clip = MakeFile(QStringLiteral("trip/day 1/clip.mkv"));
  const QString loose = MakeFile(QStringLiteral("loose.avi"));

  struct Step {
    const char* name;
    std::function<void()> prepare;
    void (MainWindow::*open)();
    QString startsIn;
  };
  // The steps build on each other and must stay in this order. startsIn is where a step's dialog
  // opens, before its own answer counts: choosing loose.avi still starts in Videos, and only the
  // next dialog starts in that file's folder. Once the chosen folder is deleted, the start falls
  // back to Videos.
  const Step steps[] = {
      {"no Videos folder: home", [] {}, &MainWindow::AddFilesClick, home.path()},
      {"the Videos folder", [&] { QDir().mkdir(videos); }, &MainWindow::OpenVideoFiles, videos},
      {"files chosen", [&] { app.Ui.NextChoice = {loose}; }, &MainWindow::OpenVideoFiles, videos},
      {"the folder of the files chosen", [&] { app.Ui.NextFolder = trip; }, &MainWindow::AddFolderClick,
       files.path()},
      {"the folder chosen (then cancelled)", [&] { app.Ui.NextChoice.clear(); }, &MainWindow::OpenVideoFiles, trip},
      {"the folder chosen is gone", [&] { QDir(trip).removeRecursively(); }, &MainWindow::OpenVideoFiles, videos},
  };
  for (const Step& step : steps) {
    step.prepare();
    (Form().*step.open)();
    ASSERT_FALSE(app.Ui.StartDirs.isEmpty());
    // Only the newest entry belongs to this step; the earlier ones are from the steps before.
    EXPECT_EQ(app.Ui.StartDirs.last(), step.startsIn) << step.name;
  }
  // The chosen file, then the files inside the chosen folder.
  EXPECT_EQ(ItemFiles(), (QStringList{loose, clip}));
}

TEST_F(QueueTest, ClickAndDoubleClickAnalyseTheSelectedFile) {
  const QStringList paths = AddFiles(2);
  // Set so that the check further down can see the analysis reset it.
  Form().WidthChosen = true;
  Panel().SelectLine(0);  // as a user's click: the handler runs
  // The probe runs in the background: the click returns before it is in.
  EXPECT_TRUE(Form().AnalysisPending());
  EXPECT_TRUE(Form().SelectedFile.isEmpty());
  SelectLine(1);  // a second click before the first one's answer
  // The fixture's SelectLine only moves the selection, so the handler is called by hand. If it ran
  // on its own as well, the log would hold three entries and not two.
  Panel().lbVideoFilesClick();
  ASSERT_TRUE(app.WaitForAnalysis());
  // Both were logged, in order; the latest is the one selected.
  const QStringList named = Form().ActivityLogLines().Lines().filter(QStringLiteral(" Saved filename with path: "));
  ASSERT_EQ(named.size(), 2);
  EXPECT_TRUE(named.at(0).contains(QStringLiteral("/f0")) && named.at(1).contains(QStringLiteral("/f1")));
  EXPECT_EQ(Form().SelectedFile, paths.at(1));
  EXPECT_TRUE(Form().SelectedFacts.has_value());
  EXPECT_FALSE(Form().WidthChosen);

  // The cut window shows the file's own range, or the whole file.
  Form().StoreCutRange(paths.at(0), CutRange{5, 65});
  QStringList shown;
  // Runs in place of a person at each modal dialog. The cast holds because the double clicks below
  // open nothing but the cut window.
  app.Ui.OnModal = [&](QWidget* dialog) {
    auto* cut = static_cast<CutDialog*>(dialog);
    shown << cut->SelFileLabel->text() + QLatin1Char(' ') + cut->StartEdit->Text() + QLatin1Char('-') +
                 cut->StopEdit->Text();
  };
  SelectLine(0);
  Panel().lbVideoFilesDblClick();
  // The window opens only once the analysis is in, so the text it shows must not be read before
  // this wait.
  ASSERT_TRUE(app.WaitForAnalysis());
  EXPECT_EQ(Form().SelectedFile, paths.at(0));
  SelectLine(1);
  Panel().lbVideoFilesDblClick();
  ASSERT_TRUE(app.WaitForAnalysis());
  // An empty file has no length.
  EXPECT_EQ(shown, (QStringList{"File: f0.mkv 00:00:05-00:01:05", "File: f1.mkv 00:00:00-00:00:00"}));
  // Two in all, although there were two clicks and two double clicks.
  EXPECT_EQ(Form().ActivityLogLines().Lines().filter(QRegularExpression(QStringLiteral(": Get TimeInfo\\.\\.\\.$"))).size(), 2);

  SelectLine(-1);  // nothing selected: no window, and no file selected any more
  Panel().lbVideoFilesDblClick();
  EXPECT_TRUE(Form().SelectedFile.isEmpty());
  // Still the two windows from before: a double click with no line selected opens none.
  EXPECT_EQ(app.Ui.ModalsShown, 2);
}

namespace {

// Sends a drop of these URLs to the window at a point.
void Drop(MainWindow& form, const QList<QUrl>& urls, QPoint at) {
  QMimeData data;
  data.setUrls(urls);
  QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&form, &enter);
  // The drag is accepted even when every file in it is refused later; the files are sorted out at
  // the drop.
  EXPECT_TRUE(enter.isAccepted());
  QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&form, &drop);
}

}  // namespace

TEST_F(QueueTest, DroppedFilesStartTheBatchUnlessDroppedOnTheList) {
  MainWindow& form = Form();
  form.FileListBtnClick();  // the list panel opened
  while (form.ListOpenTimer.isActive()) form.ListOpenStep();
  // Taken after the panel has stopped moving, and converted to the window's coordinates, which the
  // drop uses.
  const QPoint overList = View().mapTo(&form, View().rect().center());
  const QPoint elsewhere = form.ConvertBtn->geometry().center();
  // Makes sure the open list does not cover the button; otherwise both cases would drop on the
  // list.
  ASSERT_EQ(form.childAt(elsewhere), form.ConvertBtn);

  const struct {
    const char* name;
    QPoint at;
    bool starts;
  } cases[] = {{"on the list", overList, false}, {"elsewhere", elsewhere, true}};
  for (const auto& c : cases) {
    Panel().DeleteAllFileFromTheListBtnClick();
    // New for each case, so its count starts at 0.
    QSignalSpy started(&form, &MainWindow::DropStartsBatch);
    const QString one = MakeFile(QStringLiteral("one.mp4"));
    const QString two = MakeFile(QStringLiteral("two.ts"));
    Drop(form,
         {QUrl::fromLocalFile(one), QUrl::fromLocalFile(MakeFile(QStringLiteral("three.doc"))),
          QUrl(QStringLiteral("https://example.com/four.mkv")), QUrl::fromLocalFile(two)},
         c.at);
    // Of the four, the .doc is unsupported and the web address is no local file. The other two
    // keep the order of the drop.
    EXPECT_EQ(Lines(), (QStringList{one, two})) << c.name;
    EXPECT_EQ(started.count(), c.starts ? 1 : 0) << c.name;
    EXPECT_TRUE(Control<QPushButton>(form, "DeleteAllFileFromTheListBtn")->isEnabled()) << c.name;

    // A drop in which every file is refused changes nothing and starts nothing.
    Drop(form, {QUrl::fromLocalFile(one), QUrl::fromLocalFile(MakeFile(QStringLiteral("x.pdf")))}, c.at);
    EXPECT_EQ(Lines().size(), 2) << c.name;
    // The count is the one from the first drop: one.mp4 is listed already and x.pdf is
    // unsupported, so nothing was added to start a batch for.
    EXPECT_EQ(started.count(), c.starts ? 1 : 0) << c.name;
  }
}

TEST_F(QueueTest, DroppedFolderAddsTheSupportedFilesInsideItAndItsSubfoldersInNameOrder) {
  MainWindow& form = Form();
  form.FileListBtnClick();  // the list panel opened
  while (form.ListOpenTimer.isActive()) form.ListOpenStep();
  const QPoint overList = View().mapTo(&form, View().rect().center());
  const QPoint elsewhere = form.ConvertBtn->geometry().center();
  for (const char* folder : {"drop/sub/deeper", "drop/empty", "papers"}) ASSERT_TRUE(QDir(files.path()).mkpath(folder));
  QStringList supported;
  // Created out of name order on purpose, so that the order in the list cannot come from the order
  // of creation.
  for (const char* name : {"drop/b.mkv", "drop/a.mp4", "drop/sub/deeper/d.ts", "drop/sub/c.avi"})
    supported << MakeFile(QLatin1String(name));
  for (const char* name : {"drop/notes.txt", "drop/sub/e.doc", "papers/f.pdf"}) MakeFile(QLatin1String(name));
  const QString loose = MakeFile(QStringLiteral("loose.mkv"));
  const QUrl drop = QUrl::fromLocalFile(files.path() + QStringLiteral("/drop"));
  QSignalSpy started(&form, &MainWindow::DropStartsBatch);

  Drop(form, {drop, QUrl::fromLocalFile(loose)}, overList);
  // By name this is a.mp4, b.mkv, sub/c.avi, sub/deeper/d.ts. The loose file follows because it
  // came second in the drop; sorting applies within a folder, not across the dropped items.
  EXPECT_EQ(Lines(), (QStringList{supported.at(1), supported.at(0), supported.at(3), supported.at(2), loose}));
  EXPECT_EQ(ItemFiles(), Lines());
  EXPECT_EQ(started.count(), 0);

  // Nothing new in them: nothing added, nothing started.
  Drop(form, {drop, QUrl::fromLocalFile(files.path() + QStringLiteral("/papers"))}, elsewhere);
  EXPECT_EQ(Lines().size(), 5);
  // Dropped off the list, where new files would have started the batch. Here the folder's files
  // are listed already and the other folder holds only a .pdf.
  EXPECT_EQ(started.count(), 0);
}

// Uses no fixture, because the paths have to be handed over when the application starts.
TEST(CommandLine, FilesAndFoldersNamedAtStartAreListed) {
  QTemporaryDir files;
  const QString movie = files.path() + QStringLiteral("/movie.mkv");
  const QString notes = files.path() + QStringLiteral("/notes.txt");
  const QString folder = files.path() + QStringLiteral("/holiday");
  const QString inside = folder + QStringLiteral("/beach.mov");
  QDir().mkpath(folder);
  for (const QString& path : {movie, notes, inside, folder + QStringLiteral("/list.txt")})
    QFile(path).open(QIODevice::WriteOnly);
  TestApp app;
  // Only two of the five arguments add a line: notes.txt is unsupported, the second movie is a
  // repeat and missing.avi does not exist. The folder adds beach.mov but not its list.txt.
  ASSERT_TRUE(app.Start({movie, notes, movie, files.path() + QStringLiteral("/missing.avi"), folder}));
  QStringList listed;
  for (int i = 0; i < app.Form().VideoCount(); ++i) listed << app.Form().VideoAt(i).FileName;
  EXPECT_EQ(listed, (QStringList{movie, inside}));
  // Two lines are listed, the least for which this button is enabled, so the buttons are refreshed
  // after the start as well.
  EXPECT_TRUE(Control<QPushButton>(app.Form(), "DeleteAllFileFromTheListBtn")->isEnabled());
}
