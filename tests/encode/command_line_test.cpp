#include <gtest/gtest.h>

#include "encode/CommandLine.h"

namespace {

// The fragments of a job with a preset, the video bitrate and audio only.
JobFragments PresetJob(const QString& input = QStringLiteral("/v/in.avi")) {
  JobFragments job;
  job.InputPath = input;
  job.PresetArg = QStringLiteral("--preset=\"Normal\"");
  job.OutputBase = QStringLiteral("/v/in");
  job.OutputFormat = QStringLiteral("mkv");
  job.VideoBitrateArg = QStringLiteral("-b 2500");
  job.AudioTrackArg = QStringLiteral("1");
  job.AudioEncoderArg = QStringLiteral("faac");
  job.AudioBitrateArg = QStringLiteral("160");
  job.MixdownArg = QStringLiteral(" -6 auto");
  job.SampleRateArg = QStringLiteral(" -R 48");
  job.DrcArg = QStringLiteral(" -D 0");
  job.GainArg = QStringLiteral(" --gain 0");
  return job;
}

JobFragments CustomJob() {
  JobFragments job = PresetJob();
  job.PresetArg.clear();
  job.TitleArg = QStringLiteral("-t 1 --angle 1 -c 1-16");
  job.DecombArg = QStringLiteral("--decomb");
  job.WidthArg = QStringLiteral("-w 320");
  job.AnamorphicArg = QStringLiteral("--loose-anamorphic --modulus 16");
  job.EncoderArg = QStringLiteral("-e x264");
  job.TwoPassArg = QStringLiteral("-2 -T");
  job.VfrArg = QStringLiteral("--vfr");
  job.SubtitleArg = QStringLiteral("--subtitle 1");
  job.X264OptionsArg = QStringLiteral("-x b-adapt=2:rc-lookahead=50 --verbose=0");
  return job;
}

const QString kProgram = QStringLiteral("HandBrakeCLI");

}  // namespace

TEST(CommandLine, AssemblyAndTidyRounds) {
  struct Case {
    const char* name;
    JobFragments job;
    const char* expected;
  };
  const Case cases[] = {
      {"preset, bitrate and audio only: a double blank before -a and a trailing blank", PresetJob(),
       "HandBrakeCLI -i \"/v/in.avi\" --preset=\"Normal\" -o \"/v/in.mkv\" -f mkv -b 2500  -a 1 -E faac -B 160 "
       "-6 auto -R 48 -D 0 --gain 0 "},
      {"custom profile with subtitles, decomb and two-pass: single blanks", CustomJob(),
       "HandBrakeCLI -i \"/v/in.avi\" -t 1 --angle 1 -c 1-16 -o \"/v/in.mkv\" -f mkv --decomb -w 320 "
       "--loose-anamorphic --modulus 16 -e x264 -b 2500 -2 -T --subtitle 1 --vfr -a 1 -E faac -B 160 -6 auto "
       "-R 48 -D 0 --gain 0 -x b-adapt=2:rc-lookahead=50 --verbose=0"},
      {"blanks inside quotes are kept", PresetJob(QStringLiteral("/v/a   b  c.avi")),
       "HandBrakeCLI -i \"/v/a   b  c.avi\" --preset=\"Normal\" -o \"/v/in.mkv\" -f mkv -b 2500  -a 1 -E faac "
       "-B 160 -6 auto -R 48 -D 0 --gain 0 "},
  };
  for (const Case& c : cases)
    EXPECT_EQ(AssembleCommandLine(c.job, kProgram).toStdString(), std::string(c.expected)) << c.name;
}

TEST(CommandLine, TidyStopsAfterTenRounds) {
  // Six runs of two blanks: five rounds leave the last.
  const QString line = QStringLiteral("a  b  c  d  e  f  g");
  EXPECT_EQ(TidySpacing(line), QStringLiteral("a b c d e f  g"));
  EXPECT_EQ(TidySpacing(QStringLiteral("a \"  x   \"   b")), QStringLiteral("a \"  x   \" b"));
}

