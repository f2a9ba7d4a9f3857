#include "probe/FrameReader.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/log.h>
#include <libswscale/swscale.h>
}

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QMetaObject>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <condition_variable>
#include <deque>
#include <list>
#include <mutex>
#include <thread>

namespace {

// FFmpeg writes its complaints to standard error unless told otherwise; a
// file it cannot read is an answer here, not a message.
void SilenceFfmpeg() {
  static std::once_flag once;
  std::call_once(once, [] {
    av_log_set_level(AV_LOG_QUIET);
    av_log_set_callback([](void*, int, const char*, va_list) {});
  });
}

// A time this far ahead of the picture shown is reached by decoding on, even
// when the index does not say it is before the next key frame.
constexpr double kForwardSeconds = 3.0;
// How far before the time a seek first aims when the demuxer landed after it
// (MPEG-TS has no index: its seeks land on any packet, and the decoder skips
// to the next key frame); doubled on each try, then the file is read from the
// start.
constexpr double kFirstBackSeconds = 2.0;
constexpr int kBackTries = 6;

const QString kNotVideo = QStringLiteral("The file is not a video FFmpeg can read.");
const QString kNoVideoStream = QStringLiteral("The file has no video stream.");
const QString kNoDecoder = QStringLiteral("FFmpeg cannot decode this video's format.");
const QString kPastEnd = QStringLiteral("The time is past the end of the video.");
const QString kBeforeStart = QStringLiteral("The time is before the start of the video.");
const QString kNoPicture = QStringLiteral("No picture could be decoded at that time.");

// What tells a file from the same file rewritten.
struct FileStamp {
  QString Path;
  qint64 Size = -1;
  qint64 Modified = 0;
  bool operator==(const FileStamp& o) const { return Path == o.Path && Size == o.Size && Modified == o.Modified; }
};

FileStamp StampOf(const QString& path) {
  const QFileInfo info(path);
  return FileStamp{path, info.size(), info.lastModified().toMSecsSinceEpoch()};
}

int64_t FramePts(const AVFrame* frame) {
  return frame->best_effort_timestamp != AV_NOPTS_VALUE ? frame->best_effort_timestamp : frame->pts;
}

// One open video: the demuxer, the decoder and where the decoder is. The
// frame shown for the last time asked (held_) and the first one after it
// (next_) are kept, so a later time in the same stretch decodes on from there.
class Decoder {
 public:
  Decoder() { SilenceFfmpeg(); }
  ~Decoder() { Close(); }
  Decoder(const Decoder&) = delete;
  Decoder& operator=(const Decoder&) = delete;

  VideoFrame Read(const QString& path, double seconds, QSize fit) {
    VideoFrame result;
    result.Seconds = seconds;
    if (!std::isfinite(seconds) || seconds < 0) {
      result.Problem = kBeforeStart;
      return result;
    }
    const FileStamp stamp = StampOf(path);
    if (!(stamp == stamp_) || !format_) {
      Close();
      problem_ = Open(stamp);
    }
    if (!problem_.isEmpty()) {
      result.Problem = problem_;
      return result;
    }
    // Up to a frame's length past the duration still gives the last frame:
    // some containers' durations end at the last frame's start.
    if (duration_ > 0 && seconds > duration_ + frameSeconds_ + 0.0005) {
      result.Problem = kPastEnd;
      return result;
    }
    const AVRational base = format_->streams[stream_]->time_base;
    const int64_t target = origin_ + std::llround(seconds * base.den / base.num);
    if (!Reach(target)) {
      result.Problem = kNoPicture;
      return result;
    }
    result.Picture = Scaled(held_, fit);
    if (result.Picture.isNull()) result.Problem = kNoPicture;
    return result;
  }

