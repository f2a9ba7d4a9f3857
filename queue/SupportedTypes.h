#pragma once
// The video file types the program accepts.

#include <QString>

// "|" followed by the 48 patterns joined by ";": appended to the open
// dialog's filter description, and the text an extension is looked up in.
QString SupportedTypesText();

// The extension of a path's file name from its last "." on, dot included;
// empty when the name has no dot.
QString FileExtension(const QString& path);

// True when the path's extension occurs anywhere in the supported-types
// text, ignoring case. A plain substring test: part of a pattern passes too
// ("clip.m2" for "*.m2p"), an empty extension never does.
bool HasSupportedExtension(const QString& path);
