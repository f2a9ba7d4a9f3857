#include <gtest/gtest.h>
#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include "app/MainWindow.h"
#include "tests/common/FakeEncoder.h"
#include "tests/common/TestApp.h"
#include "tests/common/TestMedia.h"

// A source whose name is not UTF-8 text is refused and named; the others
// of the same drop or command line go on.

namespace {

// A clip, and a copy of it under a name that is not UTF-8 text, in a folder
// of their own.
class NameMedia {
 public:
  NameMedia() {
    if (!dir_.isValid() || !MakeClip(Good(), 2, 160, 90)) return;
    // Qt cannot make such a name: the system call gets the bytes.
    QFile clip(Good());
    if (!clip.open(QIODevice::ReadOnly)) return;
    const QByteArray bytes = clip.readAll();
    const int fd = ::open(BadBytes().constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    if (fd < 0) return;
    made_ = ::write(fd, bytes.constData(), static_cast<size_t>(bytes.size())) == bytes.size();
    ::close(fd);
  }
  // QTemporaryDir cannot remove what Qt cannot name.
  ~NameMedia() { ::unlink(BadBytes().constData()); }
  bool Made() const { return made_; }
  QString Good() const { return dir_.path() + QStringLiteral("/good.mkv"); }
  QByteArray BadBytes() const { return QFile::encodeName(dir_.path()) + "/bad\xFFname.mkv"; }

 private:
  QTemporaryDir dir_;
  bool made_ = false;
};

// A drop as a file manager sends it: addresses with the name's bytes
// percent-encoded, outside the list.
void Drop(MainWindow& form, const QByteArray& uriList) {
  QMimeData data;
  data.setData(QStringLiteral("text/uri-list"), uriList);
  const QPoint at = form.ConvertBtn->geometry().center();
  QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&form, &enter);
  QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&form, &drop);
}

TEST(UndecodableNames, AreRefusedWithAMessageAndTheRestGoOn) {
  const NameMedia media;
  ASSERT_TRUE(media.Made());
  // What Qt makes of the name: U+FFFD for the byte 0xFF.
  const QString shown = QString::fromLocal8Bit(media.BadBytes());
  ASSERT_TRUE(shown.contains(QChar::ReplacementCharacter));
  ASSERT_FALSE(QFile::exists(shown));
  enum class Way { Drop, CommandLine };
  for (const Way way : {Way::Drop, Way::CommandLine}) {
    SCOPED_TRACE(way == Way::Drop ? "drop" : "command line");
    TestApp app;
    app.InstallFakeEncoder(0, 20);
    if (way == Way::Drop) {
      ASSERT_TRUE(app.Start());
      Drop(app.Form(), "file://" + media.BadBytes().toPercentEncoding("/") + "\r\n" +
                           QUrl::fromLocalFile(media.Good()).toEncoded() + "\r\n");
    } else {
      ASSERT_TRUE(app.Start({shown, media.Good()}));
      app.Form().ConvertCommandLineFiles();
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return !app.Ui.Notices.isEmpty(); }, 5000));
    ASSERT_TRUE(app.WaitForBatch());

    ASSERT_EQ(app.Ui.Notices.size(), 1);
    EXPECT_TRUE(app.Ui.Notices.at(0).contains(shown)) << app.Ui.Notices.at(0).toStdString();
    EXPECT_TRUE(app.Ui.Errors.isEmpty());
    EXPECT_TRUE(app.Ui.Messages.isEmpty());
    EXPECT_EQ(app.ReadLogFile().count(QStringLiteral("ERROR - the name is not UTF-8 text, the file is left out: ") + shown),
              1);
    const QList<QStringList> runs = FakeEncoderRuns(app.Dir() + QStringLiteral("lib/"));
    ASSERT_EQ(runs.size(), 1);
    EXPECT_EQ(RunOption(runs.at(0), QStringLiteral("-i")), media.Good());
  }
}

}  // namespace
