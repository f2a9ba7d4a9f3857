#pragma once
// The real program in a folder of its own with a stand-in encoder, its
// private runtime folder and a folder of videos: one window per settings
// folder, which later starts hand their files to.

#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

#include "tests/common/FakeEncoder.h"

class ProgramFolders {
 public:
  // copies: clip0.mkv ... besides clip.mkv and other.mkv.
  bool Make(const FakeEncoderOptions& encoder, int copies = 0);
  QString App() const { return root_.path() + QStringLiteral("/app dir/"); }
  QString Work() const { return root_.path() + QStringLiteral("/videos/"); }
  QString Runtime() const { return root_.path() + QStringLiteral("/run/"); }
  QString Program() const { return App() + QStringLiteral("quillvane"); }
  // The path of the window's socket.
  QString Socket() const;

  // Started in the videos folder, so relative names are relative to it.
  // shellArgs go through the shell, which can give a name any bytes. The
  // environment is this one's, with HOME the program folder, the runtime
  // folder set, and the variables named in unset removed.
  std::unique_ptr<QProcess> Start(const QString& shellArgs, const QStringList& unset = {}) const;

  // True once a window of this folder takes connections and no start holds
  // the lock of their decision.
  bool WindowListens() const;
  QList<QStringList> Runs() const { return FakeEncoderRuns(App() + QStringLiteral("lib/")); }
  // The sources of the encoder's runs, sorted.
  QStringList Inputs() const;
  QString Log() const;
  bool QueueFileExists() const;
  QStringList QueuedFiles() const;

 private:
  QTemporaryDir root_;
};

// The program ended by itself with this exit code.
bool EndsWith(QProcess& program, int exitCode);
