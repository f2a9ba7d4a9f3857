#pragma once
// The output widths offered for a source: never wider than the source.

#include <QStringList>

// "240 px", "320 px", ... for each offered width not greater than
// sourceWidth, in ascending order.
QStringList ResizeWidthChoices(int sourceWidth);
