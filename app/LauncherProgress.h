#pragma once
// A batch's progress on the program's launcher icon, through the Unity
// LauncherEntry signal that KDE Plasma and several docks read.

#include <QDBusConnection>
#include <optional>

// Sends the share done (0..1) over the bus (the session bus, for the
// desktop); none hides the progress. Nothing when the bus is not there.
void SendLauncherProgress(const QDBusConnection& bus, std::optional<double> done);
