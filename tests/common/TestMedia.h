#pragma once
// Test media made with ffmpeg, kept in one shared catalogue.
//
// Each file of the catalogue is made on its first use and kept in a folder
// under the build folder (QV_TEST_MEDIA_DIR), under a name that carries a
// digest of what makes it: a later test, another test program, a test run in
// parallel and a later run take the file as made. Makers in other processes
// wait for each other (a lock file beside it), and a file is made under a
// temporary name and renamed, so no one ever reads half of one.
//
// Catalogue files are read only: a test that writes beside its sources (as
// every conversion does) copies them into a folder of its own (MediaFolder,
// CopyOfMedia, MakeClip).

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <utility>

// How one file of the catalogue is made.
struct MediaRecipe {
  QString name;      // the catalogue file's name, before the digest; its suffix chooses the container
  QString identity;  // everything that decides the file's content
  std::function<bool(const QString& path)> make;
};

// ffmpeg's arguments, before the output path, as a recipe.
MediaRecipe FfmpegRecipe(const QString& name, const QStringList& arguments);

// A small clip: seconds long, width x height, a 10 fps test picture, with
// one AAC audio stream tagged with language (ISO 639-2, empty for none), in
// the container of suffix ("mkv", "mp4", "mov").
MediaRecipe ClipRecipe(int seconds, int width = 320, int height = 180, const QString& language = QStringLiteral("eng"),
                       const QString& suffix = QStringLiteral("mkv"));

// A single-colour picture of rate frames a second and no sound: quick to make
// however long it is.
MediaRecipe PlainPictureRecipe(const QString& colour, int seconds, int width, int height, int rate);

// A file that holds this text, named with suffix: no media at all.
MediaRecipe TextRecipe(const QByteArray& text, const QString& suffix);

// A black clip with 5.1 AC-3 audio tagged Hungarian and a Hungarian DVD
// bitmap subtitle marked forced, a white bar from 0.1 s to about 3.5 s: what
// an encoder's foreign-audio search burns into the picture. rate is an
// ffmpeg frame rate ("30000/1001").
MediaRecipe SurroundClipWithForcedSubtitleRecipe(int seconds, int width, int height, const QString& rate);

// The catalogue's file of recipe, made now when it is not there yet; empty
// when it could not be made.
QString SharedMedia(const MediaRecipe& recipe);

// A copy of recipe's catalogue file at path; false when there is none.
bool CopyOfMedia(const MediaRecipe& recipe, const QString& path);

// A folder of the test program's own, holding catalogue files under the
// names it gives them, each copied in at its first use: outputs written
// beside them stay in this folder.
class MediaFolder {
 public:
  MediaFolder(std::initializer_list<std::pair<QString, MediaRecipe>> files);

  // The path of the file named name, copied in now when it is not yet; a
  // name the folder was not given, or a file that could not be made, fails
  // the running test.
  QString Path(const QString& name);
  QString Dir() const { return dir_.path(); }

 private:
  QTemporaryDir dir_;
  QHash<QString, MediaRecipe> recipes_;
  QSet<QString> placed_;
};

// Runs ffmpeg with the given arguments (after "-y -v error"), writing
// outputPath; returns true when the file was made.
bool RunFfmpeg(const QStringList& arguments, const QString& outputPath);

// A copy of ClipRecipe(seconds, width, height, language) at path, in the
// container of path's suffix.
bool MakeClip(const QString& path, int seconds, int width = 320, int height = 180, const QString& language = QStringLiteral("eng"));

// A copy of SurroundClipWithForcedSubtitleRecipe at path.
bool MakeSurroundClipWithForcedSubtitle(const QString& path, int seconds, int width, int height, const QString& rate);

// The brightest luma value of the frames between from and to seconds, in 8
// bits (16 is black); -1 when ffmpeg cannot read the file.
int BrightestLuma(const QString& file, double from, double to);
