/*
 * Supplies the pictures of the band controls, and copies of them at the size that a control's
 * style asks for. The type pictures are loaded together at the first request and kept in a static
 * array; scaled copies are made on demand and kept in a static map. Callers get pointers into
 * these stores, or the picture they passed in, and must not delete them.
 */
#include "plugin/equalizer/editor/EqualizerImages.h"

#include "core/object/YException.h"
#include "data/module/YModule.h"
#include "gui/graphics/bitmaps/YBitmap.h"
#include "gui/window/control/YControl.h"

#include <array>
#include <map>
#include <optional>
#include <tuple>

using YAudioFilters::FilterType;

namespace
{
using TypeImages = std::array<std::optional<YBitmap>, YAudioFilters::kBandFilterTypeCount>;

/// Nothing if the module or the resource is missing, or the resource is no picture.
std::optional<YBitmap> LoadLibraryImage(const YString& name)
{
    const YModule* module = YModule::TryGet();
    const YResourceTable::Resource* resource = module != nullptr ? module->GetResources().TryFind(name) : nullptr;
    if (resource == nullptr)
        return std::nullopt;
    try
    {
        YBitmap image;
        image.LoadFromResource(*resource);
        return image;
    }
    catch (const YException&)
    {
        return std::nullopt;
    }
}

const TypeImages& GetTypeImages()
{
    static const TypeImages images = [] {
        TypeImages loaded;
        for (int type = 0; type < YAudioFilters::kBandFilterTypeCount; ++type)
        {
            const auto& properties = YAudioFilters::GetFilterTypeProperties(static_cast<FilterType>(type));
            loaded[type] = LoadLibraryImage(YString("Eq") + properties.imageName);
        }
        return loaded;
    }();
    return images;
}
} // namespace

const YBitmap* GetFilterTypeImage(FilterType type)
{
    const int index = static_cast<int>(type);
    if (index < 0 || index >= YAudioFilters::kBandFilterTypeCount)
        return nullptr;
    const std::optional<YBitmap>& image = GetTypeImages()[index];
    return image ? &*image : nullptr;
}

const YBitmap* ScaleToStyle(const YBitmap* image, const YControl& shownOn)
{
    if (image == nullptr)
        return nullptr;
    const YSize size{shownOn.ScaleWidth(image->GetWidth()), shownOn.ScaleHeight(image->GetHeight())};
    if (size == image->GetSize())
        return image;

    // A few scales of a few pictures at the most.
    static std::map<std::tuple<const YBitmap*, int, int>, YBitmap> scaled;
    // The picture's address is part of the key, so a source must stay where it is. A new entry
    // starts as a copy at the source's size and is resized once; later calls with the same key
    // find it ready. Map nodes do not move, so pointers given out earlier stay valid as entries
    // are added.
    const auto [place, added] = scaled.try_emplace({image, size.width, size.height}, *image);
    if (added)
        place->second.Resize(size);
    return &place->second;
}
