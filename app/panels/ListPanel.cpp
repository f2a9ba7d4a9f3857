/*
 * Shows the conversion list and turns clicks, keys and menu choices into changes of the shared
 * list model or into signals for the window. Removing and reordering happen here; adding files and
 * opening a line are only announced. Changes the panel makes itself run with the selection's
 * signals held back, so that the window hears of a chosen line when the user picks one, not when
 * lines are shuffled. All lines share one width, which grows with the longest text measured and
 * has to be laid out again when it does.
 */
#include "app/panels/ListPanel.h"

#include <QAction>
#include <QFont>
#include <QFontMetrics>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QSignalBlocker>

#include "app/WindowPictures.h"
#include "app/panels/LinePictures.h"
#include "app/panels/ListLines.h"
#include "app/panels/ControlLook.h"
#include "i18n/NamedTexts.h"
#include "queue/VideoListModel.h"

// Stands outside the unnamed namespace because the macro declares a function of its own and cannot
// be used inside one.
static void InitResources() { Q_INIT_RESOURCE(quillvane); }

namespace {

// Serves twice: as the extent of an empty list and as the room left beyond the widest text.
constexpr int kScrollMargin = 10;
constexpr QRgb kAccent = 0x79BF00;  // the add and delete buttons' green

// A hint is also what a screen reader names the button by.
void SetButtonHint(QWidget* control, const std::optional<QString>& hint) {
  if (!hint) return;
  control->setToolTip(*hint);
  control->setAccessibleName(*hint);
}

}  // namespace

// The list is held by reference and must outlive the panel. The order matters: the controls must
// exist before they are connected or put in Tab order, and the pictures' resources must be
// registered before the controls ask for them.
ListPanel::ListPanel(VideoListModel& list, QWidget* parent)
    : QWidget(parent), List(list), ListScrollExtent(kScrollMargin) {
  InitResources();
  setObjectName(QStringLiteral("FileListPanel"));
  CreateControls();
  ConnectControls();
  SetUpKeyboard();
  RefreshButtons();
}

