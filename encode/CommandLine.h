#pragma once
// The encoder's argument list of a job, the command line the activity log
// shows for it, and the same list written as a shell takes it. All three are
// made from the job's options; neither text is ever split to make the list,
// so the input path, the output path and the preset name each reach the
// encoder as one argument, whatever they hold.

#include <QString>
#include <QStringList>

#include "encode/JobOptions.h"

// "--subtitle" and the track list when the source has text streams, the
// subtitle mode is not 2 ("Disable subtitles") and tracks were chosen;
// otherwise nothing.
QStringList SubtitleOptions(int textStreamCount, int subtitleMode, const QString& subtitleTracks);

// The program name, the job's options and their separators joined in their
// fixed order, then tidied by TidySpacing. A preset is shown as
// --preset="NAME"; the preset file it is loaded from is not named.
QString AssembleCommandLine(const JobOptions& job, const QString& programName);

// Five times the first run of three blanks loses two of them, then five times
// the first run of two blanks loses one. Blanks between double quotes are
// never touched; runs left after the ten rounds stay.
QString TidySpacing(QString line);

// The encoder's arguments for the job: every part's options in order. A
// preset is loaded from presetFile. "-a", "-E" and "-B" are left out when
// their value is empty.
QStringList EncoderArguments(const JobOptions& job, const QString& presetFile);

// The program and its arguments as one line a POSIX shell runs as they are:
// each word that holds anything but letters, digits and "_@%+=:,./-" in
// single quotes; one that holds a control character, U+2028, U+2029 or a
// backslash as $'...' with those as octal bytes ($'a\012b'), which log.txt
// keeps as they are (OneLine).
QString ShellCommand(const QString& program, const QStringList& arguments);
