/*
 * Checks the two forms a job's options take for HandBrakeCLI: AssembleCommandLine's one readable
 * line, with quotes and tidied blanks, and EncoderArguments' list, whose elements need no quoting.
 * The jobs come from PresetJob and CustomJob, and the tests change the fields they are about. Most
 * expected values spell out a whole line or list, so a changed order of options fails as well as a
 * wrong value. The last test sends ShellCommand's quoted line through the activity log's file and
 * reads it back as a shell would.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "JobSetup.h"
#include "encode/CommandLine.h"
#include "log/ActivityLog.h"
#include "tests/common/QtPrinters.h"

namespace {

// A job with a preset, the video bitrate and audio only.
JobOptions PresetJob(const QString& input = QStringLiteral("/v/in.avi")) {
  // Options held as a QStringList carry their own flag, such as -b with 2500; the audio streams,
  // encoders and bitrate are bare values to which -a, -E and -B are added. OutputBase has no
  // extension: the format mkv gives /v/in.mkv and also follows -f.
  JobOptions job;
  job.InputPath = input;
  job.PresetName = QStringLiteral("Normal");
  job.OutputBase = QStringLiteral("/v/in");
  job.OutputFormat = QStringLiteral("mkv");
  job.VideoBitrate = QStringList{QStringLiteral("-b"), QStringLiteral("2500")};
  job.AudioStreams = QStringLiteral("1");
  job.AudioEncoders = QStringLiteral("faac");
  job.AudioBitrate = QStringLiteral("160");
  job.Mixdown = QStringList{QStringLiteral("-6"), QStringLiteral("auto")};
  job.SampleRate = QStringList{QStringLiteral("-R"), QStringLiteral("48")};
  job.Drc = QStringList{QStringLiteral("-D"), QStringLiteral("0")};
  job.Gain = QStringList{QStringLiteral("--gain"), QStringLiteral("0")};
  return job;
}

JobOptions CustomJob() {
  JobOptions job = PresetJob();
  // An empty preset name drops --preset and, in EncoderArguments, the import of the preset file
  // with it.
  job.PresetName.clear();
  job.Title = QStringList{"-t", "1", "--angle", "1", "-c", "1-16"};
  job.Decomb = QStringList{"--decomb"};
  job.Width = 320;
  job.Anamorphic = QStringList{"--loose-anamorphic", "--modulus", "16"};
  job.Encoder = QStringList{"-e", "x264"};
  job.TwoPass = QStringList{"-2", "-T"};
  job.Vfr = QStringList{"--vfr"};
  job.Subtitle = QStringList{"--subtitle", "1"};
  job.X264Options = QStringList{"-x", "b-adapt=2:rc-lookahead=50", "--verbose=0"};
  return job;
}

const QString kProgram = QStringLiteral("HandBrakeCLI");

}  // namespace

TEST(CommandLine, AssemblyAndTidyRounds) {
  JobOptions cut = CustomJob();
  // A range holds its start and end in seconds, but --stop-at takes a length counted from the
  // start: 1200 - 600 gives duration:600 here, and 31 - (-29) gives duration:60 for the sample
  // below.
  cut.Range = {600, 1200};
  // Only the range sets this job apart from the plain preset job, yet its line has one blank
  // before -a instead of two: empty options leave runs of blanks, the tidying rounds are limited,
  // and the range fills one of those gaps.
  JobOptions sample = PresetJob();
  sample.Range = {-29, 31};  // a sample of a clip too short for one: logged as planned
  const struct {
    const char* name;
    JobOptions job;
    const char* expected;
  } cases[] = {
      {"preset, bitrate and audio only: a double blank before -a and a trailing blank", PresetJob(),
       "HandBrakeCLI -i \"/v/in.avi\" --preset=\"Normal\" -o \"/v/in.mkv\" -f mkv -b 2500  -a 1 -E faac -B 160 "
       "-6 auto -R 48 -D 0 --gain 0 "},
      {"custom profile with a range, subtitles, decomb and two-pass: single blanks", cut,
       "HandBrakeCLI -i \"/v/in.avi\" -t 1 --angle 1 -c 1-16 --start-at duration:600 --stop-at duration:600 "
       "-o \"/v/in.mkv\" -f mkv --decomb -w 320 --loose-anamorphic --modulus 16 -e x264 -b 2500 -2 -T --subtitle 1 "
       "--vfr -a 1 -E faac -B 160 -6 auto -R 48 -D 0 --gain 0 -x b-adapt=2:rc-lookahead=50 --verbose=0"},
      {"a sample's range", sample,
       "HandBrakeCLI -i \"/v/in.avi\" --preset=\"Normal\" --start-at duration:-29 --stop-at duration:60 "
       "-o \"/v/in.mkv\" -f mkv -b 2500 -a 1 -E faac -B 160 -6 auto -R 48 -D 0 --gain 0 "},
      {"blanks inside quotes are kept", PresetJob(QStringLiteral("/v/a   b  c.avi")),
       "HandBrakeCLI -i \"/v/a   b  c.avi\" --preset=\"Normal\" -o \"/v/in.mkv\" -f mkv -b 2500  -a 1 -E faac "
       "-B 160 -6 auto -R 48 -D 0 --gain 0 "},
  };
  for (const auto& c : cases) EXPECT_EQ(AssembleCommandLine(c.job, kProgram).toStdString(), std::string(c.expected)) << c.name;
}

TEST(CommandLine, TidyStopsAfterTenRounds) {
  // Six runs of two blanks: five rounds leave the last.
  const QString line = QStringLiteral("a  b  c  d  e  f  g");
  EXPECT_EQ(TidySpacing(line), QStringLiteral("a b c d e f  g"));
  // Blanks between quotes belong to a path and stay; only the run after the closing quote shrinks.
  EXPECT_EQ(TidySpacing(QStringLiteral("a \"  x   \"   b")), QStringLiteral("a \"  x   \" b"));
}

TEST(CommandLine, SubtitlesNeedStreamsTracksAndNotDisabled) {
  // The calls after this one each miss a condition: no streams, a second argument of 2, which
  // disables subtitles, and no tracks. The result is then an empty list, not a --subtitle without
  // a value.
  EXPECT_EQ(SubtitleOptions(2, 0, QStringLiteral("1,2")), (QStringList{QStringLiteral("--subtitle"), QStringLiteral("1,2")}));
  EXPECT_EQ(SubtitleOptions(0, 0, QStringLiteral("1")), QStringList());
  EXPECT_EQ(SubtitleOptions(1, 2, QStringLiteral("1")), QStringList());
  EXPECT_EQ(SubtitleOptions(1, 1, QString()), QStringList());
}

TEST(EncoderArguments, PathsAndPresetNameAreSingleArgumentsPassedUnchanged) {
  // The path holds quotes, a run of blanks and a piece that looks like an -o option. Splitting a
  // command string at blanks would break it apart; here it must stay one element.
  const QString input = QStringLiteral("/v/say \"hi\" -o   evil ü.avi");
  JobOptions job = PresetJob(input);
  job.OutputBase = QStringLiteral("/v/say \"hi\" -o   evil ü");
  job.PresetName = QStringLiteral("iPhone & iPod Touch");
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
  JobOptions job = CustomJob();
  job.Range = {600, 660};
  job.FrameRate = QStringList{"-r", "25"};
  job.Subtitle = QStringList{"--subtitle", "1,2"};
  const QStringList args = EncoderArguments(job, QStringLiteral("/p.json"));
  // The bar keeps the borders between elements visible: with a blank, -r and 25 would look the
  // same as one argument holding both.
  EXPECT_EQ(args.join(QLatin1Char('|')),
            QStringLiteral("-i|/v/in.avi|-t|1|--angle|1|-c|1-16|--start-at|duration:600|--stop-at|duration:60|"
                           "-o|/v/in.mkv|-f|mkv|--decomb|-w|320|--loose-anamorphic|--modulus|16|-e|x264|-b|2500|"
                           "-2|-T|-r|25|--subtitle|1,2|--vfr|-a|1|-E|faac|-B|160|-6|auto|-R|48|-D|0|--gain|0|"
                           "-x|b-adapt=2:rc-lookahead=50|--verbose=0"));
}

TEST(EncoderArguments, OneEndOfTheRangeAndAudioWithoutValues) {
  JobOptions job = PresetJob();
  job.PresetName.clear();
  job.AudioStreams.clear();  // a source without audio
  job.AudioEncoders.clear();
  job.AudioBitrate.clear();
  job.Range.Stop = 90;  // from the source's start
  QStringList args = EncoderArguments(job, QStringLiteral("/p.json"));
  for (const char* option : {"-w", "-a", "-E", "-B", "--preset-import-file", "--start-at"})
    EXPECT_FALSE(args.contains(QString::fromUtf8(option))) << option;
  // The input fills elements 0 and 1, and without a preset or title the range comes next. With no
  // start, the stop is itself the length, so 90 stays duration:90.
  EXPECT_EQ(args.mid(2, 2), (QStringList{QStringLiteral("--stop-at"), QStringLiteral("duration:90")}));

  job.Range = {30, std::nullopt};  // to the source's end
  args = EncoderArguments(job, QStringLiteral("/p.json"));
  EXPECT_EQ(args.mid(2, 3), (QStringList{QStringLiteral("--start-at"), QStringLiteral("duration:30"), QStringLiteral("-o")}));
}

// The line a person pastes into a shell from log.txt: bash must read back
// exactly the arguments the encoder was given.
TEST(ShellCommand, AShellReadsBackEveryArgumentFromTheLog) {
  // The elements try different ways for quoting to fail: an apostrophe, $HOME and backquotes that
  // a shell would expand, an empty argument that must not vanish, real control characters, and
  // backslashes that only look like escapes.
  const QStringList args{QStringLiteral("-i"),
                         QStringLiteral("/v/it's a \"film\" $HOME `ls` ü.avi"),
                         QStringLiteral("--preset=iPhone & iPod Touch"),
                         QStringLiteral("duration:600"),
                         QString(),
                         QStringLiteral("line\nbreak\tand\\slash'"),
                         QStringLiteral("C:\\new\\x\\\\u"),
                         QStringLiteral(u"next\u0085line\u2028sep\u2029\u009b\u00A0\x7f"),
                         QStringLiteral("-x"),
                         QStringLiteral("b-adapt=2:rc-lookahead=50")};
  const QString line = ShellCommand(QStringLiteral("/opt/my tools/HandBrakeCLI"), args);
  // Single quotes cannot hold an apostrophe, so the quoted part is closed, an escaped apostrophe
  // written and a new part opened.
  EXPECT_TRUE(line.startsWith(QStringLiteral("'/opt/my tools/HandBrakeCLI' -i '/v/it'\\''s a")));
  EXPECT_TRUE(line.contains(QStringLiteral(" duration:600 ")));  // plain words stay bare
  EXPECT_TRUE(line.endsWith(QStringLiteral(" -x b-adapt=2:rc-lookahead=50")));

  QTemporaryDir dir;
  ActivityLog log;
  log.Add(line);
  QString error;
  ASSERT_TRUE(log.SaveToFile(dir.filePath(QStringLiteral("log.txt")), &error)) << error.toStdString();
  QFile file(dir.filePath(QStringLiteral("log.txt")));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray logged = file.readAll();
  ASSERT_TRUE(logged.endsWith("\r\n"));
  // A single line feed shows that the argument's own line break was written as an escape, which
  // keeps the command on one log line.
  EXPECT_EQ(logged.count('\n'), 1);
  EXPECT_EQ(WordsAShellReads(QString::fromUtf8(logged.chopped(2))),
            QStringList{QStringLiteral("/opt/my tools/HandBrakeCLI")} + args);
}
