/*
 * Checks the decisions that turn a source path and a job's settings into an output name, filter
 * options, a width and a time range, without touching a disk. Name choice takes its view of the
 * file system as a predicate and its suffixes as a callable, so both are replaced here by fixed
 * sets and fixed strings. The early tests exercise the single helpers, and the last two run
 * OutputAndFilterArgsFor, which combines them and gathers their log lines. Those lines are
 * compared by position, so their order is part of what is held fixed.
 */
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSet>

#include "encode/OutputArgs.h"
#include "tests/common/QtPrinters.h"

namespace {

// The set is captured by value, so the returned predicate stays valid after the temporary set
// passed by a caller is gone. A path counts as existing only when it matches an entry character
// for character; Existing({}) is a disk on which every name is free.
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
  // Six characters out of 36 give about 2.2 billion texts, so 50 draws practically never repeat.
  // The bound still tolerates up to four repeats, while a generator that returns the same text
  // again and again fails.
  EXPECT_GT(seen.size(), 45);
  EXPECT_EQ(RandomText(0), QString());
}

TEST(OutputName, BesideTheSourceWithoutItsLastExtension) {
  // Only the part after the last dot goes: "My.Movie.avi" becomes "My.Movie", not "My". SourceBase
  // keeps its trailing slash, and OutputBase carries no extension although one is passed in for
  // the existence check.
  const OutputName name =
      ChooseOutputName(QStringLiteral("/videos/My.Movie.avi"), QStringLiteral("mkv"), false, Existing({}));
  EXPECT_EQ(name.SourceBase, QStringLiteral("/videos/"));
  EXPECT_EQ(name.OutputBase, QStringLiteral("/videos/My.Movie"));
}

TEST(OutputName, TakenNameGetsSixRandomCharactersAndRetriesReplaceTheSuffix) {
  const QString input = QStringLiteral("/videos/My.Movie.avi");
  // No suffix maker is passed, so the default one runs and only the form of the result can be
  // checked, not its value.
  const OutputName once = ChooseOutputName(input, QStringLiteral("mkv"), false,
                                           Existing({QStringLiteral("/videos/My.Movie.mkv")}));
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^/videos/My\\.Movie_[a-z0-9]{6}$")).match(once.OutputBase).hasMatch())
      << once.OutputBase.toStdString();

  // The first two suffixes are taken too: each retry starts from the name again.
  QStringList suffixes{QStringLiteral("aaaaaa"), QStringLiteral("bbbbbb"), QStringLiteral("cccccc")};
  // "aaaaaa" and "bbbbbb" are refused and "cccccc" is free. Were a retry to append to the previous
  // attempt, the result would be "My.Movie_aaaaaa" with more behind it. takeFirst needs a
  // non-empty list, so the list must hold at least as many suffixes as the choice asks for.
  const OutputName retried = ChooseOutputName(
      input, QStringLiteral("mkv"), false,
      Existing({QStringLiteral("/videos/My.Movie.mkv"), QStringLiteral("/videos/My.Movie_aaaaaa.mkv"),
                QStringLiteral("/videos/My.Movie_bbbbbb.mkv")}),
      [&suffixes] { return suffixes.takeFirst(); });
  EXPECT_EQ(retried.OutputBase, QStringLiteral("/videos/My.Movie_cccccc"));
}

