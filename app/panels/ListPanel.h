#pragma once
// The conversion list panel: the lines of the list model, the buttons that
// add, remove and move them, the add menu, and the lines' context menu (the
// line's cut window, then the add menu's choices). Moves and removals it makes on the list itself; what else a person
// asks for (adding files, choosing or opening a line) it tells by its
// signals. Its controls are its own; each has an object name, which tests
// find it by, and an accessible name.
//
// Changes made by code never count as a person's choice of a line: the
// selection's signals are held while lines are removed or moved.

#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "queue/ListMoves.h"

class QAction;
class QLabel;
class QListView;
class QMenu;
class QPushButton;
class VideoListModel;

class ListPanel : public QWidget {
  Q_OBJECT
 public:
  // The texts the panel shows, in the interface language; a text left out
  // keeps the one shown.
  struct Texts {
    std::optional<QString> Caption;
    std::optional<QString> AddHint, DeleteHint, DeleteAllHint;
    std::optional<QString> FirstHint, UpHint, DownHint, LastHint;
    std::optional<QString> AddFiles, AddFolder;  // the add menu's choices
    // The lines' context menu's choice that opens a line's cut window, also
    // in each line's hint.
    std::optional<QString> OpenLine;
  };

  // The panel shows this list, which outlives it.
  explicit ListPanel(VideoListModel& list, QWidget* parent = nullptr);

  // Shows the texts; the lines are drawn again too, as they read their state
  // texts when drawn.
  void Retranslate(const Texts& texts);
  // The add menu's choices, with their keys (Ctrl+O, Ctrl+Shift+O), also
  // work anywhere in this widget (the window), while the panel is closed.
  void OfferAddKeysIn(QWidget* widget);
  // Places the panel's controls in the tab order between these two.
  void PlaceInTabOrder(QWidget* before, QWidget* after);

  // Selects one line as a click does (-1: none).
  void SelectLine(int row);
  // The delete button works from one line on, the delete-all button from two.
  void RefreshButtons();
  void SetAddingEnabled(bool enabled);
  // The lines' scroll extent grows to hold a new line's text (laid out with
  // that line); true when it grew. It only grows until the list is cleared,
  // so the list scrolls over the widest line it has held.
  bool WidenList(const QString& lineText);
  // The line's whole text can be seen now (a failed line's reason): the lines
  // are laid out again when the extent grew for it.
  void ShowWholeLine(int row);
  // The busy cursor over the lines, while a chosen line's file is analysed.
  void ShowBusy(bool busy);
  // A change of the list by the program: no line counts as chosen by it.
  void ChangeQuietly(const std::function<void()>& change);
  // Whether the widget is the lines or a part of them (a drop there adds
  // files and starts nothing).
  bool IsLineArea(const QWidget* widget) const;

 signals:
  // The add menu's choices (and their keys).
  void AddFilesAsked();
  void AddFolderAsked();
  // A person chose a line (a click, the arrow keys), or none: empty.
  void LineChosen(const QString& file);
  // A double click on a line, Return in the lines, or the context menu's
  // "Open cut window" (for the line under it); empty when no line is
  // selected.
  void LineOpened(const QString& file);

 public slots:
  // Opens the add menu under the add button.
  void AddFileBtnClick();
  // Exactly the selected lines go; the selection does not move on to the
  // lines after them.
  void DeleteFileFromTheListBtnClick();
  void DeleteAllFileFromTheListBtnClick();
  void btFirstClick();
  void btUpClick();
  void btDownClick();
  void btLastClick();
  void lbVideoFilesClick();
  void lbVideoFilesDblClick();

 private:
  void CreateControls();
  void ConnectControls();
  void SetUpKeyboard();
  // The controls Tab visits, in order.
  std::vector<QWidget*> TabStops() const;
  void CentreCaption();
  void ClearVideoList();
  void MoveSelected(ListArrangement (*arrange)(const std::vector<bool>&));
  QString FileOfSelectedLine() const;
  // The lines' context menu at a place of the lines' viewport: the line
  // there is selected first, as a click would.
  void ShowLineMenu(const QPoint& place);
  // A line's hint: its folder, and how its cut window opens.
  QString LineHint(const QModelIndex& line) const;

  VideoListModel& List;
  int ListScrollExtent;  // lbVideoFiles' horizontal scroll extent in pixels

  QLabel* FileListImg = nullptr;
  QLabel* CListLbl = nullptr;
  QPushButton* AddFileBtn = nullptr;
  QMenu* AddMenu = nullptr;  // the add button's: files or a folder
  QAction* AddFilesAction = nullptr;
  QAction* AddFolderAction = nullptr;
  QMenu* LineMenu = nullptr;  // the lines' context menu
  QAction* OpenLineAction = nullptr;
  QString OpenLineText;  // the choice's text, as the lines' hint names it
  QPushButton* DeleteFileFromTheListBtn = nullptr;
  QPushButton* DeleteAllFileFromTheListBtn = nullptr;
  QPushButton* btFirst = nullptr;
  QPushButton* btUp = nullptr;
  QPushButton* btDown = nullptr;
  QPushButton* btLast = nullptr;
  QListView* lbVideoFiles = nullptr;
};
