#pragma once
// quillvane --headless FILE|FOLDER...: converts with the stored settings,
// with no window shown and no display needed, reporting on standard error.

#include <QStringList>
#include <optional>

// The exit status when the command line asks for the headless mode,
// --list-profiles, --help or --version, or holds an option that is none of
// the program's (a usage error, display or not); nothing when the window is
// to start, with *windowFiles the file names it was given ("--" ends the
// options, so a name may start with "-").
std::optional<int> RunHeadlessIfAsked(int argc, char* argv[], QStringList* windowFiles);
