#pragma once
// What the encode tests start from: the facts a probe would have found, a
// file's settings, the panel set to the same choices, and real media.

#include <QString>

#include "app/MainWindow.h"
#include "probe/MediaFacts.h"
#include "probe/MediaInfoDll.h"
#include "model/FileSettings.h"

// A source with one video stream and one AAC audio stream, as the probe
// reads it: length "hh:mm:ss", width in pixels, the stream's own bitrate in
// kbit/s, no frame rate the encoder is told about and no text stream.
MediaFacts OneAudioFacts(const QString& length = QStringLiteral("00:00:03"),
                         const QString& width = QStringLiteral("320"), const QString& bitrate = QStringLiteral("1000"));

// Profile and container; two-pass off, AAC at 160 kbit/s, no tune, bitrate
// 700 without "Auto" or "Original bitrate", mixdown Dolby Surround (dpl1), gain 0,
// English audio, no cut range.
FileSettings PlainSettings(int profile, int format);

// The same choices on the panel of a started program, as a person made them.
void SetPanel(MainWindow& form, int profile, int format);

// One MediaInfo parameter of a file, read through the program's binding of
// libmediainfo (loaded by the program's start-up).
QString MediaInfoField(const QString& file, MediaInfoDll::StreamKind kind, const QString& parameter);

// The words bash reads from a command line, the program's first.
QStringList WordsAShellReads(const QString& line);

// A copy of a 3 s clip of 320x180 at 10 fps with one English AAC stream,
// from the shared media catalogue; false when it could not be made.
bool CopyOfShortClip(const QString& path);

// An MKV of 160x90 at 10 fps with two AAC streams tagged Hungarian and English,
// copied from the shared media catalogue.
bool MakeTwoLanguageClip(const QString& path, int seconds);
