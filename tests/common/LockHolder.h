#pragma once
// Another living process that holds the flock of a lock file, as a second
// program would: flock(1) locks a descriptor its shell keeps open, and the
// shell becomes a sleep that keeps it until it is killed.

#include <QProcess>
#include <QString>
#include <memory>

// The holder once it holds the lock at path; none when it could not take it.
std::unique_ptr<QProcess> HoldLock(const QString& path);
