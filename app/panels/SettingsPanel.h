#pragma once
// The settings panel: the controls of the next conversion's settings. It
// shows a settings value (the person's, or a batch file's while it
// converts) and turns each click into the edit it means, which it sends;
// it stores nothing and changes no value itself. Its controls are its own.

#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <vector>

#include "model/FileSettings.h"
#include "settings/SettingsEdit.h"

class DropDown;
class ProfileChooser;
class SaveToChooser;
class QCheckBox;
class QLabel;
class QPushButton;
class RadioGroup;
class SpinEdit;
struct LanguageTable;

Q_DECLARE_METATYPE(SettingsEdit)

class SettingsPanel : public QWidget {
  Q_OBJECT
 public:
  explicit SettingsPanel(QWidget* parent = nullptr);

  // Shows a value (without its cut range): runs no handler, sends nothing.
  void Show(const FileSettings& settings);
  const FileSettings& Shown() const { return shown_; }
  // Shows what an edit makes of the value shown.
  void ShowEdited(const SettingsEdit& edit) { Show(edit(shown_)); }
  // The controls read as a value, as far as they can hold it.
  FileSettings Read() const;

  // What the last probe of a source found: its own video bitrate, which
  // "Original bitrate" takes, and the bitrate text of the planning, which
  // unticking it puts back.
  void ShowSourceBitrates(const QString& streamBitrate, const QString& videoBitrateArg);
  const QString& SourceStreamBitrate() const { return streamBitrate_; }
  const QString& PlannedBitrateText() const { return videoBitrateArg_; }
  // The bitrate a run planned, for the file shown only.
  void ShowRunBitrate(int kbps, const QString& videoBitrateArg);
  // The width choices: `original` first, then `widths`; disabled shows none
  // can be chosen (a refused source).
  void ShowWidths(const QString& original, const QStringList& widths);
  void DisableWidths();
  // The profiles this machine's encoder runs; false when the one shown is
  // not among them.
  bool ShowUsableProfiles(const QStringList& encoders);
  void ShowVersion(const QString& version);
  // How many files convert at once, of at most most.
  void ShowConversionsAtOnce(int count, int most);
  // The texts of the interface language; a table short of the numbered
  // texts leaves the designed ones. The named texts (NamedTexts.h) are
  // those in use already.
  void Retranslate(const LanguageTable& table);
  // The controls in the order Tab visits them.
  std::vector<QWidget*> TabOrder() const;

 signals:
  // A person's change of a control, as the edit it means.
  void Edited(const SettingsEdit& edit);
  // A person picked a width: the next sources do not change the choices.
  void WidthPicked();
  // The person chose how many files convert at once.
  void ConversionsAtOnceChosen(int count);
  // The person asked to choose the folder outputs go to (current: the one
  // shown, empty beside the source); the window opens the dialog.
  void SaveToFolderAsked(const QString& current);
  void DonateClicked();
  void HomeClicked();
  void ShareClicked();

 private:
  void CreateControls();
  void ConnectHandlers();
  void FillAudioBitrateChoices();
  // Locks and frees the controls a profile decides.
  void ApplyProfileEnabling(int profile);
  // Sends the edit and shows what it makes of the value shown.
  void Send(const SettingsEdit& edit);

  // The handlers, one a control, each on a person's change only.
  void FormatGroupBoxClick();
  void TWOpassGroupBoxClick();
  void DecombBoxClick();
  void NoCropBoxClick();
  void AlwaysMakeASampleBoxClick();
  void AutoBitrateBoxClick();
  void OriginalBitrateBoxClick();
  void VBitrateSpinChange();
  void VBitrateSpinTopClick();
  void GainSpinChange();
  void KeepAllAudioBoxClick();
  void AudioCodecBoxChange();
  void ABitrateBoxChange();
  void TuneBoxChange();
  void ResizeBoxChange();
  void MixdownBoxChange();
  void AudioLangChange();
  void SubtitleLangChange();
  void SubtitleGroupClick();
  void PresetsBoxChange(int profile);

  FileSettings shown_;
  bool shownBefore_ = false;
  QString streamBitrate_;    // the last probe's stream bitrate
  QString videoBitrateArg_;  // the last probe's bitrate text, or the last run's "-b" fragment

  QLabel* SettingsPanelPicture = nullptr;
  QLabel* VersionLbl = nullptr;
  QPushButton* DonateBtn = nullptr;
  QPushButton* HomeBtn = nullptr;
  QPushButton* ShareBtn = nullptr;
  QLabel* ContainerLbl = nullptr;
  RadioGroup* FormatGroupBox = nullptr;
  QLabel* VideoBitrateLbl = nullptr;
  SpinEdit* VBitrateSpin = nullptr;
  QLabel* ConversionsLbl = nullptr;
  SpinEdit* ConversionsSpin = nullptr;
  QCheckBox* AutoBitrateBox = nullptr;
  QCheckBox* OriginalBitrateBox = nullptr;
  QLabel* TwoPassLbl = nullptr;
  RadioGroup* TWOpassGroupBox = nullptr;
  QLabel* ResizeLbl = nullptr;
  QLabel* WidthLbl = nullptr;
  DropDown* ResizeBox = nullptr;
  QCheckBox* DecombBox = nullptr;
  QCheckBox* NoCropBox = nullptr;
  QCheckBox* AlwaysMakeASampleBox = nullptr;
  QLabel* TuneLbl = nullptr;
  DropDown* TuneBox = nullptr;
  QLabel* ABitrateLbl = nullptr;
  DropDown* ABitrateBox = nullptr;
  QLabel* DefACodecLbl = nullptr;
  DropDown* AudioCodecBox = nullptr;
  QLabel* DefALangLbl = nullptr;
  DropDown* AudioLang = nullptr;
  QCheckBox* KeepAllAudioBox = nullptr;
  QLabel* GainLbl = nullptr;
  SpinEdit* GainSpin = nullptr;
  QLabel* GainUnitLbl = nullptr;
  QLabel* MixdownLbl = nullptr;
  DropDown* MixdownBox = nullptr;
  QLabel* DefSubLang = nullptr;
  DropDown* SubtitleLang = nullptr;
  RadioGroup* SubtitleGroup = nullptr;
  ProfileChooser* Profile = nullptr;
  SaveToChooser* SaveTo = nullptr;
};
