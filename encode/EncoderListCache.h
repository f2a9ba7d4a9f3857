#pragma once
// What "HandBrakeCLI --help" said about its video encoders, kept in a file so
// that a start does not run it again (a third of a second of CPU, seconds on
// a busy machine) while the same encoder is installed: the same resolved
// path, size and change time, and the same driver libraries for its
// hardware encoders. A driver can still change out of sight (a library
// elsewhere, a kernel module): a hardware profile's run that then cannot
// open its encoder drops the list.

#include <QString>
#include <QStringList>
#include <optional>

#include "platform/Platform.h"

// The cache file's name in the state folder.
QString EncoderListFileName();

// The program's identity as a text, with that of each of driverLibraries
// present (resolved path, inode, size, change time); empty when there is no
// such program.
QString EncoderStamp(const QString& program,
                     const QStringList& driverLibraries = Platform::EncoderDriverLibraries());

// The encoders cacheFile keeps for stamp; none when it keeps another stamp,
// is missing or unreadable.
std::optional<QStringList> KeptEncoders(const QString& cacheFile, const QString& stamp);

// Keeps encoders for stamp in cacheFile. A failed write costs only a later
// question to the encoder.
void KeepEncoders(const QString& cacheFile, const QString& stamp, const QStringList& encoders);

// The video encoders of program: kept ones when its stamp is unchanged, else
// asked (AskVideoEncoders) and kept when it gave any.
QStringList KnownVideoEncoders(const QString& program, const QString& cacheFile);

// After a failed run with the preset presetName (ShippedPresetName): when it
// needs a hardware encoder and encoderLines, the run's last words, say the
// encoder could not be opened (SaysVideoEncoderUnavailable), the list kept
// in cacheFile promised what the machine no longer has. It is removed, so the
// next start asks the encoder again; the sentence that says so is returned.
// Empty, and the list kept, otherwise.
QString DropStaleEncoderList(const QString& presetName, const QStringList& encoderLines, const QString& cacheFile);