void ListPanel::CreateControls() {
  resize(425, 215);
  // Made first, because later children are stacked above earlier ones: the background stays
  // beneath the caption, buttons and lines.
  FileListImg = Named(new SvgPicture(QStringLiteral("list-panel"), this), "FileListImg");
  FileListImg->setGeometry(0, 0, 425, 215);
  FileListImg->setAccessibleName(QStringLiteral("Conversion list background"));
  CListLbl = Named(new QLabel(QStringLiteral("Conversion List"), this), "CListLbl");
  CListLbl->setGeometry(0, 14, 200, 16);
  OnDark(CListLbl, true);
  QFont captionFont = CListLbl->font();
  captionFont.setPixelSize(13);
  CListLbl->setFont(captionFont);
  AddFileBtn = Named(MakeButton(this, QStringLiteral("list-add"), QStringLiteral("Add file to the list"), 328, 12,
                                       23, 23),
                     "AddFileBtn");
  // The same two actions serve both menus, and any widget given to OfferAddKeysIn, so one text,
  // one shortcut and one connection cover every way of adding.
  AddFilesAction = Named(new QAction(NamedText("list.add-files"), this), "AddFilesAction");
  AddFolderAction = Named(new QAction(NamedText("list.add-folder"), this), "AddFolderAction");
  AddMenu = Named(new QMenu(this), "AddMenu");
  AddMenu->setAccessibleName(QStringLiteral("Add"));
  AddMenu->addActions({AddFilesAction, AddFolderAction});
  OpenLineText = QStringLiteral("Open cut window");
  OpenLineAction = Named(new QAction(OpenLineText, this), "OpenLineAction");
  LineMenu = Named(new QMenu(this), "LineMenu");
  LineMenu->setAccessibleName(CListLbl->text());
  LineMenu->addAction(OpenLineAction);
  LineMenu->addSeparator();
  LineMenu->addActions({AddFilesAction, AddFolderAction});
  DeleteFileFromTheListBtn = Named(MakeButton(this, QStringLiteral("list-delete"),
                                                     QStringLiteral("Delete file from the list"), 361, 12, 23, 23),
                                   "DeleteFileFromTheListBtn");
  DeleteAllFileFromTheListBtn = Named(MakeButton(this, QStringLiteral("list-delete-all"),
                                                        QStringLiteral("Delete ALL files from the list"), 392, 12, 23, 23),
                                      "DeleteAllFileFromTheListBtn");
  btFirst = Named(MakeButton(this, QStringLiteral("list-first"),
                                    QStringLiteral("Move one or several files to the top of the list"), 392, 56, 27, 30),
                  "btFirst");
  btUp = Named(MakeButton(this, QStringLiteral("list-up"), QStringLiteral("Move one or several files one line up"),
                                 392, 90, 27, 30),
               "btUp");
  btDown = Named(MakeButton(this, QStringLiteral("list-down"),
                                   QStringLiteral("Move one or several files one line down"), 392, 122, 27, 30),
                 "btDown");
  btLast = Named(MakeButton(this, QStringLiteral("list-last"),
                                   QStringLiteral("Move one or several files to the bottom of the list"), 392, 158, 27, 30),
                 "btLast");
  for (QPushButton* button : {AddFileBtn, DeleteFileFromTheListBtn, DeleteAllFileFromTheListBtn, btFirst, btUp, btDown,
                              btLast})
    button->setAccessibleName(button->toolTip());
  // The add and delete buttons in the accent colour.
  for (QPushButton* button : {AddFileBtn, DeleteFileFromTheListBtn, DeleteAllFileFromTheListBtn}) {
    QPalette palette = button->palette();
    palette.setColor(QPalette::ButtonText, QColor(kAccent));
    button->setPalette(palette);
  }
  lbVideoFiles = Named(new QListView(this), "lbVideoFiles");
  lbVideoFiles->setGeometry(0, 45, 385, 160);
  lbVideoFiles->setFrameShape(QFrame::NoFrame);
  lbVideoFiles->setStyleSheet(QStringLiteral("QListView { background: palette(base); padding: 3px 0px 0px 4px; }"
                                             "QListView::item { padding: 2px 4px; color: palette(text); }"
                                             "QListView::item:selected { background: #5E9600; color: white; }"));
  lbVideoFiles->setSelectionMode(QAbstractItemView::SingleSelection);
  lbVideoFiles->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  QFont listFont = lbVideoFiles->font();
  listFont.setPixelSize(13);
  lbVideoFiles->setFont(listFont);
  for (QWidget* named : std::initializer_list<QWidget*>{this, CListLbl, lbVideoFiles})
    named->setAccessibleName(CListLbl->text());
  // Comes after the font is set, since the caption's width depends on it.
  CentreCaption();
}

