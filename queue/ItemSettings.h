#pragma once
#include <QString>
struct TData;
// Placeholder until this subsystem lands.
inline QString ItemSettingsSummary(const TData&) { return QString(); }
