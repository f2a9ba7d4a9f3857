#pragma once
// Helpers of the settings tests: a user's actions on the panel, qv.ini as
// stored, and the window's interface language.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <ostream>

#include "app/MainWindow.h"
#include "tests/common/Controls.h"
#include "tests/common/QtPrinters.h"

class TestApp;


namespace SettingsTest {

// The default lines of qv.ini with changes: "Key=value" replaces the key's
// line (or is added), "-Key" removes it.
QStringList DefaultIniWith(const QStringList& changes);

QByteArray FileBytes(const QString& path);
QByteArray IniBytes(TestApp& app);
// The value of a key of [Quillvane] in the app's qv.ini; nothing when absent.
std::optional<QString> IniValue(TestApp& app, const QString& key);

// A user's actions.
void Click(QCheckBox* box);
void ClickItem(RadioGroup* group, int index);
void Pick(DropDown* box, int index);
void PickText(DropDown* box, const QString& text);
// Replaces the text of the box by typing it, one key at a time.
void Type(DropDown* box, const QString& text);

}  // namespace SettingsTest