// The names a crash may have left half-written, for every extension the
// program writes (an Apple TV profile's ".m4v" too), and nothing else.
TEST(OutputName, AnOutputOfTheSourceIsKnownByItsForm) {
  // The accepted form is the source's folder and stem, then an optional "_sample", then an
  // optional underscore with exactly six lower-case letters or digits, then an output extension.
  // "film.mkv" has that form too but is the source itself, so it must not count as an output;
  // "_abc" is too short and "_ABCDEF" has the wrong case.
  const QString source = QStringLiteral("/v/film.mkv");
  const struct {
    const char* path;
    bool output;
  } cases[] = {
      {"/v/film.mp4", true},         {"/v/film.m4v", true},           {"/v/film_sample.mkv", true},
      {"/v/film_a1b2c3.m4v", true},  {"/v/film_sample_zz99aa.mp4", true}, {"/v/film.mkv", false},
      {"/v/film.avi", false},        {"/v/film_ABCDEF.mp4", false},   {"/w/film.mp4", false},
      {"/v/film_abc.mp4", false},    {"/v/other.mp4", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsOutputNameOf(QString::fromLatin1(c.path), source), c.output) << c.path;
}

// In an output folder the name is chosen as beside the source, and a name
// taken there (a dangling link included, as NameTaken tells) gets a suffix.
TEST(OutputName, InTheOutputFolderAsBesideTheSource) {
  const QString input = QStringLiteral("/v/My.Movie.avi");
  // The folder is given with and without a trailing slash; both must yield "/out/", with neither a
  // doubled nor a missing separator.
  for (const QString& folder : {QStringLiteral("/out"), QStringLiteral("/out/")}) {
    SCOPED_TRACE(folder.toStdString());
    // The taken name lies beside the source, not in the output folder, so it must not cause a
    // suffix.
    const OutputName free = ChooseOutputName(input, QStringLiteral("mkv"), false,
                                             Existing({QStringLiteral("/v/My.Movie.mkv")}), SuffixMaker(), folder);
    EXPECT_EQ(free.SourceBase, QStringLiteral("/out/"));
    EXPECT_EQ(free.OutputBase, QStringLiteral("/out/My.Movie"));
    const OutputName taken =
        ChooseOutputName(input, QStringLiteral("mkv"), true, Existing({QStringLiteral("/out/My.Movie_sample.mkv")}),
                         [] { return QStringLiteral("abc123"); }, folder);
    EXPECT_EQ(taken.OutputBase, QStringLiteral("/out/My.Movie_sample_abc123"));
  }
  // With an output folder set, names beside the source are still recognised, but a subfolder of
  // the output folder is not.
  const struct {
    const char* path;
    bool output;
  } cases[] = {
      {"/out/My.Movie.mkv", true},  {"/out/My.Movie_sample_abc123.mp4", true}, {"/v/My.Movie.mp4", true},
      {"/out/x/My.Movie.mkv", false}, {"/out/Other.mkv", false},              {"/w/My.Movie.mkv", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(IsOutputNameOf(QString::fromLatin1(c.path), input, QStringLiteral("/out")), c.output) << c.path;
}

TEST(OutputName, ExistenceIsCheckedWithTheJobsExtension) {
  // Both an MKV and an MP4 are present. An M4V job therefore finds "/v/clip.m4v" free and keeps
  // the plain name, while an MP4 job has to move to another one.
  const FileExists onlyMkv = Existing({QStringLiteral("/v/clip.mkv"), QStringLiteral("/v/clip.mp4")});
  EXPECT_EQ(ChooseOutputName(QStringLiteral("/v/clip.avi"), QStringLiteral("m4v"), false, onlyMkv).OutputBase,
            QStringLiteral("/v/clip"));
  EXPECT_NE(ChooseOutputName(QStringLiteral("/v/clip.avi"), QStringLiteral("mp4"), false, onlyMkv).OutputBase,
            QStringLiteral("/v/clip"));
}

TEST(OutputName, SampleNameEndsInSampleAndGetsASuffixWhenTaken) {
  const QString input = QStringLiteral("/v/My.Movie.avi");
  // The existing full conversion does not matter to a sample, because the name checked is
  // "My.Movie_sample.mkv".
  const OutputName free =
      ChooseOutputName(input, QStringLiteral("mkv"), true, Existing({QStringLiteral("/v/My.Movie.mkv")}));
  EXPECT_EQ(free.OutputBase, QStringLiteral("/v/My.Movie_sample"));
  const OutputName taken = ChooseOutputName(input, QStringLiteral("mkv"), true,
                                            Existing({QStringLiteral("/v/My.Movie_sample.mkv")}),
                                            [] { return QStringLiteral("abc123"); });
  EXPECT_EQ(taken.OutputBase, QStringLiteral("/v/My.Movie_sample_abc123"));
}

TEST(Filters, DetelecineOnlyForAStandardOtherThanPalAndTuneByItem) {
  // An unknown standard, given as an empty string, is treated like PAL and gets no filter. For the
  // tune, item 0 and the -1 of no selection both yield no option.
  EXPECT_EQ(DetelecineOptions(QStringLiteral("NTSC")), QStringList{QStringLiteral("--detelecine")});
  EXPECT_EQ(DetelecineOptions(QStringLiteral("PAL")), QStringList());
  EXPECT_EQ(DetelecineOptions(QString()), QStringList());
  EXPECT_EQ(TuneOptions(0), QStringList());
  EXPECT_EQ(TuneOptions(1), (QStringList{QStringLiteral("--x264-tune"), QStringLiteral("film")}));
  EXPECT_EQ(TuneOptions(2), (QStringList{QStringLiteral("--x264-tune"), QStringLiteral("animation")}));
  EXPECT_EQ(TuneOptions(-1), QStringList());
}

TEST(Width, ChoiceAgainstTheSourceWidth) {
  const struct {
    std::optional<int> chosen;
    int source;
    std::optional<int> width;
  } cases[] = {
      {1280, 1920, 1280},
      {std::nullopt, 1920, 1920},  // the source's own
      {1920, 1920, 1920},
      {1280, 0, std::nullopt},  // a source without a width gets none
      {std::nullopt, 0, std::nullopt},
      {1920, 1280, std::nullopt},  // never wider than the source
  };
  // The -1 appears only in the failure message, standing for no chosen width.
  for (const auto& c : cases)
    EXPECT_EQ(PlannedWidth(c.chosen, c.source), c.width) << c.chosen.value_or(-1) << " / " << c.source;
}

TEST(TimeRange, SampleIsTheMinuteInTheMiddle) {
  struct Case {
    int length;
    int sampleStart;
  };
  // The start is half the length less 30 seconds, in whole seconds: 5400 / 2 - 30 = 2670, and 181
  // / 2 - 30 = 60 because the half second is dropped.
  for (const Case& c : {Case{5400, 2670}, Case{181, 60}, Case{182, 61}}) {
    // A sample ignores the cut range.
    const TimeRange range = TimeRangeFor(CutRange{10, 20}, c.length, true);
    EXPECT_EQ(range.SampleStart, c.sampleStart) << c.length;
    EXPECT_EQ(range.Range.Start, c.sampleStart) << c.length;
    EXPECT_EQ(range.Range.Stop, c.sampleStart + 60) << c.length;
    // The logged global times span the whole source even for a sample, so they differ from the
    // range that is encoded.
    EXPECT_TRUE(range.Log.contains(QStringLiteral(" GlobalStartTime: %00:00:00%")));
    EXPECT_TRUE(range.Log.contains(QStringLiteral(" GlobalStopTime: %") + TimeOfSeconds(c.length) + QLatin1Char('%')));
  }
}

TEST(TimeRange, AnEndThatIsTheSourcesOwnIsLeftOut) {
  // All cases use a source of 3600 seconds. A start of 0 or a stop of 3600 equals the source's own
  // end and comes back empty, each independently of the other.
  const struct {
    std::optional<CutRange> cut;
    std::optional<int> start, stop;
  } cases[] = {
      {CutRange{600, 1200}, 600, 1200},
      {std::nullopt, std::nullopt, std::nullopt},
      {CutRange{0, 3600}, std::nullopt, std::nullopt},
      {CutRange{0, 1800}, std::nullopt, 1800},
      {CutRange{300, 3600}, 300, std::nullopt},
  };
  for (const auto& c : cases) {
    const TimeRange range = TimeRangeFor(c.cut, 3600, false);
    EXPECT_EQ(range.Range.Start, c.start) << (c.cut ? c.cut->StartSeconds : -1);
    EXPECT_EQ(range.Range.Stop, c.stop) << (c.cut ? c.cut->StartSeconds : -1);
  }
}

TEST(TimeRange, EveryPartIsLogged) {
  // 3909 seconds is 1 h, 5 min and 9 s. The sample middle is taken from the stop time, 36000 / 2 -
  // 30 = 17970, not from the length of 43200, which shows only in the last line as 12:00:00.
  const TimeRange range = TimeRangeFor(CutRange{3909, 36000}, 43200, false);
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
  in.SourceWidth = 720;
  in.LengthSeconds = 60;
  in.FormatIndex = 1;
  in.ProfileIndex = 12;
  in.TwoPassIndex = 1;
  in.NoCrop = true;
  in.Decomb = false;
  in.TuneIndex = 1;

  const OutputFilterArgs out = OutputAndFilterArgsFor(in, Existing({}));
  EXPECT_EQ(out.OutputFormat, QStringLiteral("mp4"));
  EXPECT_EQ(out.Name.OutputBase, QStringLiteral("/v/My.Movie"));
  EXPECT_EQ(out.Width, 720);
  // These seven lines come first and the time range's lines follow, which is why later checks can
  // pick a line by its index: 1 for two-pass, 3 and 4 for crop and decomb, 6 for the width.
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

  // The same input is reused, so fields not set again keep their earlier values. Index 0 turns
  // two-pass on, whereas index 1 above left it off.
  in.TwoPassIndex = 0;
  in.NoCrop = false;
  in.Decomb = true;
  in.ChosenWidth = 1280;  // wider than the source: no width
  const OutputFilterArgs other = OutputAndFilterArgsFor(in, Existing({}));
  EXPECT_EQ(other.Log.mid(1, 1), QStringList{QStringLiteral(" Two Pass: %-2 -T%")});
  EXPECT_EQ(other.Log.mid(3, 2), (QStringList{QStringLiteral(" Crop: Auto"), QStringLiteral(" Decomb: --decomb")}));
  EXPECT_EQ(other.Log.at(6), QStringLiteral(" Width string: "));
}

// A built-in preset decides the video's filters and size: the lines say that
// nothing of ours is passed for them.
TEST(OutputAndFilters, APresetsJobLogsNoWidthOrFilterItDoesNotPass) {
  OutputFilterInput in;
  in.CurrentFile = QStringLiteral("/v/clip.avi");
  in.SourceWidth = 1920;
  in.LengthSeconds = 60;
  // Profile 13 is a built-in preset. Two-pass, crop, decomb, tune and a usable width are all
  // requested below, so the empty results can only come from the profile.
  in.ProfileIndex = 13;
  in.TwoPassIndex = 0;
  in.NoCrop = true;
  in.Decomb = true;
  in.TuneIndex = 1;
  in.ChosenWidth = 1280;
  const OutputFilterArgs out = OutputAndFilterArgsFor(in, Existing({}));
  EXPECT_TRUE(out.TwoPass.isEmpty() && out.Crop.isEmpty() && out.Decomb.isEmpty() && out.Tune.isEmpty());
  EXPECT_EQ(out.Width, std::nullopt);
  EXPECT_EQ(out.Log.mid(1, 1), QStringList{QStringLiteral(" Two Pass: %None%")});
  EXPECT_EQ(out.Log.mid(3, 2), (QStringList{QStringLiteral(" Crop: Auto"), QStringLiteral(" Decomb: None")}));
  // Here the line reads "None", unlike the custom profile's job above, where a refused width
  // leaves the text after the colon empty.
  EXPECT_EQ(out.Log.at(6), QStringLiteral(" Width string: None"));
}
