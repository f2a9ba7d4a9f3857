#pragma once
// Turning MediaInfo's texts for people into the values the probe needs: the
// source length, the bitrate in kbit/s, the encoder's frame-rate argument and
// the inner part of a menu identifier. Both the unit words of old MediaInfo
// builds ("1h 2mn 5s", "2 500 Kbps", "10.5 Mbps") and those of current ones
// ("1 h 2 min 5 s 0 ms", "1 269 kb/s", "12.0 Mb/s", "193 b/s") are understood.

#include <QString>

// The text with every blank (U+0020 only) deleted.
QString RemoveBlanks(const QString& text);

// The parts of a duration as found, digits kept as written; empty when absent.
struct DurationParts {
  QString Hours;
  QString Minutes;
  QString Seconds;
};

DurationParts ParseDurationText(const QString& text);

// The whole seconds the parts give, from 0 to the largest int; an empty part
// counts as 0.
int LengthSeconds(const DurationParts& parts);

// A kilobit text loses its unit and blanks ("1 269 kb/s" gives "1269"); a
// megabit or bit text becomes kilobits in the user's number format ("10.5
// Mbps" gives "10500", "4 186 b/s" gives "4.186"). Any other text, and a
// megabit or bit text without a number in front, is returned unchanged.
QString NormalizeBitrateText(const QString& text);

// The encoder's "-r" value for a frame rate MediaInfo reports exactly as one
// of the known rates ("25.000" gives "25"); empty for any other text.
QString FrameRateFor(const QString& frameRate);

// The characters between the first "(" and the first ")" ("1 (0x1)" gives
// "0x1"); a missing "(" counts as in front of the text, and a ")" missing or
// in front of the "(" gives the empty text.
QString ExtractParenthesized(const QString& text);

// A count, size or time part as a whole number; empty or non-numeric text gives 0.
int NumberOrZero(const QString& text);
