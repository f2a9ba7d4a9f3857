#pragma once
// The frame rate a classic profile's job asks the encoder for.

#include <QString>
#include <QStringList>
#include <optional>

// The peak frame rate of a preset in the shipped preset file: 30 for the
// device presets, none for those that keep the source's rate and for no
// preset at all.
std::optional<int> PresetPeakFrameRate(const QString& presetName);

// "-r" and the source's rate when FrameRateFor knows it; over the peak, the
// peak with "--pfr", since the source's rate would override the preset's
// limit. Nothing for a rate FrameRateFor does not know.
QStringList FrameRateOptions(const QString& sourceFrameRate, std::optional<int> peak);
