/*
 * Turns a spectrum into hexadecimal text in an XML element and back, for stored settings and for
 * the clipboard alike. Both ways out go through StoreSpectrum(), so an element taken from the
 * clipboard has the form that SerializeSpectrum() loads.
 */
#include "plugin/analyzer/settings/SpectrumData.h"

#include "core/object/YException.h"
#include "data/streams/YMemoryStream.h"
#include "dsp/signal/generator/Finite.h"
#include "gui/window/clipboard/YClipboard.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace
{
static_assert(std::endian::native == std::endian::little, "A spectrum is stored as it lies in memory.");

constexpr const char* kClipboardFormat = "DrovikResults";

void StoreSpectrum(std::span<const float> values, YXMLItem& item)
{
    item.SetHexData(values.data(), static_cast<std::int32_t>(values.size_bytes()), YXMLBinary::Plain);
}
} // namespace

void SerializeSpectrum(std::span<float> values, YXMLArchive archive)
{
    if (archive.IsStoring())
        return StoreSpectrum(values, archive.GetItem());

    // The zeros come first, so that both early returns below leave silence and not the former
    // values.
    std::ranges::fill(values, 0.0f);
    YMemoryStream stream;
    try
    {
        archive.GetItem().WriteHexToStream(stream, YXMLBinary::Plain);
    }
    catch (const YException&)
    {
        // A damaged spectrum must not cost the rest of the state that holds it.
        return;
    }
    // The text must give four bytes for each value, 400 for 100 values; of a longer or shorter one
    // nothing is copied.
    if (stream.GetBytes().size() != values.size_bytes())
        return;
    std::memcpy(values.data(), stream.GetBytes().data(), values.size_bytes());
    ZeroWhatIsNotFinite(values);
}

void CopySpectrumToClipboard(std::span<const float> values)
{
    YXMLItem document("DrovikSpectrum");
    StoreSpectrum(values, document);
    YClipboard::SetXML(YClipboard::RegisterFormat(kClipboardFormat), document);
}

YXMLItem ReadSpectrumFromClipboard()
{
    YXMLItem document;
    YClipboard::GetXML(YClipboard::RegisterFormat(kClipboardFormat), document);
    return document;
}
