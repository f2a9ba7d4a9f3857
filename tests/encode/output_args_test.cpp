#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSet>

#include "encode/OutputArgs.h"
#include "tests/common/QtPrinters.h"

namespace {

FileExists Existing(const QSet<QString>& files) {
  return [files](const QString& path) { return files.contains(path); };
}

}  // namespace

TEST(RandomText, HasTheLengthAndOnlyLowerCaseLettersAndDigits) {
  const QRegularExpression allowed(QStringLiteral("^[a-z0-9]*$"));
  QSet<QString> seen;
  for (int i = 0; i < 50; ++i) {
    const QString text = RandomText(6);
    EXPECT_EQ(text.size(), 6);
    EXPECT_TRUE(allowed.match(text).hasMatch()) << text.toStdString();
    seen.insert(text);
  }
  EXPECT_GT(seen.size(), 45);
  EXPECT_EQ(RandomText(0), QString());
}

TEST(OutputName, BesideTheSourceWithoutItsLastExtension) {
  const OutputName name =
      ChooseOutputName(QStringLiteral("/videos/My.Movie.avi"), QStringLiteral("mkv"), false, Existing({}));
  EXPECT_EQ(name.SourceBase, QStringLiteral("/videos/"));
  EXPECT_EQ(name.OutputBase, QStringLiteral("/videos/My.Movie"));
}

TEST(OutputName, TakenNameGetsSixRandomCharactersAndRetriesReplaceTheSuffix) {
  const QString input = QStringLiteral("/videos/My.Movie.avi");
  const OutputName once = ChooseOutputName(input, QStringLiteral("mkv"), false,
                                           Existing({QStringLiteral("/videos/My.Movie.mkv")}));
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^/videos/My\\.Movie_[a-z0-9]{6}$")).match(once.OutputBase).hasMatch())
      << once.OutputBase.toStdString();

  // The first two suffixes are taken too: each retry starts from the name again.
  QStringList suffixes{QStringLiteral("aaaaaa"), QStringLiteral("bbbbbb"), QStringLiteral("cccccc")};
  const OutputName retried = ChooseOutputName(
      input, QStringLiteral("mkv"), false,
      Existing({QStringLiteral("/videos/My.Movie.mkv"), QStringLiteral("/videos/My.Movie_aaaaaa.mkv"),
                QStringLiteral("/videos/My.Movie_bbbbbb.mkv")}),
      [&suffixes] { return suffixes.takeFirst(); });
  EXPECT_EQ(retried.OutputBase, QStringLiteral("/videos/My.Movie_cccccc"));
}

TEST(OutputName, ExistenceIsCheckedWithTheJobsExtension) {
  const FileExists onlyMkv = Existing({QStringLiteral("/v/clip.mkv"), QStringLiteral("/v/clip.mp4")});
  EXPECT_EQ(ChooseOutputName(QStringLiteral("/v/clip.avi"), QStringLiteral("m4v"), false, onlyMkv).OutputBase,
            QStringLiteral("/v/clip"));
  EXPECT_NE(ChooseOutputName(QStringLiteral("/v/clip.avi"), QStringLiteral("mp4"), false, onlyMkv).OutputBase,
            QStringLiteral("/v/clip"));
}

TEST(OutputName, SampleNameEndsInSampleAndGetsASuffixWhenTaken) {
  const QString input = QStringLiteral("/v/My.Movie.avi");
  const OutputName free =
      ChooseOutputName(input, QStringLiteral("mkv"), true, Existing({QStringLiteral("/v/My.Movie.mkv")}));
  EXPECT_EQ(free.OutputBase, QStringLiteral("/v/My.Movie_sample"));
  const OutputName taken = ChooseOutputName(input, QStringLiteral("mkv"), true,
                                            Existing({QStringLiteral("/v/My.Movie_sample.mkv")}),
                                            [] { return QStringLiteral("abc123"); });
  EXPECT_EQ(taken.OutputBase, QStringLiteral("/v/My.Movie_sample_abc123"));
}

TEST(Filters, DetelecineOnlyForAStandardOtherThanPal) {
  EXPECT_EQ(DetelecineArgFor(QStringLiteral("NTSC")), QStringLiteral("--detelecine"));
  EXPECT_EQ(DetelecineArgFor(QStringLiteral("PAL")), QString());
  EXPECT_EQ(DetelecineArgFor(QString()), QString());
}

