#include "core/threads/YLock.h"
#include "gui/window/layouts/YLayoutSide.h"
#include "plugin/core/editor/YSpecialParameterHandle.h"
#include "plugin/equalizer/graphs/YEqualizerEditor.h"
#include "support/gui/styles/GalleryTest.h"

#include <cmath>

namespace
{
using YAudioFilters::FilterType;
using EqualizerEditorGallery = GalleryTest;
INSTANTIATE_GALLERY(EqualizerEditorGallery);

/// The editor of a side chain's equalizer, which weighs what the detector hears: a low cut, a presence boost and a
/// band that is off.
TEST_P(EqualizerEditorGallery, SideChainEqualizer)
{
    YLock lock;
    YEqualizerProcessor equalizer;
    equalizer.SetLock(&lock);
    equalizer.SetSampleRate(48000.0);
    for (BandPoint& band : equalizer.bands)
        band.enabled = false;
    equalizer.bands[0] = {.x = std::log10(90.0), .type = FilterType::HighPass, .order = 1};
    equalizer.bands[2] = {.x = std::log10(3000.0), .y = 9.0, .width = QToBandWidth(1.4)};
    equalizer.bands[4] = {.x = std::log10(8000.0), .y = -6.0, .enabled = false};
    equalizer.UpdateFilters();

    YSpecialParameterHandle bands(lock, [&equalizer](const YSpecialEdit& /*edit*/) { equalizer.UpdateFilters(); });
    auto& editor = window.AddChild<YEqualizerEditor>(equalizer, bands);
    editor.SetCaption("Side-chain equalizer", YCaptionType::Small);
    editor.minimalClientSize = {460, 220};
    window.AddLayout<YLayoutTop>().AddLoaded(editor);
    SavePage("side-chain-equalizer");
    window.DeleteChildren();
}
} // namespace