 private:
  QString Open(const FileStamp& stamp) {
    stamp_ = stamp;
    const QByteArray name = QFile::encodeName(stamp.Path);
    if (avformat_open_input(&format_, name.constData(), nullptr, nullptr) < 0) {
      format_ = nullptr;
      return kNotVideo;
    }
    if (avformat_find_stream_info(format_, nullptr) < 0) return kNotVideo;
    // A cover picture in a music file is a video stream of one frame, not a
    // video.
    stream_ = av_find_best_stream(format_, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (stream_ >= 0 && (format_->streams[stream_]->disposition & AV_DISPOSITION_ATTACHED_PIC)) stream_ = -1;
    for (unsigned i = 0; stream_ < 0 && i < format_->nb_streams; ++i) {
      const AVStream* s = format_->streams[i];
      if (s->codecpar->codec_type == AVMEDIA_TYPE_VIDEO && !(s->disposition & AV_DISPOSITION_ATTACHED_PIC))
        stream_ = static_cast<int>(i);
    }
    if (stream_ < 0) return kNoVideoStream;
    AVStream* stream = format_->streams[stream_];
    const AVCodec* codec = avcodec_find_decoder(stream->codecpar->codec_id);
    if (!codec) return kNoDecoder;
    codec_ = avcodec_alloc_context3(codec);
    if (!codec_ || avcodec_parameters_to_context(codec_, stream->codecpar) < 0) return kNoDecoder;
    // The decoder's own threads: frame threads for a long decode after a
    // seek, slice threads where the stream allows them.
    codec_->thread_count = 0;
    codec_->thread_type = FF_THREAD_FRAME | FF_THREAD_SLICE;
    codec_->pkt_timebase = stream->time_base;
    if (avcodec_open2(codec_, codec, nullptr) < 0) return kNoDecoder;
    packet_ = av_packet_alloc();
    held_ = av_frame_alloc();
    next_ = av_frame_alloc();
    if (!packet_ || !held_ || !next_) return kNoPicture;

    // Times count from the start of the file (the container's start time:
    // an MPEG-TS one starts at a second or more), as a player shows them.
    if (format_->start_time != AV_NOPTS_VALUE)
      origin_ = av_rescale_q(format_->start_time, AV_TIME_BASE_Q, stream->time_base);
    else if (stream->start_time != AV_NOPTS_VALUE)
      origin_ = stream->start_time;
    else
      origin_ = 0;
    if (format_->duration != AV_NOPTS_VALUE && format_->duration > 0)
      duration_ = static_cast<double>(format_->duration) / AV_TIME_BASE;
    else if (stream->duration != AV_NOPTS_VALUE && stream->duration > 0)
      duration_ = static_cast<double>(stream->duration) * av_q2d(stream->time_base);
    const AVRational rate = stream->avg_frame_rate.num > 0 ? stream->avg_frame_rate : stream->r_frame_rate;
    frameSeconds_ = rate.num > 0 && rate.den > 0 ? std::min(1.0, av_q2d(av_inv_q(rate))) : 0;
    // MPEG-TS's index is made from every packet read, key frame or not.
    indexTrusted_ = std::strstr(format_->iformat->name, "mpegts") == nullptr;
    return QString();
  }

  void Close() {
    av_frame_free(&held_);
    av_frame_free(&next_);
    av_packet_free(&packet_);
    avcodec_free_context(&codec_);
    avformat_close_input(&format_);
    sws_freeContext(scaler_);
    scaler_ = nullptr;
    stream_ = -1;
    duration_ = 0;
    frameSeconds_ = 0;
    origin_ = 0;
    hasHeld_ = hasNext_ = ended_ = inputEnded_ = false;
    stamp_ = FileStamp();
  }

  // Leaves held_ at the frame shown at target; false when there is none.
  bool Reach(int64_t target) {
    if (hasHeld_ && FramePts(held_) <= target) {
      if (ended_ || (hasNext_ && FramePts(next_) > target)) return true;
      if (SameStretch(target)) {
        DecodeTo(target);
        return true;
      }
    }
    const double seconds = av_q2d(format_->streams[stream_]->time_base);
    int64_t back = 0;
    for (int tries = 0;; ++tries) {
      const bool fromStart = tries > kBackTries || target - back <= origin_;
      if (fromStart) {
        // The one way back to the start that works in every container.
        const FileStamp stamp = stamp_;
        Close();
        problem_ = Open(stamp);
        if (!problem_.isEmpty()) return false;
      } else if (av_seek_frame(format_, stream_, target - back, AVSEEK_FLAG_BACKWARD) >= 0) {
        avcodec_flush_buffers(codec_);
        hasHeld_ = hasNext_ = ended_ = inputEnded_ = false;
      } else {
        back = back == 0 ? std::llround(kFirstBackSeconds / seconds) : back * 2;
        continue;
      }
      DecodeTo(target);
      if (hasHeld_) return true;
      if (fromStart) {
        // A time before the first frame shows the first frame.
        if (!hasNext_) return false;
        std::swap(held_, next_);
        hasHeld_ = true;
        hasNext_ = false;
        return true;
      }
      back = back == 0 ? std::llround(kFirstBackSeconds / seconds) : back * 2;
    }
  }

  // Whether target is reached from held_ by decoding on rather than seeking:
  // near enough, or before the next key frame by the index.
  bool SameStretch(int64_t target) const {
    const AVStream* stream = format_->streams[stream_];
    const int64_t from = FramePts(held_);
    if ((target - from) * av_q2d(stream->time_base) <= kForwardSeconds) return true;
    if (!indexTrusted_) return false;
    const AVIndexEntry* key =
        avformat_index_get_entry_from_timestamp(const_cast<AVStream*>(stream), target, AVSEEK_FLAG_BACKWARD);
    return key && key->timestamp <= from;
  }

  // Decodes until the next frame is after target or the video ends; held_ is
  // then the last frame at or before it, if any came.
  void DecodeTo(int64_t target) {
    for (;;) {
      if (!hasNext_) {
        if (ended_ || !Decode(next_)) return;
        hasNext_ = true;
      }
      if (FramePts(next_) > target) return;
      std::swap(held_, next_);
      hasHeld_ = true;
      hasNext_ = false;
    }
  }

  // The decoder's next frame into frame; false at the end of the video.
  bool Decode(AVFrame* frame) {
    for (;;) {
      const int received = avcodec_receive_frame(codec_, frame);
      if (received == 0) {
        if (FramePts(frame) == AV_NOPTS_VALUE) frame->best_effort_timestamp = hasHeld_ ? FramePts(held_) : origin_;
        return true;
      }
      if (received != AVERROR(EAGAIN) || inputEnded_) {
        ended_ = true;
        return false;
      }
      if (av_read_frame(format_, packet_) < 0) {
        // Drained: the frames the decoder still holds come out, then the end.
        inputEnded_ = true;
        avcodec_send_packet(codec_, nullptr);
        continue;
      }
      // A damaged packet is skipped; the decoder goes on at the next one.
      if (packet_->stream_index == stream_) avcodec_send_packet(codec_, packet_);
      av_packet_unref(packet_);
    }
  }

  QImage Scaled(const AVFrame* frame, QSize fit) {
    if (frame->width <= 0 || frame->height <= 0) return QImage();
    AVRational aspect = av_guess_sample_aspect_ratio(format_, format_->streams[stream_], const_cast<AVFrame*>(frame));
    if (aspect.num <= 0 || aspect.den <= 0) aspect = AVRational{1, 1};
    const int displayWidth =
        std::max(1, static_cast<int>(std::lround(static_cast<double>(frame->width) * aspect.num / aspect.den)));
    QSize size(displayWidth, frame->height);
    if (!fit.isEmpty()) size.scale(fit, Qt::KeepAspectRatio);
    size = size.expandedTo(QSize(1, 1));
    QImage image(size, QImage::Format_RGB32);
    if (image.isNull()) return QImage();
    // AV_PIX_FMT_RGB32 is the same native-endian 0xAARRGGBB word as
    // QImage::Format_RGB32.
    scaler_ = sws_getCachedContext(scaler_, frame->width, frame->height, static_cast<AVPixelFormat>(frame->format),
                                   size.width(), size.height(), AV_PIX_FMT_RGB32, SWS_BILINEAR, nullptr, nullptr,
                                   nullptr);
    if (!scaler_) return QImage();
    uint8_t* planes[4] = {image.bits(), nullptr, nullptr, nullptr};
    int strides[4] = {static_cast<int>(image.bytesPerLine()), 0, 0, 0};
    if (sws_scale(scaler_, frame->data, frame->linesize, 0, frame->height, planes, strides) <= 0) return QImage();
    return image;
  }

  FileStamp stamp_;
  QString problem_;
  AVFormatContext* format_ = nullptr;
  AVCodecContext* codec_ = nullptr;
  AVPacket* packet_ = nullptr;
  AVFrame* held_ = nullptr;
  AVFrame* next_ = nullptr;
  SwsContext* scaler_ = nullptr;
  int stream_ = -1;
  int64_t origin_ = 0;  // the stream's time stamp at 0 s
  double duration_ = 0;
  double frameSeconds_ = 0;  // a frame's length, by the average rate
  bool indexTrusted_ = false;
  bool hasHeld_ = false;
  bool hasNext_ = false;
  bool ended_ = false;       // the decoder has given its last frame
  bool inputEnded_ = false;  // the demuxer has given its last packet
};

struct Asked {
  int Ticket = 0;
  QString Path;
  double Seconds = 0;
  QSize Fit;
  int Channel = 0;
};

}  // namespace

VideoFrame ReadVideoFrame(const QString& path, double seconds, QSize fit) {
  Decoder decoder;
  return decoder.Read(path, seconds, fit);
}

struct FrameReader::Worker {
  std::mutex Lock;
  std::condition_variable Wake;
  std::deque<Asked> Waiting;
  bool Stopping = false;
  std::thread Thread;