TEST(Filters, TuneByItemAndNoItemKeepsIt) {
  EXPECT_EQ(TuneArgFor(0), QString());
  EXPECT_EQ(TuneArgFor(1), QStringLiteral("--x264-tune film"));
  EXPECT_EQ(TuneArgFor(2), QStringLiteral("--x264-tune animation"));
  EXPECT_FALSE(TuneArgFor(-1).has_value());
}

TEST(Width, ChoiceAgainstTheSourceWidth) {
  struct Case {
    const char* choice;
    const char* sourceWidth;
    const char* expected;
    const char* log;
  };
  const QString previous = QStringLiteral("-w 640");
  const Case cases[] = {
      {"1280 px", "1920", "-w 1280", " Width string: -w 1280"},
      {"Original", "1920", "-w 1920", " Width string: -w 1920"},
      {"1920 px", "1920", "-w 1920", " Width string: -w 1920"},
      {"1280 px", "0", "", " Width string: None"},
      {"Original", "0", "", " Width string: None"},
      // Wider than the source: the previous job's width stays.
      {"1920 px", "1280", "-w 640", " Width string: -w 640"},
  };
  for (const Case& c : cases) {
    const WidthChoice width = WidthArgFor(QString::fromUtf8(c.choice), QStringLiteral("Original"),
                                          QString::fromUtf8(c.sourceWidth), previous);
    EXPECT_EQ(width.WidthArg, QString::fromUtf8(c.expected)) << c.choice << " / " << c.sourceWidth;
    EXPECT_EQ(width.LogLine, QString::fromUtf8(c.log)) << c.choice << " / " << c.sourceWidth;
  }
}

TEST(TimeRange, SampleIsTheMinuteInTheMiddle) {
  struct Case {
    const char* length;
    int sampleStart;
  };
  for (const Case& c : {Case{"01:30:00", 2670}, Case{"00:03:01", 60}, Case{"00:03:02", 61}}) {
    const TimeRange range = TimeRangeFor(QStringLiteral("  :  :  "), QStringLiteral("  :  :  "),
                                         QString::fromUtf8(c.length), QStringLiteral("00:00:00"), true);
    EXPECT_EQ(range.SampleStart, c.sampleStart) << c.length;
    EXPECT_EQ(range.StartAtArg, QStringLiteral("--start-at duration:%1").arg(c.sampleStart)) << c.length;
    EXPECT_EQ(range.StopAtArg, QStringLiteral("--stop-at duration:60")) << c.length;
    EXPECT_EQ(range.GlobalStartTime, QStringLiteral("00:00:00"));
    EXPECT_EQ(range.GlobalStopTime, QString::fromUtf8(c.length));
  }
}

TEST(TimeRange, CutRangeGivesStartAndLengthAndTheFullRangeGivesNone) {
  struct Case {
    const char* start;
    const char* stop;
    const char* startAt;
    const char* stopAt;
  };
  const Case cases[] = {
      {"00:10:00", "00:20:00", "--start-at duration:600", "--stop-at duration:600"},
      {"00:00:00", "01:00:00", "", ""},
      {"  :  :  ", "01:00:00", "", ""},  // a blank start reads as 00:00:00
      {"00:00:00", "00:30:00", "", "--stop-at duration:1800"},
      {"00:05:00", "01:00:00", "--start-at duration:300", ""},
  };
  for (const Case& c : cases) {
    const TimeRange range = TimeRangeFor(QString::fromUtf8(c.start), QString::fromUtf8(c.stop),
                                         QStringLiteral("01:00:00"), QStringLiteral("00:00:00"), false);
    EXPECT_EQ(range.StartAtArg, QString::fromUtf8(c.startAt)) << c.start << "-" << c.stop;
    EXPECT_EQ(range.StopAtArg, QString::fromUtf8(c.stopAt)) << c.start << "-" << c.stop;
  }
}

