/*
 * Filters a fixed ascending list of widths by the source's width; a source narrower than 240 gets
 * an empty list.
 */
#include "probe/ResizeChoices.h"

QStringList ResizeWidthChoices(int sourceWidth) {
  static const int kWidths[] = {240, 320, 640, 720, 1280, 1920, 2048, 3840, 4096, 7680};
  QStringList items;
  for (int width : kWidths)
    if (width <= sourceWidth) items << QString::number(width) + QStringLiteral(" px");
  return items;
}
