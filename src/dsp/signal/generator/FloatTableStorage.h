#pragma once

#include "data/xml/YXMLArchive.h"
#include "dsp/signal/generator/Finite.h"

#include <bit>
#include <span>

/// Keeps floats, compressed, in an element's text. What is not finite loads as 0; too few values throw YException.
inline void SerializeFloatTable(YXMLArchive archive, std::span<float> values)
{
    static_assert(std::endian::native == std::endian::little, "The floats are stored as they lie in memory.");

    const auto size = static_cast<std::int32_t>(values.size_bytes());
    if (archive.IsStoring())
        archive.GetItem().SetHexData(values.data(), size, YXMLBinary::Compressed);
    else if (size > 0)
    {
        archive.GetItem().GetHexData(values.data(), size, YXMLBinary::Compressed);
        ZeroWhatIsNotFinite(values);
    }
}