void ListPanel::ConnectControls() {
  connect(AddFileBtn, &QPushButton::clicked, this, &ListPanel::AddFileBtnClick);
  connect(DeleteFileFromTheListBtn, &QPushButton::clicked, this, &ListPanel::DeleteFileFromTheListBtnClick);
  connect(DeleteAllFileFromTheListBtn, &QPushButton::clicked, this, &ListPanel::DeleteAllFileFromTheListBtnClick);
  connect(btFirst, &QPushButton::clicked, this, &ListPanel::btFirstClick);
  connect(btUp, &QPushButton::clicked, this, &ListPanel::btUpClick);
  connect(btDown, &QPushButton::clicked, this, &ListPanel::btDownClick);
  connect(btLast, &QPushButton::clicked, this, &ListPanel::btLastClick);
  // The view gets its selection model along with the list model, so this must come before the next
  // line connects to it.
  lbVideoFiles->setModel(&List);
  connect(lbVideoFiles->selectionModel(), &QItemSelectionModel::selectionChanged, this, &ListPanel::lbVideoFilesClick);
  connect(lbVideoFiles, &QListView::doubleClicked, this, &ListPanel::lbVideoFilesDblClick);
  auto* pictures = new LinePictures(this);
  // Both lambdas that capture the panel read it when called, so a wider extent or a new language
  // reaches the delegate with no further step.
  lbVideoFiles->setItemDelegate(new ListLineDelegate(
      [this] { return ListScrollExtent; }, [pictures](const QString& file) { return pictures->For(file); },
      LinePictures::Size(), [this](const QModelIndex& line) { return LineHint(line); }, lbVideoFiles));
  // The signal's file name is dropped and the whole visible area is redrawn. Each visible line
  // then asks for its picture again, and the finished one is now there.
  connect(pictures, &LinePictures::Made, lbVideoFiles->viewport(), qOverload<>(&QWidget::update));
  // The view measures one line and takes its size for all. That holds only while sizeHint gives
  // every line the same size, and it is why a changed extent needs a new layout.
  lbVideoFiles->setUniformItemSizes(true);
  // Files or a whole folder, from the add button's menu and the lines' context menu.
  connect(AddFilesAction, &QAction::triggered, this, &ListPanel::AddFilesAsked);
  connect(AddFolderAction, &QAction::triggered, this, &ListPanel::AddFolderAsked);
  connect(OpenLineAction, &QAction::triggered, this, &ListPanel::lbVideoFilesDblClick);
  lbVideoFiles->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(lbVideoFiles, &QWidget::customContextMenuRequested, this, &ListPanel::ShowLineMenu);
  // A line whose text grows (its cut range) is laid out whole.
  connect(&List, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex& top, const QModelIndex& bottom) {
    // Both ends of the range count: a change from row 3 to row 5 measures three lines.
    for (int row = top.row(); row <= bottom.row(); ++row) ShowWholeLine(row);
  });
  // Drops over the lines reach the window, which tells them apart by position.
  lbVideoFiles->setAcceptDrops(false);
  lbVideoFiles->viewport()->setAcceptDrops(false);
}

