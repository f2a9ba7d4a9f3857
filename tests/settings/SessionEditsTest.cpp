// An edit is an operation on the person's settings: it writes the keys it
// changed, gives every listed file the person's settings (or not), and its
// side effects hold whatever a panel happened to show.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>
#include <vector>

#include "model/SettingsFields.h"
#include "session/Session.h"
#include "settings/IniFile.h"
#include "settings/SettingsFile.h"
#include "settings/StoredSettings.h"
#include "tests/common/SettingsTestSupport.h"

using namespace SettingsTest;

namespace {

// Runs a list of edits through a Session over a real qv.ini in a temporary folder and checks three
// results: the changed lines of the file, the session's own settings and those of two listed
// videos. The order matters: the ini text is written, the session is made on its folder, the
// settings are loaded from that file, the videos are added with them, and the edits follow one by
// one. Afterwards a listed video may differ from the person's settings in four named fields and no
// others.
struct EditCase {
  const char* name;
  QStringList ini;                  // qv.ini before
  std::vector<SettingsEdit> edits;  // in order
  QStringList written;              // the lines of qv.ini that differ afterwards
  std::function<void(const FileSettings& person)> person;
  std::function<void(const FileSettings& item)> items;  // each listed file
};

TEST(SessionEdits, AnEditChangesThePersonsSettingsTheFileAndTheListedFiles) {
  const QStringList start = DefaultIniWith({"KeepAllAudio=1"});
  const EditCase cases[] = {
      {"Auto, then Original bitrate: Auto is unticked again",
       DefaultIniWith({"AutoBitrate=0", "KeepAllAudio=1"}),
       {Edits::AutoBitrate(true, {}), Edits::OriginalBitrate(true, {}, {})},
       {"OriginalBitrate=1"},
       [](const FileSettings& s) {
         // AutoBitrate=0 was in the file from the start. The first edit ticks Auto and the second
         // unticks it again, so that line ends as it began and OriginalBitrate=1 is the one
         // expected change.
         EXPECT_FALSE(s.AutoBitrate);
         EXPECT_TRUE(s.OriginalBitrate);
       },
       [](const FileSettings& s) {
         EXPECT_FALSE(s.AutoBitrate);
         EXPECT_TRUE(s.OriginalBitrate);
       }},
      {"MKV, then iPod: the profile's MP4 holds",
       DefaultIniWith({"Format=mp4", "KeepAllAudio=1"}),
       {Edits::Format(0), Edits::Profile(2)},
       {"Presets=2", "Decomb=0", "AutoBitrate=0", "VBitrate=700"},
       [](const FileSettings& s) {
         // Format goes from mp4 to 0 (MKV) and the profile takes it back to 1 (MP4), so the stored
         // line is the old one again and Format is not among the written keys.
         EXPECT_EQ(s.Presets, 2);
         EXPECT_EQ(s.FileFormat, 1);
       },
       [](const FileSettings& s) {
         EXPECT_EQ(s.Presets, 2);
         EXPECT_EQ(s.FileFormat, 1);
       }},
      {"a profile's audio bitrate is its own, not stored",
       start,
       {Edits::Profile(7)},
       {"Presets=7", "Decomb=0", "AutoBitrate=0"},
       [](const FileSettings& s) { EXPECT_EQ(s.AudioBitrate, 128); },
       [](const FileSettings& s) { EXPECT_EQ(s.AudioBitrate, 128); }},
      {"Decomb is stored for the next files; the listed ones keep theirs",
       start,
       {Edits::Decomb(false)},
       {"Decomb=0"},
       [](const FileSettings& s) { EXPECT_FALSE(s.Decomb); },
       [](const FileSettings& s) { EXPECT_TRUE(s.Decomb); }},
      {"AC3 chosen: no bitrate yet, so none stored and the files keep theirs",
       start,
       {Edits::AudioCodec(1)},
       {"ACodec=1"},
       [](const FileSettings& s) { EXPECT_EQ(s.AudioBitrate, 0); },
       [](const FileSettings& s) {
         // The person's bitrate is now 0, meaning none is chosen, while a listed file keeps its
         // 192. AudioBitrate is therefore one of the fields allowed to differ below.
         EXPECT_EQ(s.AudioCodec, 1);
         EXPECT_EQ(s.AudioBitrate, 192);
       }},
      {"Original bitrate after a probe takes the source's bitrate",
       start,
       {Edits::OriginalBitrate(true, QStringLiteral("4500"), QStringLiteral("4500"))},
       {"AutoBitrate=0", "OriginalBitrate=1", "VBitrate=4500"},
       [](const FileSettings& s) { EXPECT_EQ(s.VideoBitrate, 4500); },
       [](const FileSettings& s) { EXPECT_EQ(s.VideoBitrate, 4500); }},
      {"an edit back to the stored value writes it back",
       start,
       {Edits::Format(1), Edits::Format(0)},
       {},
       [](const FileSettings& s) { EXPECT_EQ(s.FileFormat, 0); },
       [](const FileSettings& s) { EXPECT_EQ(s.FileFormat, 0); }},
  };
  for (const EditCase& c : cases) {
    SCOPED_TRACE(c.name);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString appDir = dir.path() + QLatin1Char('/');
    {
      QFile file(appDir + SettingsFile::FileName());
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      file.write(Ini::JoinLines(c.ini));
    }
    Session session(appDir);
    QString error;
    // A line that this call added to the existing file would count as written below, so it has to
    // leave these texts as they are.
    ASSERT_TRUE(session.CreateSettingsFile(&error));
    session.Settings =
        LoadSettings(StoredSettingsText(appDir + SettingsFile::FileName()), TrackLanguageNames(), "English");
    for (const char* name : {"a.mkv", "b.mp4"}) {
      QFile video(appDir + QLatin1String(name));
      ASSERT_TRUE(video.open(QIODevice::WriteOnly));
      ASSERT_EQ(session.List.Add(video.fileName(), session.Settings), VideoListModel::Added::Yes);
    }

    for (const SettingsEdit& edit : c.edits) ASSERT_TRUE(session.Apply(edit, &error)) << error.toStdString();

    QStringList written;
    // Lines are compared by content, not by place: one counts as written when the starting text
    // has no equal line. Both lists are sorted, so the expected lines can be given in any order.
    for (const QString& line : QString::fromUtf8(FileBytes(appDir + SettingsFile::FileName())).split("\r\n"))
      if (!line.isEmpty() && !c.ini.contains(line)) written << line;
    std::sort(written.begin(), written.end());
    QStringList expected = c.written;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(written, expected);
    c.person(session.Settings);
    for (int row = 0; row < session.List.Count(); ++row) {
      c.items(session.List.At(row).Settings);
      // What the files do not keep of their own is the person's.
      const QStringList own{"Decomb", "KeepAllAudio", "SubSettings", "AudioBitrate"};
      // Decomb unticked for the person and still ticked on the video is such a permitted
      // difference; a differing FileFormat or Presets fails here and its name is printed.
      for (const QString& field : FieldsThatDiffer(session.List.At(row).Settings, session.Settings))
        EXPECT_TRUE(own.contains(field)) << field.toStdString();
    }
  }
}

}  // namespace
