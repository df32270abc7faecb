/*
 * Keeps one picture per band in a table shared by the whole process, which a single load fills and
 * colours and a range-checked lookup reads.
 */
#include "plugin/equalizer/graphs/BandPointImages.h"

#include "core/diagnostics/EntryGuard.h"
#include "core/text/YStringFormatter.h"
#include "data/module/YModule.h"
#include "gui/graphics/bitmaps/YBitmap.h"
#include "plugin/equalizer/BandColors.h"
#include "plugin/equalizer/YEqualizerBase.h"

#include <array>

namespace
{
std::array<YBitmap, YEqualizerBase::kBandCount>& Images()
{
    static std::array<YBitmap, YEqualizerBase::kBandCount> images;
    return images;
}
} // namespace

void LoadBandPointImages()
{
    static bool loaded = false;
    // The flag is set before the work starts, so a load that failed is not tried again.
    if (std::exchange(loaded, true))
        return;

    std::array<YBitmap, YEqualizerBase::kBandCount>& images = Images();
    GuardEntry("Load point image", [&] {
        const YResourceTable& resources = YModule::Get().GetResources();
        for (int band = 0; band < YEqualizerBase::kBandCount; ++band)
            images[band].LoadFromResource(resources.Find(FormatText("eqeqpoint{0}", band + 1)));
    });
    // Colouring with a full-strength colour gives the same however often it is done, so the pictures that did load
    // are coloured here once.
    for (int band = 0; band < YEqualizerBase::kBandCount; ++band)
    {
        // Skips what a stopped load left empty: if the third picture fails, only bands 0 and 1 are
        // coloured.
        if (!images[band].IsEmpty())
            images[band].Colorize(GetBandColor(band));
    }
}

const YBitmap& GetBandPointImage(int band) noexcept
{
    // Static because the function returns a reference, which must stay valid after the call.
    static const YBitmap kNone;
    return band >= 0 && band < YEqualizerBase::kBandCount ? Images()[band] : kNone;
}
