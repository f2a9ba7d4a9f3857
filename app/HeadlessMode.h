#pragma once
// quillvane --headless FILE|FOLDER...: converts with the stored settings,
// with no window shown and no display needed, reporting on standard error.

#include <optional>

// The exit status when the command line asks for the headless mode,
// --list-profiles, --help or --version; nothing when the window is to start.
std::optional<int> RunHeadlessIfAsked(int argc, char* argv[]);
