#pragma once
// Test media made with ffmpeg in a folder of the test's own.

#include <QString>
#include <QStringList>

// Runs ffmpeg with the given arguments (after "-y -v error"), writing
// outputPath; returns true when the file was made.
bool RunFfmpeg(const QStringList& arguments, const QString& outputPath);

// A small clip: seconds long, width x height, with one AAC audio stream
// tagged with language (ISO 639-2, empty for none).
bool MakeClip(const QString& path, int seconds, int width = 320, int height = 180, const QString& language = QStringLiteral("eng"));

// A black clip with 5.1 AC-3 audio tagged Hungarian and a Hungarian DVD
// bitmap subtitle marked forced, a white bar from 0.1 s to about 3.5 s: what
// an encoder's foreign-audio search burns into the picture. rate is an
// ffmpeg frame rate ("30000/1001").
bool MakeSurroundClipWithForcedSubtitle(const QString& path, int seconds, int width, int height, const QString& rate);

// The brightest luma value of the frames between from and to seconds, in 8
// bits (16 is black); -1 when ffmpeg cannot read the file.
int BrightestLuma(const QString& file, double from, double to);