  // Touched by the thread alone.
  Decoder Video;
  struct Made {
    FileStamp File;
    double Seconds;
    QSize Fit;
    VideoFrame Frame;
  };
  std::list<Made> Cache;  // the most recently used first
  static constexpr size_t kCacheSize = 48;

  VideoFrame Read(const Asked& asked) {
    const FileStamp file = StampOf(asked.Path);
    for (auto made = Cache.begin(); made != Cache.end(); ++made) {
      if (made->File == file && made->Seconds == asked.Seconds && made->Fit == asked.Fit) {
        Cache.splice(Cache.begin(), Cache, made);
        return made->Frame;
      }
    }
    VideoFrame frame = Video.Read(asked.Path, asked.Seconds, asked.Fit);
    // Problems are not kept: a file still being written may read later.
    if (!frame.Picture.isNull()) {
      Cache.push_front(Made{file, asked.Seconds, asked.Fit, frame});
      if (Cache.size() > kCacheSize) Cache.pop_back();
    }
    return frame;
  }
};

FrameReader::FrameReader(QObject* parent) : QObject(parent), worker_(std::make_unique<Worker>()) {
  qRegisterMetaType<VideoFrame>("VideoFrame");
  worker_->Thread = std::thread([this, worker = worker_.get()] {
    std::unique_lock<std::mutex> lock(worker->Lock);
    for (;;) {
      worker->Wake.wait(lock, [worker] { return worker->Stopping || !worker->Waiting.empty(); });
      if (worker->Stopping) return;
      const Asked asked = worker->Waiting.front();
      worker->Waiting.pop_front();
      lock.unlock();
      const VideoFrame frame = worker->Read(asked);
      // Delivered on the reader's own thread, and dropped if it is gone by
      // then.
      QMetaObject::invokeMethod(this, [this, ticket = asked.Ticket, frame] { emit FrameRead(ticket, frame); },
                                Qt::QueuedConnection);
      lock.lock();
    }
  });
}

FrameReader::~FrameReader() {
  {
    std::lock_guard<std::mutex> lock(worker_->Lock);
    worker_->Stopping = true;
    worker_->Waiting.clear();
  }
  worker_->Wake.notify_one();
  worker_->Thread.join();
}

void FrameReader::Request(int ticket, const QString& path, double seconds, QSize fit, int channel) {
  {
    std::lock_guard<std::mutex> lock(worker_->Lock);
    auto& waiting = worker_->Waiting;
    const auto sameChannel = [channel](const Asked& a) { return a.Channel == channel; };
    if (channel != 0) waiting.erase(std::remove_if(waiting.begin(), waiting.end(), sameChannel), waiting.end());
    waiting.push_back(Asked{ticket, path, seconds, fit, channel});
  }
  worker_->Wake.notify_one();
}

void FrameReader::Cancel() {
  std::lock_guard<std::mutex> lock(worker_->Lock);
  worker_->Waiting.clear();
}
