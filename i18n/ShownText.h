#pragma once
// How language texts are put on Qt controls. The table keeps a "|" of a file
// as a lone carriage return, but Qt draws a lone CR as a blank (only LF and
// CR LF break a line in labels, buttons and tooltips), so each lone CR becomes
// an LF when the text is shown.

#include <QString>
#include <QStringList>

QString ShownText(const QString& text);
// A text that replaces a whole list of choices: one choice per line, split at
// each carriage return; a final CR adds no empty choice.
QStringList ShownChoices(const QString& text);
