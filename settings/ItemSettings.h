#pragma once
// Plain decisions about a video item's copy of the panel: the width and
// audio bitrate choices as the item stores them, and the one-line summary
// the batch writes into the log.

#include <QString>
#include <QStringList>
#include <optional>

struct FileSettings;

// The 11 width choices put into ResizeBox when an item is applied.
const QStringList& ResizeChoiceTable();

// The width an item stores for a ResizeBox text: the number before the first
// " px" (or the whole text), 0 for a text that is no number ("Original").
// Empty when that number is not one of the offered widths.
std::optional<int> ResizeWidthFromText(const QString& text);

// The position of a width in the width choices (0 for "keep the source
// width"); -1 for any other value.
int ResizeChoicePosition(int width);

// kbit/s of the audio bitrate choice at an index, empty for no such choice.
std::optional<int> AudioBitrateForIndex(int index);
// The choice index of an audio bitrate in kbit/s; -1 for any other value.
int AudioBitrateIndex(int kbps);

// The item as one line of comma-ended tokens, for the log only.
QString ItemSettingsSummary(const FileSettings& item);
