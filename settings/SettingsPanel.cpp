/*
 * Defines the settings panel's handlers and helpers of TForm1 with empty bodies, so a call to one
 * of them returns at once and leaves settings, controls and files as they were.
 */
#include "app/qvmainf.h"

// Placeholder until this subsystem lands.
void TForm1::FormatGroupBoxClick() {}
void TForm1::TWOpassGroupBoxClick() {}
void TForm1::DecombBoxClick() {}
void TForm1::NoCropBoxClick() {}
void TForm1::AlwaysMakeASampleBoxClick() {}
void TForm1::AutoBitrateBoxClick() {}
void TForm1::OriginalBitrateBoxClick() {}
void TForm1::VBitrateSpinChange() {}
void TForm1::VBitrateSpinTopClick() {}
void TForm1::VBitrateSpinBottomClick() {}
void TForm1::GainSpinChange() {}
void TForm1::KeepAllAudioBoxClick() {}
void TForm1::AudioCodecBoxChange() {}
void TForm1::ABitrateBoxChange() {}
void TForm1::TuneBoxChange() {}
void TForm1::ResizeBoxChange() {}
void TForm1::MixdownBoxChange() {}
void TForm1::AudioLangChange() {}
void TForm1::SubtitleLangChange() {}
void TForm1::SubtitleGroupClick() {}
void TForm1::FillAudioBitrateChoices() {}
// The parameters have no names because the body reads neither, which keeps unused-parameter
// warnings away.
void TForm1::WriteSetting(const QString&, const QString&) {}
void TForm1::ConnectSettingsHandlers() {}
void TForm1::ApplyStoredSettings() {}
void TForm1::ApplyStoredTuneAndProfile() {}
void TForm1::ApplyDefaultLanguages() {}
