#include <gtest/gtest.h>

#include "app/qvmainf.h"
#include "tests/common/TestApp.h"

TEST(TitleCase, CapitalisesWordStartsOnly) {
  EXPECT_EQ(TForm1::TitleCase(QStringLiteral("german")), QStringLiteral("German"));
  EXPECT_EQ(TForm1::TitleCase(QStringLiteral("GERMAN")), QStringLiteral("German"));
  EXPECT_EQ(TForm1::TitleCase(QStringLiteral("norwegian bOKMAL")), QStringLiteral("Norwegian Bokmal"));
  EXPECT_EQ(TForm1::TitleCase(QStringLiteral("serbo-croatian")), QStringLiteral("Serbo-croatian"));
  EXPECT_EQ(TForm1::TitleCase(QString()), QString());
}

TEST(Startup, LogHoldsTheBannerAndNoFileIsWritten) {
  TestApp app;
  ASSERT_TRUE(app.Start());
  const QStringList lines = app.Form().ActivityLogLines().Lines();
  ASSERT_EQ(lines.size(), 7);
  EXPECT_EQ(lines.at(0), QStringLiteral(" -------------------------------------------"));
  EXPECT_EQ(lines.at(2), QStringLiteral("             Quillvane 0.9.9.5"));
  EXPECT_EQ(lines.at(3), QStringLiteral("                HCLI svn5020"));
  EXPECT_EQ(lines.at(4), QStringLiteral("                MIDLL 0.7.60"));
  EXPECT_TRUE(app.ReadLogFile().isEmpty());
  EXPECT_EQ(app.Form().VersionLbl->text(), QStringLiteral("0.9.9.5"));
}
