#pragma once
// Paths given for conversion, with folders opened up.

#include <QString>
#include <QStringList>
#include <functional>

class OutputMarks;

struct ExpandedPaths {
  QStringList Files;
  int LeftOut = 0;       // files inside the folders that are this program's outputs, only counted
  QStringList Converted;  // sources inside the folders that have an output of ours already, in name order
};

// What a folder's listing knows of this program's outputs.
struct OwnOutputs {
  // An output of ours, finished or being written: never a source.
  std::function<bool(const QString& path)> IsOurs;
  // A finished output of ours.
  std::function<bool(const QString& path)> IsFinished;
  // The source a finished output's mark names; empty when the mark names none.
  std::function<QString(const QString& path)> SourceOf;
  // Where outputs go besides beside their sources; empty: nowhere else.
  QString OutputFolder;
};

// What marks tell, outputs lying beside their sources or in outputFolder.
OwnOutputs OwnOutputsOf(const OutputMarks& marks, const QString& outputFolder = QString());

// Each file as given (made absolute), whatever it is: a person named it.
// Each folder replaced by the supported files inside it and its subfolders,
// in name order, except this program's outputs, which are only counted,
// and the sources that have a finished output of ours already: one beside
// them or in the output folder whose mark names them (or, a mark that names
// no source, one with an output name of theirs), which go to Converted.
// Each folder is read once, the output folder too, and each output's mark
// once. Hidden entries and linked folders are not entered. Entries that
// are not regular files (a FIFO, a link to a device) and names that are not
// UTF-8 are among the files, for the list to refuse by name.
ExpandedPaths ExpandVideoPaths(const QStringList& paths, const OwnOutputs& own);
// The same, knowing outputs only by leaveOut: nothing counts as converted.
ExpandedPaths ExpandVideoPaths(const QStringList& paths, const std::function<bool(const QString&)>& leaveOut);

// Why a path the list refused as no file is left out.
QString NotAFileReason(const QString& path);

// The log line of a folder add that left out files this program wrote.
QString LeftOutLogLine(int count);
// The log line of a folder add that left out sources converted before.
QString ConvertedLogLine(int count);
