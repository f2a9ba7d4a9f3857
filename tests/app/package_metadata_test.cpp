// The AppStream data tells software centres what the desktop entry tells
// file managers, and shows a picture the repository holds.

#include <gtest/gtest.h>

#include <QFile>
#include <QImageReader>
#include <QXmlStreamReader>

#include "tests/common/QtPrinters.h"

namespace {

// The macro is a string literal, so the compiler joins it with the folder name that follows.
const QString kDist = QStringLiteral(QV_SOURCE_DIR "/dist/");

struct MetaInfo {
  QString Homepage;
  QStringList MediaTypes;
  QString Screenshot;
  QSize ScreenshotSize;
};

// Reads the file in one pass and keeps the media types in the order they stand in.
MetaInfo ReadMetaInfo() {
  MetaInfo info;
  QFile file(kDist + QStringLiteral("io.github.quillvane.Quillvane.metainfo.xml"));
  EXPECT_TRUE(file.open(QIODevice::ReadOnly));
  QXmlStreamReader xml(&file);
  while (!xml.atEnd()) {
    if (xml.readNext() != QXmlStreamReader::StartElement) continue;
    // Looks at the element the reader stands on. It has to be used before readElementText, which
    // moves the reader on to the element's end, where the attributes are gone.
    const auto attribute = [&](const char* name) { return xml.attributes().value(QLatin1String(name)); };
    if (xml.name() == QLatin1String("url") && attribute("type") == QLatin1String("homepage")) {
      info.Homepage = xml.readElementText();
    } else if (xml.name() == QLatin1String("mediatype")) {
      info.MediaTypes << xml.readElementText();
    } else if (xml.name() == QLatin1String("image")) {
      info.ScreenshotSize = QSize(attribute("width").toInt(), attribute("height").toInt());
      info.Screenshot = xml.readElementText();
    }
  }
  // Malformed XML also ends the loop, so only this check tells it from a file read to its end.
  EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
  return info;
}

TEST(PackageMetadata, TheAppStreamDataOpensTheDesktopEntrysTypesAndShowsAPictureOfTheRepository) {
  const MetaInfo info = ReadMetaInfo();
  QFile desktop(kDist + QStringLiteral("quillvane.desktop"));
  ASSERT_TRUE(desktop.open(QIODevice::ReadOnly | QIODevice::Text));
  QStringList types;
  // The text after the nine characters of "MimeType=" is split at semicolons; the empty part after
  // a closing one is skipped.
  for (const QString& line : QString::fromUtf8(desktop.readAll()).split('\n'))
    if (line.startsWith(QLatin1String("MimeType="))) types = line.mid(9).split(';', Qt::SkipEmptyParts);
  EXPECT_FALSE(types.isEmpty());
  EXPECT_EQ(info.MediaTypes, types);

  // Joined without a slash, so the home page's address has to end in one.
  const QString raw = info.Homepage + QStringLiteral("raw/main/");
  ASSERT_TRUE(info.Screenshot.startsWith(raw + QStringLiteral("docs/"))) << info.Screenshot.toStdString();
  // Cutting off the web prefix leaves a path from docs/ on, which is looked up in the source tree
  // instead of on the web.
  QImageReader picture(QStringLiteral(QV_SOURCE_DIR "/") + info.Screenshot.mid(raw.size()));
  EXPECT_EQ(picture.size(), info.ScreenshotSize) << picture.fileName().toStdString();
}

}  // namespace
