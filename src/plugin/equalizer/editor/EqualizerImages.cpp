#include "plugin/equalizer/editor/EqualizerImages.h"

#include "core/object/YException.h"
#include "data/module/YModule.h"
#include "gui/graphics/bitmaps/YBitmap.h"
#include "plugin/equalizer/YEqualizerBase.h"

#include <array>
#include <optional>

using YAudioFilters::FilterType;

namespace
{
/// Null if the module or the resource is missing, or the resource is no picture.
std::optional<YBitmap> LoadLibraryImage(const YString& name)
{
    const YModule* module = YModule::TryGet();
    if (module == nullptr)
        return std::nullopt;
    const YResourceTable::Resource* resource = module->GetResources().TryFind(name);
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

template <std::size_t N>
using ImageTable = std::array<std::optional<YBitmap>, N>;

const ImageTable<YAudioFilters::kBandFilterTypeCount>& TypeImages()
{
    static const auto images = [] {
        ImageTable<YAudioFilters::kBandFilterTypeCount> table;
        for (int type = 0; type < YAudioFilters::kBandFilterTypeCount; ++type)
        {
            const auto& properties = YAudioFilters::GetFilterTypeProperties(static_cast<FilterType>(type));
            table[type] = LoadLibraryImage(YString("Eq") + properties.imageName);
        }
        return table;
    }();
    return images;
}

const ImageTable<YEqualizerBase::kBandCount>& PointImages()
{
    static const auto images = [] {
        ImageTable<YEqualizerBase::kBandCount> table;
        for (int band = 0; band < YEqualizerBase::kBandCount; ++band)
            table[band] = LoadLibraryImage("Eqeqpoint" + YString::FromInt(band + 1));
        return table;
    }();
    return images;
}

template <std::size_t N>
const YBitmap* Lookup(const ImageTable<N>& table, int index)
{
    if (index < 0 || index >= static_cast<int>(N) || !table[index])
        return nullptr;
    return &*table[index];
}
} // namespace

const YBitmap* GetFilterTypeImage(FilterType type)
{
    return Lookup(TypeImages(), static_cast<int>(type));
}

const YBitmap* GetBandPointImage(int band)
{
    return Lookup(PointImages(), band);
}
