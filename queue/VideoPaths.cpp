#include "queue/VideoPaths.h"

#include <dirent.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>

#include "encode/OutputArgs.h"
#include "platform/OutputMarks.h"
#include "queue/SupportedTypes.h"

namespace {

// The entries below a folder that are no folders themselves (files, FIFOs,
// links), through its subfolders; hidden ones and links to folders are not
// entered. Read with the system's calls, as Qt's own listing silently skips
// a name that is not UTF-8: here it comes out with U+FFFD, for the list to
// refuse it by name.
void CollectEntries(const QByteArray& folder, QStringList* entries) {
  DIR* dir = ::opendir(folder.constData());
  if (!dir) return;
  while (const dirent* entry = ::readdir(dir)) {
    const QByteArray name(entry->d_name);
    if (name.startsWith('.')) continue;
    const QByteArray path = folder + '/' + name;
    struct stat info {};
    if (::lstat(path.constData(), &info) != 0) continue;
    if (S_ISDIR(info.st_mode)) {
      CollectEntries(path, entries);
    } else if (!S_ISLNK(info.st_mode) || ::stat(path.constData(), &info) != 0 || !S_ISDIR(info.st_mode)) {
      *entries << QFile::decodeName(path);
    }
  }
  ::closedir(dir);
}

// A sample ("_sample", perhaps a suffix) tells nothing of a full conversion.
bool IsSampleOf(const QString& output, const QString& source) {
  const QString name = QFileInfo(source).completeBaseName();
  static const QRegularExpression kSample(QStringLiteral("^_sample(_[a-z0-9]{6})?$"));
  const QString outputName = QFileInfo(output).completeBaseName();
  return outputName.startsWith(name) && kSample.match(outputName.mid(name.size())).hasMatch();
}

}  // namespace

OwnOutputs OwnOutputsOf(const OutputMarks& marks, const QString& outputFolder) {
  return OwnOutputs{marks.Test(), marks.FinishedTest(),
                    [marks](const QString& path) { return marks.SourceOf(path); }, outputFolder};
}

ExpandedPaths ExpandVideoPaths(const QStringList& paths, const OwnOutputs& own) {
  ExpandedPaths expanded;
  QSet<QString> named;                 // the sources our outputs' marks name
  QHash<QString, QStringList> unnamed;  // a folder's finished outputs whose marks name no source
  const auto folderOf = [](const QString& path) { return path.left(path.lastIndexOf(QLatin1Char('/')) + 1); };
  const auto note = [&](const QString& output) {
    const QString source = own.SourceOf ? own.SourceOf(output) : QString();
    if (!source.isEmpty() && IsSampleOf(output, source)) return;
    if (!source.isEmpty()) {
      named.insert(source);
      // The mark holds the path the run was given, which may pass through a link.
      if (const QString real = QFileInfo(source).canonicalFilePath(); !real.isEmpty()) named.insert(real);
    } else if (own.IsFinished && own.IsFinished(output)) {
      unnamed[folderOf(output)] << output;
    }
  };
  QString outputFolder;
  if (!own.OutputFolder.isEmpty()) outputFolder = QDir::cleanPath(own.OutputFolder) + QLatin1Char('/');
  bool outputFolderRead = false;
  for (const QString& path : paths) {
    const QFileInfo info(path);
    if (!info.isDir()) {
      expanded.Files << info.absoluteFilePath();
      continue;
    }
    if (!outputFolderRead && !outputFolder.isEmpty()) {
      // Its files only: an output is never written in a subfolder of it.
      outputFolderRead = true;
      for (const QString& file : QDir(outputFolder).entryList(QDir::Files)) {
        const QString output = outputFolder + file;
        if (HasSupportedExtension(output) && own.IsOurs(output)) note(output);
      }
    }
    const QString root = QDir::cleanPath(info.absoluteFilePath());
    QStringList entries, sources;
    CollectEntries(QFile::encodeName(root), &entries);
    for (const QString& file : entries) {
      if (!HasSupportedExtension(file)) continue;
      if (own.IsOurs(file)) {
        ++expanded.LeftOut;
        note(file);
      } else {
        sources << file;
      }
    }
    // A folder reached through a link has other names than the marks hold.
    const bool linked = info.canonicalFilePath() != root;
    const auto converted = [&](const QString& file) {
      if (named.contains(file) || (linked && !named.isEmpty() && named.contains(QFileInfo(file).canonicalFilePath())))
        return true;
      const QStringList nearby = unnamed.value(folderOf(file)) + unnamed.value(outputFolder);
      return std::any_of(nearby.begin(), nearby.end(),
                         [&](const QString& output) {
                           return IsOutputNameOf(output, file, outputFolder) && !IsSampleOf(output, file);
                         });
    };
    QStringList inside, done;
    for (const QString& file : sources) (converted(file) ? done : inside) << file;
    std::sort(inside.begin(), inside.end());
    std::sort(done.begin(), done.end());
    expanded.Files << inside;
    expanded.Converted << done;
  }
  return expanded;
}

ExpandedPaths ExpandVideoPaths(const QStringList& paths, const std::function<bool(const QString&)>& leaveOut) {
  return ExpandVideoPaths(paths, OwnOutputs{leaveOut, {}, {}, {}});
}

QString NotAFileReason(const QString& path) {
  return QFileInfo::exists(path) ? QStringLiteral("not a regular file") : QStringLiteral("no such file");
}

QString LeftOutLogLine(int count) {
  return count == 1 ? QStringLiteral(" Left out 1 file this program wrote.")
                    : QStringLiteral(" Left out %1 files this program wrote.").arg(count);
}

QString ConvertedLogLine(int count) {
  return count == 1 ? QStringLiteral(" Left out 1 file converted before (an output of ours is there).")
                    : QStringLiteral(" Left out %1 files converted before (an output of ours is there each).").arg(count);
}