TEST(CommandLine, SubtitleFragmentNeedsStreamsTracksAndNotDisabled) {
  EXPECT_EQ(SubtitleFragment(2, 0, QStringLiteral("1,2")), QStringLiteral("--subtitle 1,2"));
  EXPECT_EQ(SubtitleFragment(0, 0, QStringLiteral("1")), QString());
  EXPECT_EQ(SubtitleFragment(1, 2, QStringLiteral("1")), QString());
  EXPECT_EQ(SubtitleFragment(1, 1, QString()), QString());
}

TEST(EncoderArguments, PathsAndPresetNameAreSingleArgumentsPassedUnchanged) {
  const QString input = QStringLiteral("/v/say \"hi\" -o   evil ü.avi");
  JobFragments job = PresetJob(input);
  job.OutputBase = QStringLiteral("/v/say \"hi\" -o   evil ü");
  job.PresetArg = QStringLiteral("--preset=\"iPhone & iPod Touch\"");
  const QStringList args = EncoderArguments(job, QStringLiteral("/app dir/lib/presets.json"));
  EXPECT_EQ(args, QStringList({
                      QStringLiteral("-i"), input,
                      QStringLiteral("--preset-import-file"), QStringLiteral("/app dir/lib/presets.json"),
                      QStringLiteral("--preset=iPhone & iPod Touch"),
                      QStringLiteral("-o"), job.OutputBase + QStringLiteral(".mkv"),
                      QStringLiteral("-f"), QStringLiteral("mkv"),
                      QStringLiteral("-b"), QStringLiteral("2500"),
                      QStringLiteral("-a"), QStringLiteral("1"),
                      QStringLiteral("-E"), QStringLiteral("faac"),
                      QStringLiteral("-B"), QStringLiteral("160"),
                      QStringLiteral("-6"), QStringLiteral("auto"),
                      QStringLiteral("-R"), QStringLiteral("48"),
                      QStringLiteral("-D"), QStringLiteral("0"),
                      QStringLiteral("--gain"), QStringLiteral("0"),
                  }));
}

TEST(EncoderArguments, CustomJobFollowsTheAssemblyOrderWithoutAPreset) {
  JobFragments job = CustomJob();
  job.StartAtArg = QStringLiteral("--start-at duration:600");
  job.StopAtArg = QStringLiteral("--stop-at duration:60");
  job.FrameRateArg = QStringLiteral("-r 25");
  job.SubtitleArg = QStringLiteral("--subtitle 1,2");
  const QStringList args = EncoderArguments(job, QStringLiteral("/p.json"));
  EXPECT_EQ(args.join(QLatin1Char('|')),
            QStringLiteral("-i|/v/in.avi|-t|1|--angle|1|-c|1-16|--start-at|duration:600|--stop-at|duration:60|"
                           "-o|/v/in.mkv|-f|mkv|--decomb|-w|320|--loose-anamorphic|--modulus|16|-e|x264|-b|2500|"
                           "-2|-T|-r|25|--subtitle|1,2|--vfr|-a|1|-E|faac|-B|160|-6|auto|-R|48|-D|0|--gain|0|"
                           "-x|b-adapt=2:rc-lookahead=50|--verbose=0"));
}

TEST(EncoderArguments, OptionsWithoutValueAreLeftOut) {
  JobFragments job = PresetJob();
  job.PresetArg.clear();
  job.WidthArg = QStringLiteral("-w ");  // an unknown source width
  job.AudioTrackArg.clear();             // a source without audio
  job.AudioEncoderArg.clear();
  job.AudioBitrateArg.clear();
  const QStringList args = EncoderArguments(job, QStringLiteral("/p.json"));
  for (const char* option : {"-w", "-a", "-E", "-B", "--preset-import-file"})
    EXPECT_FALSE(args.contains(QString::fromUtf8(option))) << option;
  EXPECT_EQ(args.indexOf(QStringLiteral("-b")), args.indexOf(QStringLiteral("-f")) + 2);
}
