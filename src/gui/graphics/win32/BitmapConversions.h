#pragma once

#include "gui/graphics/win32/YSysBitmap.h"

class YBitmap;

/// Makes `bitmap` a copy of a GDI bitmap; an opaque one if all its alpha bytes are 0, as GDI leaves them.
/// On failure the bitmap is empty and the result false.
bool AssignSystemBitmap(YBitmap& bitmap, const YSysBitmap& source);

/// Likewise for an icon, which becomes transparent where its mask says so.
bool AssignIcon(YBitmap& bitmap, HICON icon);
