/*
 * Checks the functions that turn MediaInfo's texts into the values the program works with:
 * durations, bitrates, frame rates, text in parentheses and plain numbers. The tests are mostly
 * tables of input and expected result, and text that cannot be read has a defined outcome there
 * too: empty, zero or unchanged, depending on the function. Only the bitrate cases depend on the
 * default locale, which their fixture sets and puts back.
 */
#include <gtest/gtest.h>

#include <QLocale>

#include "probe/MediaValues.h"

namespace {

// The parts keep the digits as text, and a unit that is absent stays empty, while a written zero
// stays "0". The length adds them up without the milliseconds: "1h 32mn 15s 123ms" is 3600 + 1920
// + 15 = 5535. A sum too large for an int stops at 2147483647.
TEST(MediaValues, DurationTexts) {
  struct Case {
    const char* text;
    const char* hours;
    const char* minutes;
    const char* seconds;
    int length;
  } const cases[] = {
      // Old unit words
      {"1h 32mn 15s 123ms", "1", "32", "15", 5535},
      {"1h 32mn", "1", "32", "", 5520},
      {"2mn 5s", "", "2", "5", 125},
      {"45s 120ms", "", "", "45", 45},
      {"1mn 120ms", "", "1", "", 60},
      {"120ms", "", "", "", 0},
      {"", "", "", "", 0},
      {"100h 2mn", "100", "2", "", 360120},
      // Unit words of MediaInfo 23.04
      {"1 h 2 min 5 s 0 ms", "1", "2", "5", 3725},
      {"1 h 2 min", "1", "2", "", 3720},
      {"1 min 5 s 0 ms", "", "1", "5", 65},
      {"2 s 23 ms", "", "", "2", 2},
      {"45 s", "", "", "45", 45},
      {"523 ms", "", "", "", 0},
      {"12 h 0 min 59 s 999 ms", "12", "0", "59", 43259},
      // A broken file's hours cannot overflow the length.
      {"2000000000 h 1 min", "2000000000", "1", "", 2147483647},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const DurationParts parts = ParseDurationText(QString::fromLatin1(c.text));
    EXPECT_EQ(parts.Hours, c.hours);
    EXPECT_EQ(parts.Minutes, c.minutes);
    EXPECT_EQ(parts.Seconds, c.seconds);
    EXPECT_EQ(LengthSeconds(parts), c.length);
  }
}

TEST(MediaValues, RemoveBlanksDeletesOnlyTheSpaceCharacter) {
  EXPECT_EQ(RemoveBlanks(QStringLiteral(" 1 269\tkb/s ")), QStringLiteral("1269\tkb/s"));
  EXPECT_EQ(RemoveBlanks(QString()), QString());
}

// The bitrate reads the user's number format: every case runs in a locale
// with "." and one with "," as decimal separator.
class BitrateInLocale : public ::testing::TestWithParam<const char*> {
 protected:
  // The default locale belongs to the whole process, so TearDown has to set it back or later tests
  // would run with this one.
  void SetUp() override { QLocale::setDefault(QLocale(QString::fromLatin1(GetParam()))); }
  void TearDown() override { QLocale::setDefault(QLocale::c()); }
  bool CommaLocale() const { return QLocale().decimalPoint() == QStringLiteral(","); }
};

// The input has "." as its decimal separator in both locales; only a converted number is written
// with the locale's own. Megabits are multiplied by 1000 and bits divided by it, so "12.3456 Mb/s"
// becomes 12345.6 or 12345,6, and "4 186 b/s" becomes 4.186 or 4,186.
TEST_P(BitrateInLocale, Normalises) {
  const QString point = CommaLocale() ? QStringLiteral(",") : QStringLiteral(".");
  struct Case {
    const char* text;
    QString result;
  } const cases[] = {
      {"2 500 Kbps", "2500"},
      {"796 kb/s", "796"},
      {"1 269 kb/s", "1269"},
      {"38.5 kb/s", "38.5"},  // kilobits lose only their blanks
      {"10.5 Mbps", "10500"},
      {"1.25 Mbps", "1250"},
      {"12.0 Mb/s", "12000"},
      {"1.1 Mb/s", "1100"},
      {"12.3456 Mb/s", "12345" + point + "6"},
      {"2 Mb/s", "2000"},
      // Bits become kilobits in the user's number format too.
      {"4 186 b/s", "4" + point + "186"},
      {"193 b/s", "0" + point + "193"},
      {"1 000 b/s", "1"},
      {"800 bps", "0" + point + "8"},
      {"", ""},
      // Other units and texts without a number stay as they are.
      {"b/s", "b/s"},
      {"4.1.8 b/s", "4.1.8 b/s"},
      {"2 Gb/s", "2 Gb/s"},
      {"Mbps", "Mbps"},
      {"fast Mb/s", "fast Mb/s"},
      {"1,000.5 Mbps", "1,000.5 Mbps"},
  };
  for (const Case& c : cases) EXPECT_EQ(NormalizeBitrateText(QString::fromLatin1(c.text)), c.result) << c.text;
}

INSTANTIATE_TEST_SUITE_P(Locales, BitrateInLocale, ::testing::Values("en_US", "de_DE"));

// The whole text has to match a known rate with its three decimals: "25.000" gives "25", but "25"
// and "25.000 " with a blank at the end give nothing.
TEST(MediaValues, FrameRateValues) {
  const std::pair<const char*, const char*> cases[] = {
      {"5.000", "5"},      {"10.000", "10"}, {"12.000", "12"},    {"15.001", "15"}, {"23.976", "23.976"},
      {"24.000", "24"},    {"25.000", "25"}, {"29.970", "29.97"}, {"30.000", "30"}, {"50.000", "50"},
      {"59.940", "59.94"}, {"60.000", "60"}, {"15.000", ""},      {"25", ""},       {"", ""},
      {"29.97", ""},       {"25.000 ", ""},
  };
  for (const auto& [rate, value] : cases) EXPECT_EQ(FrameRateFor(QString::fromLatin1(rate)), value) << rate;
}

// The first closing parenthesis ends the result. Without an opening one the text counts from its
// start, so "close) only" gives "close"; without a closing one the result is empty.
TEST(MediaValues, ExtractParenthesized) {
  const std::pair<const char*, const char*> cases[] = {
      {"1 (0x1)", "0x1"}, {"no parentheses", ""},
      {"open (only", ""}, {"close) only", "close"},
      {") before (", ""}, {"()", ""},
      {"", ""},           {"a (b) (c)", "b"},
  };
  for (const auto& [text, inner] : cases) EXPECT_EQ(ExtractParenthesized(QString::fromLatin1(text)), inner) << text;
}

TEST(MediaValues, NumberOrZero) {
  EXPECT_EQ(NumberOrZero(QStringLiteral("12")), 12);
  EXPECT_EQ(NumberOrZero(QString()), 0);
  EXPECT_EQ(NumberOrZero(QStringLiteral("two")), 0);
}

}  // namespace
