#pragma once
// The encoder's command line: the text the activity log shows, and the list
// of arguments the process is started with. The text is never split to make
// the list: the input path, the output path and the preset name each reach
// the encoder as one argument, whatever they hold.

#include <QString>
#include <QStringList>

#include "encode/JobFragments.h"

// "--subtitle " and the track list when the source has text streams, the
// subtitle mode is not 2 ("Disable subtitles") and tracks were chosen;
// otherwise empty.
QString SubtitleFragment(int textStreamCount, int subtitleMode, const QString& subtitleTrackArg);

// The program name, the fragments of the job and their separators joined in
// their fixed order, then tidied by TidySpacing.
QString AssembleCommandLine(const JobFragments& job, const QString& programName);

// Five times the first run of three blanks loses two of them, then five times
// the first run of two blanks loses one. Blanks between double quotes are
// never touched; runs left after the ten rounds stay.
QString TidySpacing(QString line);

// The encoder's arguments for the same job. A preset is loaded from
// presetFile. An option whose value is empty is left out.
QStringList EncoderArguments(const JobFragments& job, const QString& presetFile);
