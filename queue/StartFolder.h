#pragma once
// Where the open dialogs start.

#include <QString>

// The folder last chosen from, while it exists; else the user's Videos
// folder, when it exists; else home.
QString OpenDialogStartFolder(const QString& lastChosen);
