#pragma once

#include "gui/graphics/bitmaps/YBitmap.h"

class YCaptionButton;
class YControl;

/// The folder "images" beside a documentation page, which gets pictures cut out of one picture of a window.
///
/// The user may keep files of their own there. The folder therefore lists what has been written into it, and nothing
/// else is ever deleted or overwritten.
class YPictureFolder
{
public:
    enum class Kind
    {
        Control,
        ControlType, ///< these go into the sub-folder "controls"
    };

    /// Removes the pictures of the run before.
    YPictureFolder(const YString& pagePath, YBitmap windowPicture);

    // Each writes a new PNG file and returns its address, as seen from the page; that names no file if there is nothing
    // to see. Failures throw YException.
    YString SaveControlPicture(const YControl& control, Kind kind = Kind::Control);
    YString SaveContentPicture(const YControl& control, const YCaptionButton& button);

private:
    void RemoveListedPictures() const;

    /// `subFolder` is empty or ends in "/".
    YString Save(const YBitmap& picture, const YString& subFolder, const YString& baseName);

    YString folder_;
    YBitmap windowPicture_;
};
