#pragma once
// Our windows are plain widgets, which Qt reports to screen readers as a
// filler; from this call on, every plain widget that is a window is reported
// as a window.

void ReportPlainWindowsAsWindows();
