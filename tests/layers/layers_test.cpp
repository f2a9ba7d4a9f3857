#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <functional>

#include "tests/common/QtPrinters.h"

// The core is the folders below; the windows (app/) sit on top of it. A core
// file may include files of the core and QtCore only, and the core's folders
// include each other without a circle, so each can be read and tested from
// the ones below it. One exception: probe/FrameReader.h and .cpp decode a
// video's pictures into a QImage, so they, and no other core file, may
// include QtGui's QImage (<QImage> or <QtGui/QImage>) and nothing else of
// QtGui.

namespace {

// The files allowed QtGui's QImage, by path below the root.
bool MayIncludeQImage(const QString& name) {
  return name == QLatin1String("probe/FrameReader.h") || name == QLatin1String("probe/FrameReader.cpp");
}

struct Layering {
  QStringList Faults;  // "file: what it includes", then any circle of folders
};

Layering CheckLayering(const QString& root, const QStringList& coreFolders) {
  static const QRegularExpression include(QStringLiteral("^\\s*#\\s*include\\s*([<\"])([^>\"]+)[>\"]"),
                                          QRegularExpression::MultilineOption);
  static const QRegularExpression bareQtHeader(QStringLiteral("^Q[A-Z][A-Za-z0-9]*$"));
  const QString qtCore = QLibraryInfo::path(QLibraryInfo::HeadersPath) + QStringLiteral("/QtCore/");
  Layering result;
  QMap<QString, QSet<QString>> uses;  // folder -> core folders its files include
  for (const QString& folder : coreFolders) {
    QDirIterator files(root + QLatin1Char('/') + folder, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
      const QString path = files.next();
      QFile file(path);
      if (!file.open(QIODevice::ReadOnly)) {
        result.Faults << path + QStringLiteral(": unreadable");
        continue;
      }
      const QString name = QDir(root).relativeFilePath(path);
      auto matches = include.globalMatch(QString::fromUtf8(file.readAll()));
      while (matches.hasNext()) {
        const auto match = matches.next();
        const QString target = match.captured(2);
        const QString top = target.section(QLatin1Char('/'), 0, 0);
        // A header of another Qt module than QtCore is found through the
        // common Qt folder ("QtWidgets/QListWidget") or, for QtGui, which the
        // core links for FrameReader, by its bare name ("QPainter"): a bare
        // Qt class header is QtCore's only when QtCore's folder has it.
        if (match.captured(1) == QLatin1String("<")) {
          const bool otherModule = top.startsWith(QLatin1String("Qt")) && top != QLatin1String("QtCore") &&
                                   target.contains(QLatin1Char('/'));
          const bool bareNotCore = bareQtHeader.match(target).hasMatch() && !QFileInfo::exists(qtCore + target);
          if (target == QLatin1String("QImage") || target == QLatin1String("QtGui/QImage")) {
            if (!MayIncludeQImage(name)) result.Faults << name + QStringLiteral(": ") + target;
          } else if (otherModule || bareNotCore) {
            result.Faults << name + QStringLiteral(": ") + target;
          }
        } else if (top == QLatin1String("app") || top == QLatin1String("tests")) {
          result.Faults << name + QStringLiteral(": ") + target;
        } else if (coreFolders.contains(top) && top != folder) {
          uses[folder].insert(top);
        }
      }
    }
  }

  result.Faults.sort();

  // A depth-first walk; a folder met again on the current path closes a circle.
  QStringList path;
  QSet<QString> done;
  std::function<void(const QString&)> visit = [&](const QString& folder) {
    if (const int at = path.indexOf(folder); at >= 0) {
      result.Faults << QStringLiteral("circle: ") + (path.mid(at) << folder).join(QStringLiteral(" -> "));
      return;
    }
    if (done.contains(folder)) return;
    path << folder;
    for (const QString& next : uses.value(folder)) visit(next);
    path.removeLast();
    done.insert(folder);
  };
  for (const QString& folder : coreFolders) visit(folder);
  return result;
}

void WriteSource(const QString& path, const QByteArray& text) {
  QDir().mkpath(path.section(QLatin1Char('/'), 0, -2));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(text);
}

QStringList CoreFolders() {
  return QString::fromUtf8(QV_CORE_FOLDERS).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

}  // namespace

TEST(Layers, TheCoreIncludesNoWindowNoWidgetAndNoCircle) {
  ASSERT_TRUE(CoreFolders().contains(QStringLiteral("encode")));
  EXPECT_EQ(CheckLayering(QStringLiteral(QV_SOURCE_DIR), CoreFolders()).Faults, QStringList());
}

// The check itself finds each kind of fault, so the test above cannot pass by
// reading nothing.
TEST(Layers, TheCheckFindsWindowsWidgetsAndCircles) {
  QTemporaryDir root;
  const QString r = root.path();
  WriteSource(r + QStringLiteral("/low/A.h"), "#include <QString>\n#include \"low/B.h\"\n");
  WriteSource(r + QStringLiteral("/low/B.cpp"), "#include \"high/C.h\"\n");
  WriteSource(r + QStringLiteral("/high/C.h"), "  #  include \"low/A.h\"\n#include <QtWidgets/QListWidget>\n");
  WriteSource(r + QStringLiteral("/high/D.cpp"), "#include \"app/MainWindow.h\"\n#include <QtCore/QTimer>\n");
  WriteSource(r + QStringLiteral("/side/E.cpp"), "#include \"low/A.h\"\n#include <QtGui/QImage>\n");
  // QImage is allowed in probe/FrameReader.* alone, and nothing else of QtGui
  // there; beside it, in the same folder, QImage is refused as anywhere.
  WriteSource(r + QStringLiteral("/probe/FrameReader.h"), "#include <QImage>\n#include <QtGui/QImage>\n");
  WriteSource(r + QStringLiteral("/probe/FrameReader.cpp"), "#include <QtGui/QImage>\n#include <QtGui/QPainter>\n");
  WriteSource(r + QStringLiteral("/probe/FrameCache.cpp"), "#include <QImage>\n");
  WriteSource(r + QStringLiteral("/side/FrameReader.h"), "#include <QtGui/QImage>\n");
  WriteSource(r + QStringLiteral("/side/F.cpp"), "#include <QTimer>\n#include <QPainter>\n");

  const QStringList folders{QStringLiteral("low"), QStringLiteral("high"), QStringLiteral("side"),
                            QStringLiteral("probe")};
  const QStringList faults = CheckLayering(r, folders).Faults;
  EXPECT_EQ(faults, (QStringList{QStringLiteral("high/C.h: QtWidgets/QListWidget"),
                                 QStringLiteral("high/D.cpp: app/MainWindow.h"),
                                 QStringLiteral("probe/FrameCache.cpp: QImage"),
                                 QStringLiteral("probe/FrameReader.cpp: QtGui/QPainter"),
                                 QStringLiteral("side/E.cpp: QtGui/QImage"),
                                 QStringLiteral("side/F.cpp: QPainter"),
                                 QStringLiteral("side/FrameReader.h: QtGui/QImage"),
                                 QStringLiteral("circle: low -> high -> low")}))
      << faults.join(QLatin1Char('\n')).toStdString();
}
