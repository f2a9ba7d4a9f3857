#include <gtest/gtest.h>

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QVariantMap>
#include <csignal>

#include "tests/common/FakeEncoder.h"
#include "tests/common/FakeLogind.h"
#include "tests/common/QtPrinters.h"
#include "tests/common/TestBus.h"
#include "tests/common/TestMedia.h"

// The real program on a bus of the test's own, standing for both the
// desktop's session bus and the system bus: the launcher is told the
// batch's progress, and logind's sleep lock is held while a batch runs and
// closed at its end, also when the program is killed.

namespace {

class LauncherMonitor : public QObject {
  Q_OBJECT

 public:
  QStringList Updates;  // "path uri key=value..." of each Update signal

 public slots:
  // The properties arrive still packed as a QDBusArgument, which qdbus_cast unpacks. QVariantMap
  // sorts by key, so the text has a fixed order whatever the sender's: "progress=0.5" comes before
  // "progress-visible=true".
  void Update(const QDBusMessage& message) {
    QStringList text{message.path(), message.arguments().value(0).toString()};
    const QVariantMap properties = qdbus_cast<QVariantMap>(message.arguments().value(1));
    for (auto it = properties.begin(); it != properties.end(); ++it) text << it.key() + '=' + it.value().toString();
    Updates << text.join(' ');
  }
};

class DesktopBus : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!daemon_.Start()) GTEST_SKIP() << "no dbus-daemon";
    address_ = daemon_.Address();
    ASSERT_FALSE(address_.isEmpty());
    bus_ = daemon_.Connect(QStringLiteral("desktop stand-ins"));
    ASSERT_TRUE(logind_.Serve(bus_));
    // The empty service and path match any sender and any object path, so the path is recorded in
    // each update and checked there.
    ASSERT_TRUE(bus_.connect(QString(), QString(), QStringLiteral("com.canonical.Unity.LauncherEntry"),
                             QStringLiteral("Update"), &launcher_, SLOT(Update(QDBusMessage))));
    // Answered once the bus has taken the match above.
    ASSERT_TRUE(bus_.interface()->isServiceRegistered(QStringLiteral("org.freedesktop.login1")));

    QDir().mkpath(Lib());
    ASSERT_TRUE(QFile::copy(QStringLiteral(QV_PROGRAM), Program()));
    QFile::setPermissions(Program(), QFile::ReadOwner | QFile::ExeOwner | QFile::WriteOwner);
    ASSERT_TRUE(QFile::copy(QStringLiteral(QV_PRESET_FILE), Lib() + QStringLiteral("quillvane-presets.json")));
    // Half done, then held there until the test lets it end.
    FakeEncoderOptions encoder;
    encoder.output = FakeEncoderOptions::Output::Copy;
    encoder.waitFor = QStringLiteral("go");
    WriteFakeEncoder(Lib(), encoder);
    ASSERT_TRUE(MakeClip(Clip(), 2, 160, 90));
  }
  // The windowed program stays open after its batch, so it has to be ended here. When it was never
  // started or has already ended, the kill does nothing.
  void TearDown() override {
    program_.kill();
    program_.waitForFinished();
  }

  void Start(const QStringList& arguments) {
    // A "go" left by an earlier run in the same test would let the new encoder finish at once,
    // before the lock could be seen held.
    QFile::remove(Lib() + QStringLiteral("go"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), address_);
    env.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), address_);
    program_.setProcessEnvironment(env);
    program_.start(Program(), arguments);
    ASSERT_TRUE(program_.waitForStarted());
  }
  void LetTheEncoderEnd() {
    QFile go(Lib() + QStringLiteral("go"));
    ASSERT_TRUE(go.open(QIODevice::WriteOnly));
  }
  bool WaitFor(const std::function<bool()>& condition) { return QTest::qWaitFor(condition, 30000); }

  QString Program() const { return root_.path() + QStringLiteral("/app/quillvane"); }
  QString Lib() const { return root_.path() + QStringLiteral("/app/lib/"); }
  QString Clip() const { return root_.path() + QStringLiteral("/clip.mkv"); }

  TestBus daemon_;
  QString address_;
  // QDBusConnection has no default constructor; the empty name gives an unconnected placeholder
  // until SetUp assigns the real connection.
  QDBusConnection bus_{QString()};
  FakeLogind logind_;
  LauncherMonitor launcher_;
  QTemporaryDir root_;
  QProcess program_;
};

const QString kLock = QStringLiteral("sleep|Quillvane|Converting videos|block");

TEST_F(DesktopBus, TheWindowsBatchIsOnTheLauncherAndHoldsSleepOffUntilItsEnd) {
  Start({Clip()});
  ASSERT_TRUE(WaitFor([&] { return !launcher_.Updates.isEmpty(); }));
  ASSERT_TRUE(WaitFor([&] { return logind_.HeldBy(0, program_.processId()); }));
  EXPECT_EQ(logind_.Asked, QStringList{kLock});

  LetTheEncoderEnd();
  EXPECT_TRUE(WaitFor([&] { return logind_.Released(0); }));
  // The lock's release and the last launcher update are waited for separately, so neither has to
  // come first. The list must then hold exactly two entries: 0.5 from the encoder held halfway,
  // and the one that hides the progress.
  ASSERT_TRUE(WaitFor([&] { return launcher_.Updates.size() >= 2; }));
  EXPECT_EQ(launcher_.Updates,
            (QStringList{"/io/github/quillvane application://quillvane.desktop progress=0.5 progress-visible=true",
                         "/io/github/quillvane application://quillvane.desktop progress-visible=false"}));
}

TEST_F(DesktopBus, AHeadlessRunHoldsSleepOffUntilItEndsOrIsKilled) {
  for (const bool killed : {false, true}) {
    SCOPED_TRACE(killed ? "killed" : "to its end");
    // The requests of both passes gather in one list, so its size before the start is the index of
    // this pass's request: 0, then 1. The same index picks this pass's encoder from the recorded
    // process ids.
    const int run = static_cast<int>(logind_.Asked.size());
    Start({QStringLiteral("--headless"), Clip()});
    // Once the encoder's id is recorded, at(run) below is in range and the kill strikes in the
    // middle of a conversion.
    ASSERT_TRUE(WaitFor([&] { return FakeEncoderPids(Lib()).size() > run; }));
    ASSERT_TRUE(WaitFor([&] { return logind_.HeldBy(run, program_.processId()); }));
    if (killed) {
      program_.kill();
      // Its encoder would wait for ever.
      ::kill(static_cast<pid_t>(FakeEncoderPids(Lib()).at(run)), SIGKILL);
    } else {
      LetTheEncoderEnd();
    }
    ASSERT_TRUE(program_.waitForFinished());
    EXPECT_TRUE(WaitFor([&] { return logind_.Released(run); }));
  }
  // One request for each pass: a run asks for the lock once, whether it is killed or reaches its
  // end.
  EXPECT_EQ(logind_.Asked, (QStringList{kLock, kLock}));
  EXPECT_TRUE(launcher_.Updates.isEmpty());
}

}  // namespace

#include "desktop_bus_test.moc"
