#pragma once
// Why a file did not convert, in the words the list, the batch's summary,
// headless and the activity log give: each reason's text is made here.

#include <QString>
#include <QStringList>
#include <optional>

#include "probe/MediaFacts.h"

enum class Failure {
  CannotOpen,            // the file is gone, or may not be read
  NotAVideo,             // the media library recognises no format in it
  NoVideoTrack,          // media without a picture (music, a voice memo)
  UnsupportedExtension,  // a name the program does not take
  SampleTooShort,        // the sample made before the conversion
  EncoderNotStarted,
  LogNotWritten,
  OutputNameTooLong,     // beyond what the output's file system holds in a name
};

// Why a source cannot be converted; none when it has a picture.
std::optional<Failure> SourceFailure(const MediaFacts& facts);

// "not a video the media library can read"
QString FailureText(Failure failure);

// What the runner found wrong with a run that ended: "the encoder ended
// with exit code 3", "the output is incomplete".
QString EncoderExitText(int exitCode, bool crashed);
QString IncompleteOutputText();

// Of the encoder's last lines, those that say what went wrong ("No title
// found.", "scan: unrecognized file type"), without their time stamps: its
// statistics, progress and closing lines are left out.
QStringList EncoderErrorLines(const QStringList& encoderLines);

// A failed run's reason: the last of the encoder's error lines, else the
// first of the runner's findings.
QString RunFailureText(const QStringList& findings, const QStringList& encoderLines);
