#pragma once
// Puts a job on a started program by hand: the facts the probe would have
// found, and the panel as the settings would have left it.

#include <QString>

#include "app/qvmainf.h"
#include "probe/MediaInfoDll.h"

// A source with one AAC audio stream, as the probe records it; the cut window
// holds the whole length.
void SetProbedSource(TForm1& form, const QString& file, const QString& length = QStringLiteral("00:00:03"),
                     const QString& width = QStringLiteral("320"), const QString& bitrate = QStringLiteral("1000"));

// Profile and container; two-pass off, AAC at 160 kbit/s, no tune, bitrate
// spin at 700 without "Auto" or "Original bitrate".
void SetPanel(TForm1& form, int profile, int format);

// One MediaInfo parameter of a file, read through the program's binding of
// libmediainfo (loaded by the program's start-up).
QString MediaInfoField(const QString& file, MediaInfoDll::StreamKind kind, const QString& parameter);

// An MKV of 160x90 at 10 fps with two AAC streams tagged Hungarian and English.
bool MakeTwoLanguageClip(const QString& path, int seconds);
