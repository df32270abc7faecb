/*
 * Passes raw bytes between callers and the system clipboard and builds text and XML on top of
 * that. SetData and GetData are the one route for both, so the text and XML methods only convert
 * to and from bytes. A failed read surfaces as a YException, which GetText uses to choose its
 * second format.
 */
#include "gui/window/clipboard/YClipboard.h"

#include "core/object/YException.h"
#include "data/streams/YMemoryStream.h"
#include "data/xml/YXMLItem.h"
#include "gui/window/clipboard/SystemClipboard.h"

#include <algorithm>

YClipboard::Format YClipboard::RegisterFormat(const YString& name)
{
    return SystemClipboard::RegisterFormat(name);
}

void YClipboard::SetData(Format format, std::span<const std::uint8_t> bytes)
{
    // With no bytes nothing is written, and the clipboard keeps what it held.
    if (!bytes.empty())
        SystemClipboard::Write(format, bytes);
}

std::vector<std::uint8_t> YClipboard::GetData(Format format)
{
    return SystemClipboard::Read(format);
}

void YClipboard::SetText(const YString& text)
{
    const std::u16string units = text.ToWide();
    // The terminator counts, so "ab" takes (2 + 1) * 2 = 6 bytes. An empty text still has 2 bytes,
    // and so gets past the check in SetData and replaces the old contents.
    const std::size_t sizeWithTerminator = (units.size() + 1) * sizeof(char16_t);
    SetData(kUnicodeText, {reinterpret_cast<const std::uint8_t*>(units.c_str()), sizeWithTerminator});
}

YString YClipboard::GetText()
{
    // Another program's text need not be terminated.
    try
    {
        const std::vector<std::uint8_t> bytes = GetData(kUnicodeText);
        // The division drops an odd last byte: 7 bytes give 3 units, of which 6 bytes are copied.
        std::u16string units(bytes.size() / sizeof(char16_t), u'\0');
        std::copy_n(bytes.begin(), units.size() * sizeof(char16_t), reinterpret_cast<std::uint8_t*>(units.data()));
        return YString::FromWide(units);
    }
    catch (const YException&)
    {
        // The 8-bit text ends at the first zero, or at the end of the bytes if there is none. If
        // this read throws too, the exception reaches the caller.
        const std::vector<std::uint8_t> bytes = GetData(kNarrowText);
        return YString::FromNarrow(std::string(bytes.begin(), std::ranges::find(bytes, 0)));
    }
}

void YClipboard::SetXML(Format format, const YXMLItem& item)
{
    YMemoryStream stream;
    item.Save(stream);
    SetData(format, stream.GetBytes());
}

void YClipboard::GetXML(Format format, YXMLItem& item, const YXMLLimits& limits)
{
    const std::vector<std::uint8_t> bytes = GetData(format);
    YMemoryStream stream(bytes.data(), static_cast<std::int32_t>(bytes.size()));
    item.LoadFromStream(stream, YXMLCutShort::Accept, limits);
}
