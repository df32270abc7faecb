#pragma once

#include "core/text/YString.h"
#include "data/xml/YXMLLimits.h"

#include <span>
#include <vector>

class YXMLItem;

/// The system's clipboard. Failures throw YException. User-interface thread only.
class YClipboard
{
public:
    using Format = std::uint32_t;

    static constexpr Format kNarrowText = 1;
    static constexpr Format kUnicodeText = 13;

    YClipboard() = delete;

    /// The same name gives the same number in every program.
    static Format RegisterFormat(const YString& name);

    /// Replaces all that the clipboard holds, unless there are no bytes.
    static void SetData(Format format, std::span<const std::uint8_t> bytes);

    /// Throws if the clipboard holds nothing in that format. The system may have padded the bytes.
    static std::vector<std::uint8_t> GetData(Format format);

    static void SetText(const YString& text);

    /// Unicode text, or else 8-bit text.
    static YString GetText();

    /// As a document in UTF-8. Reading refuses one beyond the limits.
    static void SetXML(Format format, const YXMLItem& item);
    static void GetXML(Format format, YXMLItem& item, const YXMLLimits& limits = xml_limits::kAnyDocument);
};
