/*
 * Reads the settings at the root of a definition and hands out its pictures. Lengths go through
 * one clamp, whether they are read or scaled. Decoded pictures stay in a map keyed by resource,
 * which copies of a source share, so they are decoded once for all of them.
 */
#include "gui/styles/definition/YStyleSource.h"

#include "core/math/Rounding.h"
#include "core/text/YStringFormatter.h"
#include "gui/graphics/colors/ColorText.h"

namespace
{
constexpr int kMaxLength = 1 << 24;
constexpr double kLeastEnlargement = 1.5;

// Negative lengths are kept and limited alike, to -16777216.
int LimitLength(int length) noexcept
{
    return std::clamp(length, -kMaxLength, kMaxLength);
}
} // namespace

YString GetMainColorKey(std::size_t index)
{
    return FormatText("maincolor{0}", static_cast<int>(index));
}

int YStyleSettings::ScaleX(int length) const noexcept
{
    // At a scale of 1.25, a length of 15 gives 18.75 and so 18.
    return LimitLength(TruncateToInt(length * resizeX));
}

int YStyleSettings::ScaleY(int length) const noexcept
{
    return LimitLength(TruncateToInt(length * resizeY));
}

bool YStyleSettings::ResamplesPictures() const noexcept
{
    // One axis is enough: 1.0 by 1.5 resamples, 1.25 by 1.25 does not.
    return std::min(resizeX, resizeY) < 1.0 || std::max(resizeX, resizeY) >= kLeastEnlargement;
}

YStyleSource::YStyleSource(YResourceTable& resources)
    : resources_(resources), decoded_(std::make_shared<decltype(decoded_)::element_type>())
{
    const YXMLItem& root = GetRoot();
    for (std::size_t index = 0; index < mainColors.size(); ++index)
        mainColors[index] = ColorFromHexText(root.GetAttribute(GetMainColorKey(index), "FFFFFFFF"));
    iconColor = ColorFromHexText(root.GetRequiredAttribute("iconcolor"));
    resizeX = root.GetAttributeDouble("ResizeX", 1.0);
    resizeY = root.GetAttributeDouble("ResizeY", 1.0);
}

YBitmap YStyleSource::LoadImage(const YString& name) const
{
    const YResourceTable::Resource* const resource = resources_.TryFind(name);
    if (resource == nullptr)
    {
        YBitmap bitmap;
        bitmap.Create({1, 1});
        return bitmap;
    }

    // The states of an element mostly tint the same few pictures, the largest ones several times.
    const auto [entry, isNew] = decoded_->try_emplace(resource);
    if (isNew)
    {
        try
        {
            entry->second.LoadFromResource(*resource);
        }
        catch (...)
        {
            // The entry was added before decoding. Left in place, it would make the next request
            // return an empty bitmap instead of throwing.
            decoded_->erase(entry);
            throw;
        }
    }
    return entry->second;
}

YBitmap YStyleSource::LoadScaledImage(const YString& name) const
{
    YBitmap bitmap = LoadImage(name);
    if (ResamplesPictures())
        bitmap.Resize({ScaleX(bitmap.GetWidth()), ScaleY(bitmap.GetHeight())});
    return bitmap;
}

int ReadLength(const YXMLItem& element, const YString& name, int fallback)
{
    return LimitLength(element.GetAttributeInt(name, fallback));
}

int ReadRequiredLength(const YXMLItem& element, const YString& name)
{
    // Called for its exception alone, since ReadLength() would turn a missing attribute into 0.
    element.GetRequiredAttribute(name);
    return ReadLength(element, name);
}
