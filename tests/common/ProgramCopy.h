#pragma once
// The real program copied into a folder of its own with its encoder presets,
// run as a user's machine runs it without a desktop: what the end-to-end
// tests of the headless and watched runs start.

#include <QProcessEnvironment>
#include <QString>

// Copies the program and lib/quillvane-presets.json into folder (ending
// with "/"), made when missing; false when a copy fails.
bool CopyProgramTo(const QString& folder);

// This environment with HOME at home, no display and no XDG_CONFIG_HOME or
// XDG_STATE_HOME: the program keeps its state beside itself or below home.
QProcessEnvironment ProgramEnvironment(const QString& home);

// Whether text is a size as a done line writes one ("512 B", "48.2 MB"):
// bytes to a tenth of a decimal unit, in the largest unit that keeps the
// number under 1000.
bool ShowsSize(const QString& text, qint64 bytes);
