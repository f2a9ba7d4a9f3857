#pragma once
// Each profile's stable name and what it is for. A script names a profile by
// its stable name on any machine and in any interface language: the names
// never change, and a new profile gets a new one.

#include <QString>
#include <array>

#include "settings/BuiltInPresets.h"

namespace Profiles {

struct ProfileName {
  const char* Name;     // lowercase ASCII words joined by hyphens
  const char* Purpose;  // English, one short line
};

// By profile index, in box order.
inline constexpr std::array<ProfileName, kProfileCount> kProfileNames{{
    {"normal", "H.264 at the source's size, for general playback"},
    {"high", "better H.264 at the source's size, with decomb"},
    {"ipod", "H.264 MP4 for old iPods, 320x240"},
    {"ipod-touch", "H.264 MP4 for the iPod touch, up to 960x640"},
    {"iphone-old", "H.264 MP4 for the first iPhones, up to 960x640"},
    {"iphone-4", "H.264 MP4 for the iPhone 4, up to 960x640"},
    {"ipad", "H.264 MP4 for the first iPad, up to 720p"},
    {"android-mid", "H.264 for small Android phones, up to 480x270"},
    {"android-high", "H.264 for larger Android phones, up to 576p"},
    {"appletv", "H.264 MP4 for the first Apple TV (.m4v), up to 960x720"},
    {"appletv-2", "H.264 MP4 for the Apple TV 2 (.m4v), up to 720p"},
    {"appletv-3", "H.264 MP4 for the Apple TV 3 (.m4v), up to 1080p"},
    {"custom", "x264 with every setting taken from the settings panel (qv.ini)"},
    {"general-1080p", "any player: H.264 up to 1080p30, MKV or MP4"},
    {"hq-1080p-surround", "higher quality, slower H.264 up to 1080p30, MKV or MP4"},
    {"apple-1080p60", "iPhone, iPad, Apple TV: H.264 up to 1080p60, MP4 only"},
    {"chromecast-1080p60", "Chromecast and Google TV: H.264 up to 1080p60, MP4 only"},
    {"android-1080p", "today's Android phones and tablets: H.264 up to 1080p30, MKV or MP4"},
    {"amazon-fire-1080p", "Fire TV and Fire tablets: H.264 up to 1080p30, MKV or MP4"},
    {"roku-4k-hevc", "Roku 4K players: H.265 up to 2160p60, MKV or MP4"},
    {"playstation-1080p", "PlayStation consoles: H.264 up to 1080p30, MP4 only"},
    {"xbox-1080p", "Xbox consoles: H.264 up to 1080p30, MP4 only"},
    {"h265-mkv-archive", "keeping a collection small: 10-bit H.265 up to 1080p30, MKV only"},
    {"h265-nvenc-1080p", "fast H.265 up to 1080p on an Nvidia graphics card (NVENC)"},
    {"h265-qsv-1080p", "fast H.265 up to 1080p with Intel Quick Sync (QSV)"},
    {"h265-vcn-1080p", "fast H.265 up to 1080p on an AMD graphics card (VCN)"},
}};

// The stable name of a profile index; empty outside the box.
QString StableName(int profile);

// What a profile index is for; empty outside the box.
QString Purpose(int profile);

// The profile index of a stable name, in any case; -1 when none has it.
int ProfileOfStableName(const QString& name);

}  // namespace Profiles
