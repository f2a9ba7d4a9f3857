#include <gtest/gtest.h>

#include <QAbstractSpinBox>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTest>
#include <functional>

#include "app/CutDialog.h"
#include "app/MainWindow.h"
#include "app/StatusWindow.h"
#include "app/WindowSlides.h"
#include "tests/common/Controls.h"
#include "tests/common/ListControls.h"
#include "tests/common/TestApp.h"
#include "tests/common/TestMedia.h"

// What a screen reader is told of each window: every control the keyboard
// reaches has a name, the one a sighted person reads, in the interface
// language, and the role of its kind; the windows are windows.

namespace {

// The role a control of this kind must be reported with; none for a kind
// this walk does not know.
std::optional<QAccessible::Role> RoleOfKind(const QWidget* widget) {
  if (qobject_cast<const QRadioButton*>(widget)) return QAccessible::RadioButton;
  if (qobject_cast<const QCheckBox*>(widget)) return QAccessible::CheckBox;
  if (qobject_cast<const QPushButton*>(widget)) return QAccessible::Button;
  if (qobject_cast<const QComboBox*>(widget)) return QAccessible::ComboBox;
  if (qobject_cast<const QAbstractSpinBox*>(widget)) return QAccessible::SpinBox;
  if (qobject_cast<const QSlider*>(widget)) return QAccessible::Slider;
  if (qobject_cast<const QLineEdit*>(widget)) return QAccessible::EditableText;
  return std::nullopt;
}

QString Describe(const QWidget* widget) {
  return QString::fromLatin1(widget->metaObject()->className()) + QLatin1Char(' ') +
         (widget->objectName().isEmpty() ? widget->toolTip() : widget->objectName());
}

// Every fault of the window's tree: a window that is no window, a control
// the keyboard reaches with no name or the wrong role. The names found go to
// names, by object name.
QStringList Faults(QWidget& window, QAccessible::Role windowRole, QHash<QString, QString>* names = nullptr) {
  QStringList faults;
  QAccessibleInterface* top = QAccessible::queryAccessibleInterface(&window);
  if (!top || top->role() != windowRole) faults << QStringLiteral("the window's role is not a window's");
  if (top && top->text(QAccessible::Name).isEmpty()) faults << QStringLiteral("the window has no name");
  int controls = 0;
  for (QWidget* widget : window.findChildren<QWidget*>()) {
    // Hidden controls are out of reach; an editor inside a box hands its
    // focus to the box, which speaks for it.
    if (!widget->isVisibleTo(&window) || widget->focusPolicy() == Qt::NoFocus || widget->focusProxy()) continue;
    ++controls;
    QAccessibleInterface* control = QAccessible::queryAccessibleInterface(widget);
    if (!control) {
      faults << Describe(widget) + QStringLiteral(": no accessible interface");
      continue;
    }
    const QString name = control->text(QAccessible::Name);
    if (name.trimmed().isEmpty()) faults << Describe(widget) + QStringLiteral(": no name");
    if (names && !widget->objectName().isEmpty()) names->insert(widget->objectName(), name);
    if (const std::optional<QAccessible::Role> role = RoleOfKind(widget); role && control->role() != *role)
      faults << Describe(widget) + QStringLiteral(": role %1 instead of %2").arg(control->role()).arg(*role);
  }
  if (controls == 0) faults << QStringLiteral("no control was walked");
  return faults;
}

MediaFolder& Media() {
  static MediaFolder folder{{"clip.mkv", ClipRecipe(2, 160, 90)}};
  return folder;
}

class Accessibility : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { QAccessible::setActive(true); }

  // Both panels open, as far as their slides go.
  void OpenBothPanels() {
    MainWindow& f = app.Form();
    f.FileListBtnClick();
    ASSERT_TRUE(QTest::qWaitFor([&] {
      return f.width() == WindowSlides::kOpenWidth && ListOf(f).y() == WindowSlides::kListOpenTop;
    }, 30000));
  }

  TestApp app;
};

}  // namespace

TEST_F(Accessibility, EveryControlOfEveryWindowHasANameAndTheRoleOfItsKind) {
  app.InstallFakeEncoder(0, 30000);
  ASSERT_TRUE(app.Start());
  MainWindow& f = app.Form();
  ASSERT_TRUE(f.AddVideoFile(Media().Path("clip.mkv")));
  f.RefreshFileList();
  f.show();
  OpenBothPanels();
  QHash<QString, QString> names;
  EXPECT_EQ(Faults(f, QAccessible::Window, &names), QStringList());
  // The names a sighted person reads: a box by its label, not its value; a
  // picture button by its hint.
  EXPECT_EQ(names.value("AudioCodecBox"), "Default Audio Codec");
  EXPECT_EQ(names.value("VBitrateSpin"), "Video bitrate");
  EXPECT_EQ(names.value("AddFileBtn"), "Add file to the list");
  EXPECT_EQ(QAccessible::queryAccessibleInterface(f.ConvertBtn)->text(QAccessible::Name), f.ConvertBtn->toolTip());

  CutDialog& cut = app.Cut();
  cut.ShowRange(Media().Path("clip.mkv"), std::nullopt, 2);
  cut.show();
  EXPECT_EQ(Faults(cut, QAccessible::Dialog), QStringList());
  cut.hide();

  f.ConvertAll();
  StatusWindow& status = *f.Status;
  ASSERT_TRUE(QTest::qWaitFor([&] { return status.isVisible() && !status.FileCaptions().isEmpty(); }, 30000));
  EXPECT_EQ(Faults(status, QAccessible::Window), QStringList());
  status.ClickStop();
  ASSERT_TRUE(app.WaitForBatch());
}

// The names are the interface language's, as the hints and captions are.
TEST_F(Accessibility, NamesAreInTheInterfaceLanguage) {
  ASSERT_TRUE(QDir().mkpath(app.Dir() + "languages"));
  ASSERT_TRUE(QFile::copy(QV_SOURCE_DIR "/languages/German.txt", app.Dir() + "languages/German.txt"));
  app.WriteIni({"[Quillvane]", "Lang=German"});
  ASSERT_TRUE(app.Start());
  MainWindow& f = app.Form();
  f.show();
  OpenBothPanels();
  QHash<QString, QString> names;
  EXPECT_EQ(Faults(f, QAccessible::Window, &names), QStringList());
  EXPECT_EQ(names.value("AudioCodecBox"), "Standard-Audiocodec");
  EXPECT_EQ(names.value("AddFileBtn"), "Datei zur Liste hinzufügen");
  const auto nameOf = [](QWidget* widget) { return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name); };
  EXPECT_EQ(nameOf(f.ConvertBtn), "Datei öffnen und umwandeln!");
  EXPECT_EQ(nameOf(f.MinimizeBtn), "Minimieren");
}
