#pragma once
// A mode of the program for the pictures of the documentation: with the
// environment variable QV_SCREENSHOT naming a folder, the started program
// photographs its window closed, with the settings panel open, and with the
// conversion list open too (five files listed), its cut window, a batch of
// those files halfway (the list's lines and the status window) and the
// status window's summary at the batch's end, then ends. The desktop's
// theme, light or dark, is the one the program was started with.

class MainWindow;
class CutDialog;

namespace ScreenshotMode {
bool Requested();
// Writes window-closed.png, window-settings.png, window-list.png,
// cut-window.png, window-batch.png, status-window.png and
// status-window-summary.png; false when one could not be written.
bool Run(MainWindow& form, CutDialog& cutWindow);
}  // namespace ScreenshotMode
