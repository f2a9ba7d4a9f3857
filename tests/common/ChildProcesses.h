#pragma once
// The processes a program runs, as /proc shows them: what tests that watch
// a program from outside look at.

#include <QChar>
#include <QHash>
#include <QString>

// The process's state (R, S, T, Z, ...); none when it is gone.
QChar ProcessState(qint64 pid);

// The encoders (HandBrakeCLI) the program runs now, not yet reaped, each
// with the source after its "-i"; a run without one (the encoder list
// asked for) is not counted.
QHash<qint64, QString> EncoderChildren(qint64 program);
