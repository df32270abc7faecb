#pragma once

#include "core/containers/YHashMap.h"

class YCaptionButton;
class YControl;
class YPictureFolder;
class YStream;
class YXMLItem;

/// Writes the help of a tree of controls as HTML, with their pictures. Failures throw YException.
class YControlDocumenter
{
public:
    YControlDocumenter(YStream& page, YPictureFolder& pictures) noexcept : page_(page), pictures_(pictures) {}

    /// Writes the control, its caption buttons and its visible children, unless it is not `documented`.
    void WriteControlDocumentation(const YControl& control);

    /// Writes how each type of control that was met is used. A window that has an owner contributes none.
    void WriteTypeSections();

private:
    void WriteControl(const YControl& control, const YString& info);
    void WriteCaptionButton(const YControl& control, const YCaptionButton& button);
    void CollectTypeSection(const YControl& control, const YXMLItem& record);

    YStream& page_;
    YPictureFolder& pictures_;
    YHashMap<YString> typeSections_;
};
