#include "plugin/equalizer/editor/EqualizerImages.h"

#include "core/object/YException.h"
#include "data/module/YModule.h"
#include "gui/graphics/bitmaps/YBitmap.h"

#include <array>
#include <optional>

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
