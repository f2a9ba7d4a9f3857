#pragma once
// What a stand-in for HandBrakeCLI answers to "--help": the video encoder
// list in HandBrakeCLI's own layout, followed by the audio encoder list, so a
// reader must stop at the end of the video list.

#include <QString>
#include <QStringList>

// The encoders every HandBrakeCLI build offers.
QStringList SoftwareVideoEncoders();

QString FakeHelpText(const QStringList& videoEncoders);

// The shell lines that answer "--help" with FakeHelpText and exit 0, for the
// top of a fake encoder script.
QString FakeHelpAnswer(const QStringList& videoEncoders);

// A fake HandBrakeCLI in libDir that only answers "--help".
void WriteFakeHelpEncoder(const QString& libDir, const QStringList& videoEncoders);
