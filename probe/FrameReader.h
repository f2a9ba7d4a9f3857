#pragma once
// A picture of a video at a time, decoded with FFmpeg's libraries.
//
// The one file of the core that uses QtGui, for QImage alone (the layers test
// allows it here and nowhere else); FFmpeg's headers stay in the .cpp.

#include <QImage>
#include <QMetaType>
#include <QObject>
#include <QSize>
#include <QString>
#include <memory>

struct VideoFrame {
  // Scaled to fit the size asked for, keeping the display aspect (the sample
  // aspect ratio honoured); an empty size asks for the display size itself.
  // Null when there is none.
  QImage Picture;
  double Seconds = 0;  // the time asked for
  // Why there is no picture, in English, one short sentence; empty when there
  // is one.
  QString Problem;
};
Q_DECLARE_METATYPE(VideoFrame)

// The frame shown at `seconds` from the start of the file (the last frame
// whose presentation time is at or before it): seeks to the key frame before
// it and decodes forward to it. A time from the last frame to the file's
// duration (and up to a frame's length past it) gives the last frame; a time
// later than that, or a negative one, gives a Problem. Blocking; for the worker thread and for tests.
VideoFrame ReadVideoFrame(const QString& path, double seconds, QSize fit);

// Reads frames on a thread of its own, keeping the last file open there and
// the last pictures made (48, by path, time and size). Requests are answered
// in order of arrival, except that a newer request on the same channel drops
// that channel's requests still waiting (a moving slider asks many times;
// only its latest position matters); channel-0 requests (the default) are
// never dropped.
class FrameReader : public QObject {
  Q_OBJECT
 public:
  explicit FrameReader(QObject* parent = nullptr);
  ~FrameReader() override;  // waits for a read in progress; what waits is dropped

  void Request(int ticket, const QString& path, double seconds, QSize fit, int channel = 0);
  // Drops every request not yet read.
  void Cancel();

 signals:
  void FrameRead(int ticket, const VideoFrame& frame);

 private:
  struct Worker;
  std::unique_ptr<Worker> worker_;
};
