#pragma once
// What "HandBrakeCLI --help" said about its video encoders, kept in a file so
// that a start does not run it again (a third of a second of CPU, seconds on
// a busy machine) while the same encoder is installed: the same resolved
// path, size and change time.

#include <QString>
#include <QStringList>
#include <optional>

// The cache file's name in the state folder.
QString EncoderListFileName();

// The program's identity as a text; empty when there is no such file.
QString EncoderStamp(const QString& program);

// The encoders cacheFile keeps for stamp; none when it keeps another stamp,
// is missing or unreadable.
std::optional<QStringList> KeptEncoders(const QString& cacheFile, const QString& stamp);

// Keeps encoders for stamp in cacheFile. A failed write costs only a later
// question to the encoder.
void KeepEncoders(const QString& cacheFile, const QString& stamp, const QStringList& encoders);

// The video encoders of program: kept ones when its stamp is unchanged, else
// asked (AskVideoEncoders) and kept when it gave any.
QStringList KnownVideoEncoders(const QString& program, const QString& cacheFile);
