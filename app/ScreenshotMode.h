#pragma once
// A mode of the program for the pictures of the documentation: with the
// environment variable QV_SCREENSHOT naming a folder, the started program
// photographs its window closed, with the settings panel open, and with the
// conversion list open too (three files listed), and its cut window, then
// ends.

class TForm1;
class TCutWindow;

namespace ScreenshotMode {
bool Requested();
// Writes window-closed.png, window-settings.png, window-list.png and
// cut-window.png; false when one could not be written.
bool Run(TForm1& form, TCutWindow& cutWindow);
}  // namespace ScreenshotMode
