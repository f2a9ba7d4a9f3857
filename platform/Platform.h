#pragma once
// Everything that differs between operating systems: paths below the program
// folder, the encoder's executable name, signals and child
// processes.
// A port changes this file and its source only.

#include <QString>
#include <QStringList>
#include <functional>

class QObject;

namespace Platform {

// The folder of the running executable, ending with the native separator.
QString ApplicationDir();

// The folder of qv.ini: the program folder for a program run from where it
// was built, when that folder is the user's alone (owned by the user, which
// may write it, and writable by no group or other user) and so is each state
// file already in it (StateFileNames: the user's, a regular file rather than
// a link, writable by no one else). Otherwise, for an installed program (its
// folder holds the marker file "quillvane.installed") as for a shared build
// folder, the user's configuration folder (~/.config/quillvane/). A qv.ini
// in the program folder is copied to the configuration folder when that has
// none yet and the file passes the same checks.
QString DataDir(const QString& appDir);

// The folder of log.txt and the record of outputs written (OutputMarks): the
// program folder as for DataDir; otherwise the user's state folder
// ($XDG_STATE_HOME/quillvane/, by default ~/.local/state/quillvane/). A
// log.txt in the configuration folder, where earlier versions kept it, is
// moved there when that has none yet.
QString StateDir(const QString& appDir);

// The names of the files DataDir and StateDir hold, as name filters ("*"
// stands for any text).
QStringList StateFileNames();

// "/" on Linux: paths built by the program use it where a Windows build
// would use a backslash.
QChar Separator();

// Executable name of the encoder, as the logged command line names it
// ("HandBrakeCLI").
QString EncoderExecutableName();

// AppDir/lib/HandBrakeCLI when that file exists, else the encoder found on
// PATH, else the path below lib/ (which then fails to start).
QString EncoderProgram(const QString& appDir);

// AppDir/lib/ when that folder exists, else AppDir.
QString EncoderWorkingDir(const QString& appDir);

// The driver libraries the hardware video encoders load (NVENC, QSV, VCN,
// VA-API), at each place the system's library folders may hold them; most
// are missing on any one machine.
QStringList EncoderDriverLibraries();

// The HandBrake preset file shipped below lib/.
QString PresetFile(const QString& appDir);

// AppDir/lib/libmediainfo.so.0 when present, else the system's library name.
QString MediaInfoLibrary(const QString& appDir);


// File names are UTF-8 whatever the user's locale says: under a plain "C"
// locale the media library could not open a path with accents.
void EnsureUtf8FileNames();

// The English name of the user's language ("English", "German", ...).
QString UserLanguageName();

// Run in a started child before it executes its program. The child gets a
// process group of its own, so a terminal's Ctrl+C reaches only this
// process, which ends the child and cleans up after it; and the child is sent
// SIGTERM when this process ends, even when it is killed outright.
void DetachChild();

// Stops every process of the group of a child started with DetachChild
// (the child's id names its group), or lets them go on; false when the
// group is gone.
bool PauseChildGroup(qint64 pid);
bool ResumeChildGroup(qint64 pid);

// Calls onStop on the thread of receiver's event loop when the program gets
// SIGTSTP (Ctrl+Z at a terminal), and onContinue when it gets SIGCONT; the
// program goes on running until onStop calls StopThisProgram.
void OnJobControl(QObject* receiver, std::function<void()> onStop, std::function<void()> onContinue);
// Stops this program as a terminal's Ctrl+Z would; returns once it is
// continued (fg, or SIGCONT).
void StopThisProgram();

// Calls handler on the thread of receiver's event loop when the program gets
// SIGTERM, SIGINT, SIGHUP or SIGQUIT. A later call for a signal replaces
// what an earlier one asked for it; the receiver of the first call of these
// (OnJobControl and OnReloadRequest too) must live as long as they are wanted.
void OnTerminationRequest(QObject* receiver, std::function<void()> handler);
// SIGHUP, asked after OnTerminationRequest, calls this handler instead: a
// program that runs for good reads its settings again.
void OnReloadRequest(QObject* receiver, std::function<void()> handler);

}  // namespace Platform
