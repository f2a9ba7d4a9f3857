#pragma once
// The sources the probe tests read, made once per test program by ffmpeg in
// a temporary folder. A path is empty when ffmpeg could not make the file.

#include <QString>

struct ProbeMedia {
  QString TwoLanguages;         // mkv 160x90, 5 fps, 2 s; audio hun, eng; subtitles eng, hun, hun
  QString TwelveAudio;          // mkv 160x90, 1 s; 12 audio streams tagged eng
  QString TwentyFiveSubtitles;  // mkv 160x90, 1 s; 25 subtitle streams tagged fre
  QString AudioOnly;            // m4a, 1 s
  QString Ntsc;                 // DVD MPEG-2 NTSC, 720x480 at 29.97 fps, 1 s
  QString OneHour;              // mkv 16x16, 1 fps, 1 h 2 min 5 s
  QString TransportStream;      // MPEG-TS 160x90 with programme (menu) ids
  QString StillPicture;         // mp4 320x180, 10 fps, 2 s of one grey: a video bitrate of a few kb/s
  QString NonAsciiName;         // a copy of TwoLanguages under a name with accents
  QString Missing;              // a path where no file exists
  QString NotAVideo;            // a text file named broken.mp4
};

const ProbeMedia& Media();
