#pragma once

#include "values/enums/StandardResources.h"

#include <optional>

class YBitmap;
class YString;

/// Fills the bitmap with the picture of a file or folder: the nearest ".directoryicon" (a PNG image) in a folder or
/// one above it, else the desktop's icon. A picture that cannot be read is passed over. Sides up to 24 pixels take the
/// small desktop icon.
void LoadDirectoryIcon(const YString& path, YBitmap& bitmap, int size);

/// The font that the folder's ".dirsettings" names in the attribute "font" of its root, if it can be read.
std::optional<YStdFont> LoadDirectoryFont(const YString& folder);
