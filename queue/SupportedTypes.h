#pragma once
// The video file types the program accepts.

#include <QString>

// "|" followed by the 48 patterns joined by ";": appended to the open
// dialog's filter description, and the text an extension is looked up in.
QString SupportedTypesText();
