#pragma once
// Every field of a file's settings but its cut range, under its own name:
// the one list that code handling the settings field by field goes through
// (the queue file's entries, comparisons), so a field added to
// FileSettings is added here once.

#include <QString>
#include <QStringList>
#include <cstdint>

#include "model/FileSettings.h"

template <typename T>
struct SettingsField {
  const char* Name;
  T FileSettings::*Member;
};

inline const SettingsField<std::int32_t> kNumberFields[] = {
    {"Presets", &FileSettings::Presets},           {"FileFormat", &FileSettings::FileFormat},
    {"VideoBitrate", &FileSettings::VideoBitrate}, {"Resize", &FileSettings::Resize},
    {"ResizeBoxCount", &FileSettings::ResizeBoxCount}, {"VideoWidth", &FileSettings::VideoWidth},
    {"AudioBitrate", &FileSettings::AudioBitrate}, {"AudioCodec", &FileSettings::AudioCodec},
    {"SubSettings", &FileSettings::SubSettings},   {"Tune", &FileSettings::Tune},
    {"Mixdown", &FileSettings::Mixdown},           {"Gain", &FileSettings::Gain}};
inline const SettingsField<bool> kFlagFields[] = {
    {"AutoBitrate", &FileSettings::AutoBitrate}, {"OriginalBitrate", &FileSettings::OriginalBitrate},
    {"TwoPass", &FileSettings::TwoPass},         {"Decomb", &FileSettings::Decomb},
    {"NoCrop", &FileSettings::NoCrop},           {"AlwaysMakeASample", &FileSettings::AlwaysMakeASample},
    {"KeepAllAudio", &FileSettings::KeepAllAudio}};
inline const SettingsField<QString> kTextFields[] = {{"AudioLang", &FileSettings::AudioLang},
                                                     {"SubtitleLang", &FileSettings::SubtitleLang},
                                                     {"OutputFolder", &FileSettings::OutputFolder}};

// The names of the fields whose values differ; the cut range is not one.
inline QStringList FieldsThatDiffer(const FileSettings& a, const FileSettings& b) {
  QStringList names;
  const auto compare = [&](const auto& fields) {
    for (const auto& field : fields)
      if (!(a.*field.Member == b.*field.Member)) names << QLatin1String(field.Name);
  };
  compare(kNumberFields);
  compare(kFlagFields);
  compare(kTextFields);
  return names;
}
