#pragma once

#include "core/text/YString.h"

#include <functional>

class YControl;
class YXMLItem;

/// What the load and save commands of an editor offer: one kind of file, holding one XML element.
struct YXMLFileKind
{
    YString elementName; ///< of the root element; with "io" after it, it names the file dialog's saved state
    YString description; ///< of the kind in the dialog's filter
    YString extensions;  ///< without dots, separated by ";"
    YString title;       ///< of the dialog; empty for "Load" or "Save"
};

/// Asks for a file and writes the element that `store` fills into it as compact "utf-8" XML, replacing a file of that
/// name. Writing happens under the owner's window lock, taken for reading. A failure is shown, naming the file.
/// False if the user cancelled or writing failed.
[[nodiscard]] bool SaveXMLFile(YControl& owner, const YXMLFileKind& kind,
                               const std::function<void(YXMLItem& element)>& store);

/// Asks for a file, reads it as plain or compressed XML and hands its root element to `load`; a file cut short is
/// refused, under the owner's window lock taken for writing. A failure is shown, naming the file. False if the user
/// cancelled or reading failed.
[[nodiscard]] bool LoadXMLFile(YControl& owner, const YXMLFileKind& kind,
                               const std::function<void(const YXMLItem& element)>& load);