// Tab goes from the add and delete buttons to the lines and on to the move
// buttons. Delete removes the selected line; Return opens the line, as a
// double click does. The panel's keys work while the focus is in it.
void ListPanel::SetUpKeyboard() {
  const std::vector<QWidget*> stops = TabStops();
  for (size_t i = 1; i < stops.size(); ++i) setTabOrder(stops[i - 1], stops[i]);
  AddFilesAction->setShortcut(QKeySequence::Open);
  AddFolderAction->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O));
  // Goes through the button's click, which does nothing while the button is disabled, so the key
  // has no effect when the button is greyed for an empty list.
  new QShortcut(QKeySequence::Delete, this, DeleteFileFromTheListBtn, &QPushButton::click, Qt::WidgetWithChildrenShortcut);
  // Bound to the list alone, so that Return on a focused button still presses that button. Two
  // keys are needed because Qt tells the main Return from the keypad's Enter.
  auto* open = new QShortcut(lbVideoFiles);
  open->setKeys({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
  open->setContext(Qt::WidgetShortcut);
  connect(open, &QShortcut::activated, this, &ListPanel::lbVideoFilesDblClick);
}

// Being in a popup menu does not make an action's keys work. Added to a widget, they work
// throughout that widget's window.
void ListPanel::OfferAddKeysIn(QWidget* widget) { widget->addActions({AddFilesAction, AddFolderAction}); }

// Links the panel between two outside widgets, which must be in the same window for Qt to accept
// the order. Each setTabOrder call moves its second widget to just behind its first, so the whole
// chain is walked again; otherwise only the add button would move.
void ListPanel::PlaceInTabOrder(QWidget* before, QWidget* after) {
  const std::vector<QWidget*> stops = TabStops();
  setTabOrder(before, stops.front());
  for (size_t i = 1; i < stops.size(); ++i) setTabOrder(stops[i - 1], stops[i]);
  setTabOrder(stops.back(), after);
}

// The order here is the Tab order. The result is never empty, which the calls to front and back in
// PlaceInTabOrder rely on.
std::vector<QWidget*> ListPanel::TabStops() const {
  return {AddFileBtn, DeleteFileFromTheListBtn, DeleteAllFileFromTheListBtn, lbVideoFiles, btFirst, btUp, btDown, btLast};
}

// A text that is absent leaves the present one standing, so a partly translated language keeps
// what was shown before for the rest.
void ListPanel::Retranslate(const Texts& texts) {
  if (texts.Caption) {
    CListLbl->setText(*texts.Caption);
    for (QWidget* named : std::initializer_list<QWidget*>{this, CListLbl, lbVideoFiles, LineMenu})
      named->setAccessibleName(*texts.Caption);
    // The new caption has another width, so it is centred afresh.
    CentreCaption();
  }
  SetButtonHint(AddFileBtn, texts.AddHint);
  SetButtonHint(DeleteFileFromTheListBtn, texts.DeleteHint);
  SetButtonHint(DeleteAllFileFromTheListBtn, texts.DeleteAllHint);
  SetButtonHint(btFirst, texts.FirstHint);
  SetButtonHint(btUp, texts.UpHint);
  SetButtonHint(btDown, texts.DownHint);
  SetButtonHint(btLast, texts.LastHint);
  if (texts.AddFiles) AddFilesAction->setText(*texts.AddFiles);
  if (texts.AddFolder) AddFolderAction->setText(*texts.AddFolder);
  // The text is also kept apart from the action, because LineHint puts it into each line's hint.
  if (texts.OpenLine) OpenLineAction->setText(OpenLineText = *texts.OpenLine);
  lbVideoFiles->viewport()->update();
}

// The label is first shrunk to its text, then moved, keeping its height in the panel. With the
// picture 425 wide and a caption of 101, the left edge is 212 - 50 = 162.
void ListPanel::CentreCaption() {
  CListLbl->adjustSize();
  CListLbl->move(FileListImg->width() / 2 - CListLbl->width() / 2, CListLbl->y());
}

// Goes by the number of lines, not by the selection: none disables both, one enables only the
// single delete, two or more enable both. It counts only when called, so it has to run after lines
// come or go.
void ListPanel::RefreshButtons() {
  const int count = List.Count();
  DeleteFileFromTheListBtn->setEnabled(count >= 1);
  DeleteAllFileFromTheListBtn->setEnabled(count >= 2);
}

void ListPanel::SetAddingEnabled(bool enabled) { AddFileBtn->setEnabled(enabled); }

// The lines take their width from the extent (ListLineDelegate), as a list
// box with a set horizontal extent does.
bool ListPanel::WidenList(const QString& lineText) {
  // Returns true only when the extent grew. From the starting 10, a text 240 wide makes it 250; a
  // later one of 200 needs 210 and changes nothing. Removing single lines leaves the extent as it
  // is, while ClearVideoList sets it back to 10.
  const int width = QFontMetrics(lbVideoFiles->font()).horizontalAdvance(lineText);
  if (width + kScrollMargin <= ListScrollExtent) return false;
  ListScrollExtent = width + kScrollMargin;
  return true;
}

// The lines, all alike, are laid out again when this one widens them.
void ListPanel::ShowWholeLine(int row) {
  // A row outside the list is ignored. The layout is redone only when the extent grew, which
  // spares a long list the work for texts that already fit.
  if (row >= 0 && row < List.Count() && WidenList(List.index(row).data().toString())) lbVideoFiles->doItemsLayout();
}

void ListPanel::ShowBusy(bool busy) {
  if (busy)
    lbVideoFiles->viewport()->setCursor(Qt::BusyCursor);
  else
    lbVideoFiles->viewport()->unsetCursor();
}

void ListPanel::ChangeQuietly(const std::function<void()>& change) {
  // Only the selection model is silenced, so no LineChosen goes out; the list model still tells
  // the view about its rows. The block ends when the function returns.
  const QSignalBlocker block(lbVideoFiles->selectionModel());
  change();
}

bool ListPanel::IsLineArea(const QWidget* widget) const {
  // The mouse and drops land on the view's viewport, a child of the list, so descendants count as
  // well. A null widget gives false.
  return widget && (widget == lbVideoFiles || lbVideoFiles->isAncestorOf(widget));
}

void ListPanel::ClearVideoList() {
  ChangeQuietly([this] { List.Clear(); });
  RefreshButtons();
  ListScrollExtent = kScrollMargin;
}

// A popup rather than the button's own menu, which would wait in an event
// loop of its own until closed.
void ListPanel::AddFileBtnClick() { AddMenu->popup(AddFileBtn->mapToGlobal(AddFileBtn->rect().bottomLeft())); }

void ListPanel::DeleteFileFromTheListBtnClick() {
  // The row numbers are taken before anything is removed, because removal changes the selection
  // they come from.
  QList<int> rows;
  for (const QModelIndex& index : lbVideoFiles->selectionModel()->selectedRows()) rows << index.row();
  ChangeQuietly([&] {
    List.Remove(rows);
    // When the current line goes, a view with single selection can select a neighbour. Clearing
    // leaves nothing selected, so a second Delete does not take the next file.
    lbVideoFiles->selectionModel()->clearSelection();
  });
  RefreshButtons();
}

void ListPanel::DeleteAllFileFromTheListBtnClick() { ClearVideoList(); }

// Shared by the four move buttons, which differ only in the function that works out the new order.
// That function sees just one flag per line: with four lines and the third selected, it gets
// false, false, true, false. It returns the order and the flags for the lines as they then stand.
void ListPanel::MoveSelected(ListArrangement (*arrange)(const std::vector<bool>&)) {
  QItemSelectionModel& selection = *lbVideoFiles->selectionModel();
  std::vector<bool> selected(static_cast<size_t>(List.Count()));
  for (int i = 0; i < List.Count(); ++i) selected[static_cast<size_t>(i)] = selection.isRowSelected(i, QModelIndex());
  const ListArrangement arrangement = arrange(selected);
  ChangeQuietly([&] {
    // The new flags count rows in the new order, so the lines are rearranged before any is
    // selected again.
    List.Rearrange(arrangement.order);
    selection.clearSelection();
    for (int i = 0; i < List.Count(); ++i)
      if (arrangement.selected[static_cast<size_t>(i)]) selection.select(List.index(i), QItemSelectionModel::Select);
  });
}

void ListPanel::btFirstClick() { MoveSelected(MoveSelectedFirst); }
void ListPanel::btUpClick() { MoveSelected(MoveSelectedUp); }
void ListPanel::btDownClick() { MoveSelected(MoveSelectedDown); }
void ListPanel::btLastClick() { MoveSelected(MoveSelectedLast); }

// With nothing selected the name is empty, and both signals below then carry an empty name.
QString ListPanel::FileOfSelectedLine() const {
  const QModelIndexList selected = lbVideoFiles->selectionModel()->selectedRows();
  return selected.isEmpty() ? QString() : List.At(selected.first().row()).FileName;
}

void ListPanel::SelectLine(int row) {
  // Replaces the selection and, unless run inside ChangeQuietly, leads to LineChosen when the
  // selection really changes.
  lbVideoFiles->selectionModel()->select(List.index(row), QItemSelectionModel::ClearAndSelect);
}

// Runs on each announced change of selection, by keyboard as well as by mouse, and also when the
// selection becomes empty.
void ListPanel::lbVideoFilesClick() { emit LineChosen(FileOfSelectedLine()); }

// Reached by double click, Return and the context menu alike. It opens the selected line,
// whichever line the event was about.
void ListPanel::lbVideoFilesDblClick() { emit LineOpened(FileOfSelectedLine()); }

// A popup, as the add menu is. Over no line, the choice opens the selected
// line, and is greyed when none is.
void ListPanel::ShowLineMenu(const QPoint& place) {
  // The place is in the viewport's coordinates, as indexAt and the mapping below expect. A line
  // under the pointer is selected first, because the menu's choice acts on the selection; one
  // already selected is left alone.
  const QModelIndex line = lbVideoFiles->indexAt(place);
  if (line.isValid() && !lbVideoFiles->selectionModel()->isRowSelected(line.row(), QModelIndex()))
    SelectLine(line.row());
  OpenLineAction->setEnabled(!FileOfSelectedLine().isEmpty());
  LineMenu->popup(lbVideoFiles->viewport()->mapToGlobal(place));
}

QString ListPanel::LineHint(const QModelIndex& line) const {
  // Two rows: the model's own hint, then a sentence with the open choice's present wording filled
  // in. It is built at each call, so it follows Retranslate.
  return line.data(Qt::ToolTipRole).toString() + QLatin1Char('\n') + NamedText("list.open-hint").arg(OpenLineText);
}
