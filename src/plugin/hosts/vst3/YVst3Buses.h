#pragma once

#include "plugin/hosts/vst3/Vst3Records.h"

#include <span>
#include <vector>

class YAudioPlugin;

/// The buses that a VST 3 host sees. All audio buses of one direction have the same speaker arrangement.
class YVst3Buses
{
public:
    /// Without any bus.
    YVst3Buses() = default;

    /// The plug-in's buses, in stereo.
    explicit YVst3Buses(const YAudioPlugin& plugin);

    int Count(Vst3::MediaType media, Vst3::BusDirection direction) const noexcept;

    /// Null if there is no such bus.
    const Vst3::BusInfo* Find(Vst3::MediaType media, Vst3::BusDirection direction, int index) const noexcept;

    Vst3::SpeakerArrangement GetArrangement(Vst3::BusDirection direction) const noexcept;

    /// Of each audio bus of that direction; 0 if there is none.
    int GetChannelCount(Vst3::BusDirection direction) const noexcept;

    /// Takes the arrangement wanted for the first bus, or the widest there is if any of them is too wide.
    /// Returns whether every bus named now has what was wanted for it.
    bool Arrange(Vst3::BusDirection direction, std::span<const Vst3::SpeakerArrangement> wanted) noexcept;

private:
    int channelsPerGroup_ = 2;
    Vst3::SpeakerArrangement inputArrangement_ = Vst3::kStereo;
    Vst3::SpeakerArrangement outputArrangement_ = Vst3::kStereo;
    std::vector<Vst3::BusInfo> buses_;
};
