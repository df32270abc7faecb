#pragma once

class YBitmap;
class YString;

/// Makes `bitmap` the icon that the desktop shows for a file or folder, given by its path in the system's own form.
/// Returns false, leaving the bitmap alone, when the desktop has none.
bool LoadShellIcon(YBitmap& bitmap, const YString& systemPath, bool isSmall);
