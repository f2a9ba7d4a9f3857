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
