#pragma once

#include "gui/graphics/bitmaps/YBitmap.h"

#include <iosfwd>
#include <string>

/// A plain-memory bitmap of one colour. Only these are drawn to the exact byte in both builds.
YBitmap SolidPicture(YSize size, YColor color);

/// A plain-memory bitmap of random pixels, the same for the same seed.
YBitmap NoisePicture(YSize size, unsigned seed);

std::vector<YColor> PixelsOf(const YBitmap& bitmap);

/// Writes build/pictures/<name>.png, for a person to look at.
void SavePicture(const YBitmap& bitmap, const std::string& name);

void PrintTo(YColor color, std::ostream* stream);
void PrintTo(YPoint point, std::ostream* stream);
void PrintTo(YSize size, std::ostream* stream);
void PrintTo(const YRect& rect, std::ostream* stream);
