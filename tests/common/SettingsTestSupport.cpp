/*
 * Plays the user on the settings panel, and prepares or reads the ini file behind it. The actions
 * go through the widgets' own clicks, keys and signals, so the program's handlers run as they
 * would for a user. The ini readers look at the file on disk, so a change shows up there only once
 * the program has written it.
 */
#include "tests/common/SettingsTestSupport.h"

#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include "settings/IniFile.h"
#include "settings/SettingsFile.h"
#include "tests/common/TestApp.h"

namespace SettingsTest {

QStringList DefaultIniWith(const QStringList& changes) {
  QStringList lines = SettingsFile::DefaultLines();
  for (const QString& change : changes) {
    const bool remove = change.startsWith(QLatin1Char('-'));
    // "-Key" gives Key, and "Key=a=b" gives Key as well, since the text is cut at the first "=".
    const QString key = remove ? change.mid(1) : change.section(QLatin1Char('='), 0, 0);
    // The "=" belongs to the match: without it the key Size would also hit a line that starts with
    // SizeMax.
    const auto found = std::find_if(lines.begin(), lines.end(),
                                    [&](const QString& line) { return line.startsWith(key + QLatin1Char('=')); });
    if (remove)
      lines.erase(found);
    else if (found != lines.end())
      *found = change;
    else
      lines << change;
  }
  return lines;
}

QByteArray FileBytes(const QString& path) {
  QFile file(path);
  // A file that cannot be opened gives the same empty result as an empty one.
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray IniBytes(TestApp& app) { return FileBytes(app.Dir() + QStringLiteral("qv.ini")); }

std::optional<QString> IniValue(TestApp& app, const QString& key) {
  return Ini::Lookup(IniBytes(app), SettingsFile::Section(), key);
}

void Click(QCheckBox* box) { box->click(); }

// index counts the radio buttons in the order in which the group holds them as children, from 0.
void ClickItem(RadioGroup* group, int index) { group->findChildren<QRadioButton*>().at(index)->click(); }

void Pick(DropDown* box, int index) {
  // What the combo box does when the user chooses an item from its list.
  box->setCurrentIndex(index);
  // Qt sends activated for a user's choice, not for setCurrentIndex, so handlers tied to it would
  // not run without this.
  emit box->activated(index);
}

void PickText(DropDown* box, const QString& text) { Pick(box, box->findText(text)); }

void Type(DropDown* box, const QString& text) {
  // Typed keys are added to the text already there, hence the clearing. The box must be editable,
  // or it has no line edit.
  box->lineEdit()->clear();
  QTest::keyClicks(box->lineEdit(), text);
}

}  // namespace SettingsTest
