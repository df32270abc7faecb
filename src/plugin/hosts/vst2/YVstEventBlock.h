#pragma once

#include "plugin/hosts/vst2/Vst2Interface.h"

#include <span>
#include <vector>

namespace Vst2
{
/// Lays out a VstEvents list. Its memory is kept from one list to the next.
class YVstEventBlock
{
public:
    /// The list points at `events` and is good until the next call.
    VstEvents* Describe(std::span<VstMidiEvent> events);

private:
    std::vector<std::byte> memory_;
};

/// The pointers that follow the head of a list.
std::span<const VstMidiEvent* const> GetEvents(const VstEvents& list) noexcept;
} // namespace Vst2
