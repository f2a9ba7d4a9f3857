#pragma once
// What the media library tells about one source, as read: stream counts,
// identifiers, audio formats and languages, text streams, the length, the
// bitrate, frame rate, TV standard and picture size. Nothing here is decided.

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

// A fixed array addressed from 1, as the per-stream fields are: element k
// belongs to stream number k - 1.
template <typename T, int N>
class OneBased {
 public:
  T& operator[](int k) { return items_.at(static_cast<size_t>(k - 1)); }
  const T& operator[](int k) const { return items_.at(static_cast<size_t>(k - 1)); }
  static constexpr int size() { return N; }
  void fill(const T& value) { items_.fill(value); }

 private:
  std::array<T, N> items_{};
};

struct MediaFacts {
  bool Opened = false;  // the library could open the file
  QString Format;       // the container the library recognised; empty when none
  QString FileExtension;
  int VideoStreamCount = 0;
  int AudioStreamCount = 0;
  int TextStreamCount = 0;
  OneBased<QString, 5> VideoId;
  OneBased<QString, 10> AudioId;
  OneBased<QString, 10> AudioFormat;
  OneBased<QString, 10> AudioLanguage;
  OneBased<int, 10> AudioChannels;    // 0 when the library does not say
  OneBased<QString, 10> AudioMenuId;  // the part in brackets
  OneBased<QString, 5> VideoMenuId;   // as the library writes it
  QStringList TextLang;               // the first 20 text streams, listed or not
  QStringList TextFormat;
  QString DurationText;       // the video stream's, else the file's
  QString BitrateText;        // the video stream's, else the file's overall
  bool BitrateIsOverall = false;
  QString FrameRate;
  QString VideoStandard;
  QString Width;
  QString Height;
  double DurationSeconds = -1;  // the file's duration; negative when unknown
};
