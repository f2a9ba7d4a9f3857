// ReadOneLine gives back what OneLine was given, and OneLine's line is one
// line with no tab, whatever the text.

#include <gtest/gtest.h>

#include <random>

#include "common/QtPrinters.h"
#include "log/OneLine.h"
#include "log/OneLineRead.h"

namespace {

void ExpectRoundTrip(const QString& text) {
  const QString line = OneLine(text);
  EXPECT_FALSE(line.contains(QLatin1Char('\n')) || line.contains(QLatin1Char('\r')) ||
               line.contains(QLatin1Char('\t')) || line.contains(QChar(0x2028)) || line.contains(QChar(0x85)))
      << line.toStdString();
  EXPECT_EQ(ReadOneLine(line), text) << "line: " << line.toStdString();
}

TEST(OneLineRead, ReadsBackTrickyTexts) {
  const QString texts[] = {
      QString(),
      QStringLiteral("/videos/plain name.mkv"),
      QStringLiteral("tab\there\nnew line\r"),
      QStringLiteral("C:\\new\\x41\\u2028\\t"),  // backslashes before escape letters
      QStringLiteral("ends with \\"),
      QStringLiteral("\\\\ two"),
      QStringLiteral("\\q stays"),
      QStringLiteral("\\\t backslash then tab"),
      QString::fromUtf8("\x01\x7f\xc2\x85\xe2\x80\xa8\xe2\x80\xa9 und \xc3\xa4"),
      QString::fromUtf8("\xf0\x9f\x8e\xac clap"),
  };
  for (const QString& text : texts) ExpectRoundTrip(text);
  // What OneLine never writes is read as it stands.
  EXPECT_EQ(ReadOneLine(QStringLiteral("\\xZZ \\u12 \\")), QStringLiteral("\\xZZ \\u12 \\"));
}

// Short texts from the letters that make escapes, every way round.
TEST(OneLineRead, ReadsBackRandomTextsOfEscapeLetters) {
  const QString alphabet = QStringLiteral("\\nrtxu0aF\t\n") + QChar(0x85) + QChar(0x2028) + QChar(0x1b);
  std::mt19937 random(20270104);
  std::uniform_int_distribution<int> length(0, 8), letter(0, static_cast<int>(alphabet.size()) - 1);
  for (int round = 0; round < 20000 && !HasFailure(); ++round) {
    QString text;
    for (int i = length(random); i > 0; --i) text += alphabet.at(letter(random));
    ExpectRoundTrip(text);
  }
}

}  // namespace
