#include "plugin/hosts/vst2/YVstEventBlock.h"

#include <algorithm>
#include <new>

namespace Vst2
{
VstEvents* YVstEventBlock::Describe(std::span<VstMidiEvent> events)
{
    // Receivers declare the list with two pointers, and may copy it as such however short it is.
    constexpr size_t kSparePointers = 2;
    memory_.assign(sizeof(VstEvents) + (events.size() + kSparePointers) * sizeof(VstMidiEvent*), std::byte{0});

    auto* const list = new (memory_.data()) VstEvents{.numEvents = static_cast<int32_t>(events.size())};
    std::ranges::transform(events, reinterpret_cast<VstMidiEvent**>(list + 1),
                           [](VstMidiEvent& event) { return &event; });
    return list;
}

std::span<const VstMidiEvent* const> GetEvents(const VstEvents& list) noexcept
{
    return {reinterpret_cast<const VstMidiEvent* const*>(&list + 1), static_cast<size_t>(std::max(list.numEvents, 0))};
}
} // namespace Vst2
