#include <gtest/gtest.h>

#include <QSignalSpy>

#include "JobSetup.h"
#include "tests/common/TestApp.h"

// The window's part of the bitrate and audio step: the spin is written
// through its change signal and the job gets what the decision says.

namespace {

class WindowArgs : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(app.Start());
    SetPanel(form(), 12, 0);
    SetProbedSource(form(), app.Dir() + QStringLiteral("clip.avi"));
  }
  TForm1& form() { return app.Form(); }
  TestApp app;
};

}  // namespace

TEST_F(WindowArgs, AutoBitrateGoesThroughTheSpinAndIsCappedAtTheSource) {
  form().AutoBitrateBox->setChecked(true);
  form().Job.SourceWidth = QStringLiteral("1920");
  form().Job.VideoBitrateArg = QStringLiteral("4000");
  QSignalSpy changes(form().VBitrateSpin, &QSpinBox::valueChanged);
  form().BuildBitrateAndAudioArgs();
  EXPECT_EQ(form().VBitrateSpin->value(), 4000);
  EXPECT_EQ(changes.size(), 7);  // 800, 2000, 2500, 4500, 5500, 6500, then 4000
  EXPECT_EQ(form().Job.VideoBitrateArg, QStringLiteral("-b 4000"));
  const QStringList lines = form().ActivityLogLines().Lines();
  const int section = lines.indexOf(QStringLiteral(" ------------- Program Section -------------"));
  ASSERT_GE(section, 0);
  EXPECT_EQ(lines.mid(section + 1, 2),
            QStringList({QStringLiteral(" Video bitrate: the auto bitrate is higher than the original."),
                         QStringLiteral(" Video bitrate: %-b 4000%")}));
}

TEST_F(WindowArgs, SourceUnderTheSpinsLimit) {
  form().Job.VideoBitrateArg = QStringLiteral("500");
  form().VBitrateSpin->setValue(2000);
  form().BuildBitrateAndAudioArgs();
  EXPECT_EQ(form().VBitrateSpin->value(), 700);
  EXPECT_EQ(form().Job.VideoBitrateArg, QStringLiteral("-b 700"));

  form().OriginalBitrateBox->setChecked(true);
  form().Job.VideoBitrateArg = QStringLiteral("500");
  form().VBitrateSpin->setValue(2000);
  form().BuildBitrateAndAudioArgs();
  EXPECT_EQ(form().VBitrateSpin->value(), 700);
  EXPECT_EQ(form().Job.VideoBitrateArg, QStringLiteral("-b 500"));
}

TEST_F(WindowArgs, AudioTracksByStreamCount) {
  form().GainSpin->setValue(-5);
  form().MixdownBox->SetItemIndex(5);
  form().AudioCodecBox->SetItemIndex(2);
  form().BuildBitrateAndAudioArgs();
  EXPECT_EQ(form().Job.AudioTrackArg, QStringLiteral("1"));
  EXPECT_EQ(form().Job.AudioEncoderArg, QStringLiteral("lame"));
  EXPECT_EQ(form().Job.GainArg, QStringLiteral(" --gain -5"));
  EXPECT_EQ(form().Job.MixdownArg, QStringLiteral(" -6 dpl2"));
  EXPECT_EQ(form().Job.AudioBitrateArg, QStringLiteral("160"));

  // Several streams: the selection keeps every tagged stream, then only the
  // default language's.
  form().Job.AudioStreamCount = 4;
  form().Job.VideoId[1] = QStringLiteral("1");
  const char* languages[] = {"English", "", "German", "French"};
  for (int k = 1; k <= 4; ++k) form().Job.AudioLanguage[k] = QString::fromUtf8(languages[k - 1]);
  form().KeepAllAudioBox->setChecked(true);
  form().BuildBitrateAndAudioArgs();
  EXPECT_EQ(form().Job.AudioTrackArg, QStringLiteral("1,3,4"));
  EXPECT_EQ(form().Job.AudioEncoderArg, QStringLiteral("lame,lame,lame"));

  form().KeepAllAudioBox->setChecked(false);
  form().AudioLang->SetText(QStringLiteral("German"));
  form().Job.AudioFormat[3] = QStringLiteral("MPEG Audio");
  form().BuildBitrateAndAudioArgs();
  EXPECT_EQ(form().Job.AudioKeepPattern, QStringLiteral("0010000000"));
  EXPECT_EQ(form().Job.AudioTrackArg, QStringLiteral("3"));
  EXPECT_EQ(form().Job.AudioEncoderArg, QStringLiteral("lame"));

  // No audio: the previous job's lists stay.
  form().Job.AudioStreamCount = 0;
  form().BuildBitrateAndAudioArgs();
  EXPECT_EQ(form().Job.AudioTrackArg, QStringLiteral("3"));
  const QStringList lines = form().ActivityLogLines().Lines();
  EXPECT_EQ(lines.mid(lines.size() - 7, 2),
            QStringList({QStringLiteral(" Audio Stream: %3%"), QStringLiteral(" Audio Codec: %lame%")}));
}

TEST_F(WindowArgs, ProfileArgsFollowTheBoxes) {
  form().PresetsBox->SetItemIndex(2);
  form().FormatGroupBox->SetItemIndex(1);
  form().BuildProfileArgs();
  EXPECT_EQ(form().Job.OutputFormat, QStringLiteral("mp4"));
  EXPECT_EQ(form().Job.X264ProfileArg, QStringLiteral("--x264-profile baseline"));

  form().PresetsBox->SetItemIndex(0);
  form().BuildProfileArgs();
  EXPECT_TRUE(form().Job.X264ProfileArg.isEmpty());
  EXPECT_TRUE(form().Job.H264LevelArg.isEmpty());

  form().PresetsBox->SetItemIndex(-1);
  const int logged = form().ActivityLogLines().Lines().size();
  form().BuildProfileArgs();
  EXPECT_EQ(form().Job.PresetArg, QStringLiteral("--preset=\"Normal\""));
  EXPECT_EQ(form().ActivityLogLines().Lines().size(), logged);

  form().PresetsBox->SetItemIndex(10);
  form().BuildProfileArgs();
  EXPECT_EQ(form().Job.OutputFormat, QStringLiteral("m4v"));
  form().MixdownBox->SetItemIndex(0);
  form().MixdownChange();
  EXPECT_EQ(form().Job.MixdownArg, QStringLiteral(" -6 auto"));
}
