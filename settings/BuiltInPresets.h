#pragma once
// The profiles for today's devices, appended to the profile box after the
// custom profile. Each hands the video to one of HandBrakeCLI's own built-in
// presets: codec, size limit, frame rate, rate control and filters are the
// preset's; the program still chooses audio, subtitles, the output name, the
// cut range and, where the preset allows both, the container.

#include <QStringList>
#include <array>
#include <cstddef>

namespace Profiles {

// Items of the container box.
enum class Container { Mkv = 0, Mp4 = 1 };

struct BuiltInPreset {
  const char* Caption;     // English: the box's item and the log line
  const char* PresetName;  // HandBrakeCLI's built-in preset
  const char* Encoder;     // the hardware video encoder it needs; "" for none
  bool AllowsMkv;
  bool AllowsMp4;
  Container Default;  // when the container box has no choice
};

inline constexpr int kFirstBuiltInPreset = 13;

// By profile index from kFirstBuiltInPreset on. The language files' section
// [PROFILES] translates the captions in this order. The hardware ones stay
// last, so the software ones keep their places whatever the machine offers.
inline constexpr std::array<BuiltInPreset, 13> kBuiltInPresets{{
    {"General 1080p", "Fast 1080p30", "", true, true, Container::Mp4},
    {"HQ 1080p Surround", "HQ 1080p30 Surround", "", true, true, Container::Mp4},
    {"Apple 1080p60", "Apple 1080p60 Surround", "", false, true, Container::Mp4},
    {"Chromecast 1080p60", "Chromecast 1080p60 Surround", "", false, true, Container::Mp4},
    {"Android 1080p", "Android 1080p30", "", true, true, Container::Mp4},
    {"Amazon Fire 1080p", "Amazon Fire 1080p30 Surround", "", true, true, Container::Mp4},
    {"Roku 4K HEVC", "Roku 2160p60 4K HEVC Surround", "", true, true, Container::Mkv},
    {"PlayStation 1080p", "Playstation 1080p30 Surround", "", false, true, Container::Mp4},
    {"Xbox 1080p", "Xbox 1080p30 Surround", "", false, true, Container::Mp4},
    {"H.265 MKV (archive)", "H.265 MKV 1080p30", "", true, false, Container::Mkv},
    {"H.265 NVENC 1080p", "H.265 NVENC 1080p", "nvenc_h265", true, true, Container::Mp4},
    {"H.265 QSV 1080p", "H.265 QSV 1080p", "qsv_h265", true, true, Container::Mp4},
    {"H.265 VCN 1080p", "H.265 VCN 1080p", "vce_h265", true, true, Container::Mp4},
}};

// Items of the profile box: the thirteen classic ones, then the built-in
// presets.
inline constexpr int kProfileCount = kFirstBuiltInPreset + static_cast<int>(kBuiltInPresets.size());

// The built-in preset of a profile index; null for the classic profiles and
// outside the box.
constexpr const BuiltInPreset* BuiltInPresetOf(int profileIndex) {
  return profileIndex >= kFirstBuiltInPreset && profileIndex < kProfileCount
             ? &kBuiltInPresets[static_cast<std::size_t>(profileIndex - kFirstBuiltInPreset)]
             : nullptr;
}

// True when the preset allows one container only, which the program then
// forces.
constexpr bool HasOneContainer(const BuiltInPreset& preset) { return preset.AllowsMkv != preset.AllowsMp4; }

// The English captions of the built-in presets, in box order.
QStringList BuiltInPresetCaptions();

}  // namespace Profiles
