#pragma once
// What a stored qv.ini value puts on its control at start-up, and the text a
// control's state is stored as. Values are compared as exact texts; anything
// unexpected takes the documented fallback, never an error.

#include <QPoint>
#include <QString>
#include <optional>

#include "settings/Profiles.h"

namespace StoredValues {

// Every key of section [Quillvane] with the value start-up uses when the key
// is absent.
struct Key {
  const char* name;
  const char* missing;
};
inline constexpr Key kFormat{"Format", "mkv"};
inline constexpr Key kTwopass{"Twopass", "1"};
inline constexpr Key kDecomb{"Decomb", "1"};
inline constexpr Key kNoautocrop{"Noautocrop", "0"};
inline constexpr Key kAlwaysMakeASample{"AlwaysMakeASample", "0"};
inline constexpr Key kAutoBitrate{"AutoBitrate", "1"};
inline constexpr Key kOriginalBitrate{"OriginalBitrate", ""};
inline constexpr Key kVBitrate{"VBitrate", "2500"};
inline constexpr Key kGain{"Gain", "0"};
inline constexpr Key kKeepAllAudio{"KeepAllAudio", ""};
// A missing codec or audio bitrate is the first start's (AAC at 192 kbit/s),
// never none: the encoder would get an empty option.
inline constexpr Key kACodec{"ACodec", "0"};
inline constexpr Key kABitrate{"ABitrate", "2"};
inline constexpr Key kKeepSub{"KeepSub", "1"};
inline constexpr Key kTune{"Tune", ""};
inline constexpr Key kPresets{"Presets", ""};
inline constexpr Key kDefaultAudioLang{"DefaultAudioLang", ""};
inline constexpr Key kDefaultSubLang{"DefaultSubLang", ""};
// The interface language's name; empty: the user's language.
inline constexpr Key kLang{"Lang", ""};
// The web pages of the settings panel's bottom row, so a build or a user
// can point them elsewhere.
inline constexpr Key kDonateUrl{"DonateUrl", "https://quillvane.example/donate"};
inline constexpr Key kHomeUrl{"HomeUrl", "https://quillvane.example/"};
inline constexpr Key kSocialUrl{"SocialUrl", "https://social.quillvane.example/@quillvane"};
// The window's place on the desktop (its top-left corner), written as it
// closes and read by the window alone; missing, it starts centred.
inline constexpr Key kWindowLeft{"WindowLeft", ""};
inline constexpr Key kWindowTop{"WindowTop", ""};
// How many files of a batch the window converts at once; written only when
// the person chooses it.
inline constexpr Key kConversionsAtOnce{"ConversionsAtOnce", "1"};
// Where outputs are written: "beside" their sources, or an absolute folder;
// written only when the person chooses.
inline constexpr Key kSaveTo{"SaveTo", "beside"};

constexpr int kVBitrateMin = 700;
constexpr int kVBitrateMax = 300000;
constexpr int kVBitrateFallback = 2500;
constexpr int kGainMin = -20;
constexpr int kGainMax = 20;
// The profile selected and applied when Presets is missing or unknown.
constexpr int kFallbackProfile = Profiles::kCustomProfile;

// A whole number in decimal, or fallback when the text is not one.
int WholeNumber(const QString& text, int fallback);

// Stored value -> control.
int FormatIndex(const QString& value);        // "mkv": 0 (MKV); else 1 (MP4)
int TwopassIndex(const QString& value);       // "1": 0 ("Yes"); else 1 ("No")
bool TickedOnlyByOne(const QString& value);   // Decomb, AutoBitrate
bool TickedUnlessZero(const QString& value);  // Noautocrop, AlwaysMakeASample, OriginalBitrate, KeepAllAudio
int VideoBitrate(const QString& value);       // within 700 .. 300000, 2500 when no number
int Gain(const QString& value);               // within -20 .. 20, 0 when no number
int AudioCodecIndex(const QString& value);    // "0".."2", else -1
// "0" .. choiceCount-1 (the choices offered for the codec), else -1.
int AudioBitrateIndex(const QString& value, int choiceCount);
int SubtitleModeIndex(const QString& value);  // "1".."3": 0..2, else -1
int TuneIndex(const QString& value);          // "0".."2", else 0
int ProfileIndex(const QString& value);       // "0" .. kProfileCount-1, else kFallbackProfile
// ConversionsAtOnce within 1 .. most; 1 when no number.
int ConversionsAtOnce(const QString& value, int most);
// SaveTo as a folder: an absolute path, cleaned; empty (beside the source)
// for "beside" or anything else.
QString OutputFolder(const QString& value);
// WindowLeft and WindowTop as a point; none unless both are whole numbers.
std::optional<QPoint> WindowPlace(const QString& left, const QString& top);

// Control -> stored value.
QString FlagValue(bool ticked);                 // "1" / "0"
QString FormatValue(int index);            // "mkv" for 0, "mp4" otherwise
QString TwopassValue(int index);           // "1" for 0, "0" otherwise
QString SubtitleModeValue(int index);      // "1", "2", "3" for any other state
QString SaveToValue(const QString& outputFolder);  // "beside" for none, else the folder

}  // namespace StoredValues
