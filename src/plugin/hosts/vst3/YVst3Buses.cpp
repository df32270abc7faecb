#include "plugin/hosts/vst3/YVst3Buses.h"

#include "plugin/core/YAudioPlugin.h"
#include "plugin/hosts/HostText.h"

#include <algorithm>
#include <bit>

using namespace Vst3;

namespace
{
BusInfo MakeBus(MediaType media, BusDirection direction, const YString& name, BusType type = kMain)
{
    BusInfo bus{.mediaType = media,
                .direction = direction,
                .channelCount = media == kAudio ? std::popcount(kStereo) : YMIDIProcessor::kChannelCount,
                .busType = type,
                .flags = type == kMain ? kDefaultActive : 0};
    CopyToHost(name, bus.name);
    return bus;
}

auto IsOf(MediaType media, BusDirection direction) noexcept
{
    return [=](const BusInfo& bus) { return bus.mediaType == media && bus.direction == direction; };
}
} // namespace

YVst3Buses::YVst3Buses(const YAudioPlugin& plugin) : channelsPerGroup_(plugin.buses.channelsPerGroup)
{
    const int inputs = plugin.buses.GetInputGroupCount();
    if (inputs == 1 || inputs == 2)
        buses_.push_back(MakeBus(kAudio, kInput, "Stereo In"));
    if (inputs == 2)
        buses_.push_back(MakeBus(kAudio, kInput, "Sidechain", kAuxiliary));

    const int outputs = plugin.buses.GetOutputGroupCount();
    for (int number = 1; number <= outputs; ++number)
    {
        const YString name = outputs == 1 ? "Stereo Out" : "Stereo Out " + YString::FromInt(number);
        buses_.push_back(MakeBus(kAudio, kOutput, name));
    }

    if (plugin.midiInput)
        buses_.push_back(MakeBus(kEvent, kInput, "Midi In"));
    if (plugin.midiOutput)
        buses_.push_back(MakeBus(kEvent, kOutput, "Midi Out"));
}

int YVst3Buses::Count(MediaType media, BusDirection direction) const noexcept
{
    return static_cast<int>(std::ranges::count_if(buses_, IsOf(media, direction)));
}

const BusInfo* YVst3Buses::Find(MediaType media, BusDirection direction, int index) const noexcept
{
    if (index < 0 || index >= Count(media, direction))
        return nullptr;

    // The buses of one kind lie next to each other.
    return &std::ranges::find_if(buses_, IsOf(media, direction))[index];
}

SpeakerArrangement YVst3Buses::GetArrangement(BusDirection direction) const noexcept
{
    return direction == kInput ? inputArrangement_ : outputArrangement_;
}

int YVst3Buses::GetChannelCount(BusDirection direction) const noexcept
{
    const BusInfo* const first = Find(kAudio, direction, 0);
    return first != nullptr ? first->channelCount : 0;
}

bool YVst3Buses::Arrange(BusDirection direction, std::span<const SpeakerArrangement> wanted) noexcept
{
    SpeakerArrangement& arrangement = direction == kInput ? inputArrangement_ : outputArrangement_;
    if (std::ranges::any_of(wanted, [this](auto speakers) { return std::popcount(speakers) > channelsPerGroup_; }))
        arrangement = channelsPerGroup_ == 2 ? kStereo : k80Music;
    else if (!wanted.empty() && wanted.front() != 0)
        arrangement = wanted.front();

    for (BusInfo& bus : buses_)
    {
        if (IsOf(kAudio, direction)(bus))
            bus.channelCount = std::popcount(arrangement);
    }
    return std::ssize(wanted) <= Count(kAudio, direction) &&
           std::ranges::count(wanted, arrangement) == std::ssize(wanted);
}