TEST(TimeRange, PartsDropOneLeadingZeroAndEverythingIsLogged) {
  const TimeRange range = TimeRangeFor(QStringLiteral("01:05:09"), QStringLiteral("10:00:00"),
                                       QStringLiteral("12:00:00"), QStringLiteral("00:00:00"), false);
  EXPECT_EQ(QStringList({range.StartHour, range.StartMin, range.StartSec}),
            QStringList({QStringLiteral("1"), QStringLiteral("5"), QStringLiteral("9")}));
  EXPECT_EQ(QStringList({range.StopHour, range.StopMin, range.StopSec}),
            QStringList({QStringLiteral("10"), QStringLiteral("0"), QStringLiteral("0")}));
  EXPECT_EQ(range.Log, QStringList({
                           QStringLiteral(" Start hour: %01%"),
                           QStringLiteral(" Start min: %05%"),
                           QStringLiteral(" Start sec: %09%"),
                           QStringLiteral(" Start time in sec: %3909%"),
                           QStringLiteral(" Stop hour: %10%"),
                           QStringLiteral(" Stop min: %00%"),
                           QStringLiteral(" Stop sec: %00%"),
                           QStringLiteral(" Stop time in sec: %36000%"),
                           QStringLiteral(" Sample Middle Time: %17970%"),
                           QStringLiteral(" GlobalStartTime: %01:05:09%"),
                           QStringLiteral(" CutWindow.StartEdit.Text: %00:00:00%"),
                           QStringLiteral(" GlobalStopTime: %10:00:00%"),
                           QStringLiteral(" CutWindow.StopEdit.Text: %12:00:00%"),
                       }));
}

TEST(OutputAndFilters, OneJobsDecisionsAndLogLinesInOrder) {
  OutputFilterInput in;
  in.CurrentFile = QStringLiteral("/v/My.Movie.avi");
  in.VideoStandard = QStringLiteral("NTSC");
  in.SourceWidth = QStringLiteral("720");
  in.VideoLength = QStringLiteral("00:01:00");
  in.StartBaseline = QStringLiteral("00:00:00");
  in.FormatIndex = 1;
  in.ProfileIndex = 12;
  in.TwoPassIndex = 1;
  in.NoCrop = true;
  in.Decomb = false;
  in.TuneIndex = -1;
  in.ResizeText = QStringLiteral("Original");
  in.OriginalText = QStringLiteral("Original");
  in.StartEditText = QStringLiteral("00:00:00");
  in.StopEditText = QStringLiteral("00:01:00");
  in.PreviousTuneArg = QStringLiteral("--x264-tune film");

  const OutputFilterArgs out = OutputAndFilterArgsFor(in, Existing({}));
  EXPECT_EQ(out.InputPath, in.CurrentFile);
  EXPECT_EQ(out.OutputFormat, QStringLiteral("mp4"));
  EXPECT_EQ(out.TwoPassArg, QString());
  EXPECT_EQ(out.Name.OutputBase, QStringLiteral("/v/My.Movie"));
  EXPECT_EQ(out.CropArg, QStringLiteral("--crop 0:0:0:0"));
  EXPECT_EQ(out.DecombArg, QString());
  EXPECT_EQ(out.DetelecineArg, QStringLiteral("--detelecine"));
  EXPECT_EQ(out.TuneArg, QStringLiteral("--x264-tune film"));
  EXPECT_EQ(out.WidthArg, QStringLiteral("-w 720"));
  EXPECT_EQ(out.Log.mid(0, 7), QStringList({
                                   QStringLiteral(" Output format: %mp4%"),
                                   QStringLiteral(" Two Pass: %None%"),
                                   QStringLiteral(" Saved filename with path: %/v/My.Movie%"),
                                   QStringLiteral(" Crop: --crop 0:0:0:0"),
                                   QStringLiteral(" Decomb: None"),
                                   QStringLiteral(" Detelecine: %--detelecine%"),
                                   QStringLiteral(" Width string: -w 720"),
                               }));
  EXPECT_EQ(out.Log.mid(7), out.Range.Log);

  in.TwoPassIndex = 0;
  in.NoCrop = false;
  in.Decomb = true;
  const OutputFilterArgs other = OutputAndFilterArgsFor(in, Existing({}));
  EXPECT_EQ(other.TwoPassArg, QStringLiteral("-2 -T"));
  EXPECT_EQ(other.Log.at(1), QStringLiteral(" Two Pass: %-2 -T%"));
  EXPECT_EQ(other.Log.at(3), QStringLiteral(" Crop: Auto"));
  EXPECT_EQ(other.Log.at(4), QStringLiteral(" Decomb: --decomb"));
}
