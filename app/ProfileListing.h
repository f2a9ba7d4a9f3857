#pragma once
// What "quillvane --list-profiles" prints.

#include <QStringList>

// A line per profile, in box order: its stable name, English caption and
// purpose in aligned columns; a hardware profile whose encoder is not among
// encoders (this machine's HandBrakeCLI) ends with "(unavailable: ...)".
QStringList ProfileListLines(const QStringList& encoders);
