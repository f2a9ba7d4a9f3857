/*
 * Holds the English interface texts in the program and hands them out as the lines of a language
 * file. Because they take that form, ParseLanguageSections reads them exactly as it reads a file,
 * and no second way of filling the table is needed. The texts are found by position, so their
 * order and number matter more than their wording.
 */
#include "i18n/LanguageTable.h"

namespace {

// One section: its header line and its texts, where a text's place in the list is its number,
// counted from 0.
struct BuiltInSection {
  const char* header;
  QStringList values;
};

// The built-in English texts. Its list section lacks the list's caption that a
// language file has, so these 78 texts are never put on the controls and the
// designed English texts stay.
QList<BuiltInSection> BuiltInSections() {
  // The parser skips the first header but keeps the three values under it, so the section starts
  // come out as 3 for "[GENERAL]", 11 for "[CLIST]", 18 for "[SPANEL]", 71 for "[VCPANEL]" and 75
  // for "[OPENSAVE]", with 78 texts in all. Inserting or removing a text shifts every later number
  // of its section. An empty text would be dropped by the parser and shift them too.
  return {
      {"[language]", {"English", "EN", "d::.ms"}},
      {"[GENERAL]",
       {"Close", "Open Cut Panel", "Make a quick sample", "Open a file and convert!", "Open Disc/Folder and convert!",
        "Open Conversion List", "Open Settings Panel", "Minimize"}},
      {"[CLIST]",
       {"Add file to the list", "Delete file from the list", "Delete ALL files from the list",
        "Move one or several files to the top of the list", "Move one or several files one line up",
        "Move one or several files one line down", "Move one or several files to the bottom of the list"}},
      {"[SPANEL]",
       {"Container format",
        "Video bitrate",
        "Auto",
        "Original bitrate",
        "2-pass encoding",
        "Yes",
        "No",
        "Resize",
        "Width:",
        "Original",
        "If you see combing or mouse teeth (horizontal lines) in the preview images, you should apply decomb",
        "No Auto Crop",
        "Disable crop the black lines on the sides",
        "Make a sample",
        "Always create a 1 minute long sample beside the encoded full movie",
        "Audio bitrate",
        "Default Audio Codec",
        "Default Audio Lang",
        "Keep every audio",
        "Keep every audio tracks",
        "Gain",
        "Increase/decrease audio volume",
        "Default Subtitle Lang",
        "Keep every subtitles",
        "Disable subtitles",
        "Profiles",
        "Normal Profile",
        "High Profile",
        "iPhone (old series)",
        "Android Mid",
        "Android High",
        "Custom Profile",
        "Go to my homepage",
        "E-mail me",
        "Go to my Facebook page",
        "Automatic bitrate calculation (depends on the resolution)",
        "Use the original bitrate",
        "Disable every subtitles",
        "Donate Quillvane!",
        "Keep own subtitle",
        "Keep my own language subtitle",
        "None",
        "Automatic",
        "channels",
        "Mixdown",
        "Film",
        "Animation",
        "Type of source: film or classical animation",
        "Type",
        "Make it default",
        "The default subtitle is appeared automatically at the starting of the film.",
        "Burn default subtitle",
        "Burn the default subtitle on the film. It cannot be turned on or off."}},
      {"[VCPANEL]", {"Show Video Cut Panel", "Set start and end time", "No file selected", "Open a videofile"}},
      {"[OPENSAVE]", {"Select video file(s) ...", "Select a Disk/Folder...", "All supported files"}},
  };
}

}  // namespace

// Flattens the sections to 6 header lines and 78 "number=text" lines. The "[language]" header has
// to stay first, since the parser never reads line one.
QStringList DefaultLanguageLines() {
  QStringList lines;
  for (const BuiltInSection& section : BuiltInSections()) {
    lines.append(QLatin1String(section.header));
    // Numbering restarts at 0 in each section, but the parser ignores these keys and counts lines
    // instead.
    for (qsizetype n = 0; n < section.values.size(); ++n) lines.append(QString::number(n) + '=' + section.values.at(n));
  }
  return lines;
}
