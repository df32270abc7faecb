#pragma once

#include "plugin/core/effect/YAudioEffectPlugin.h"

#include <cstdint>
#include <utility>

/// Tells, once a block, whether an effect has taken at once since the last block what it would join by itself over
/// longer than a block (YAudioEffectPlugin::TakeJoinsAtOnce()), as beside a switch whose twin's fade from the old
/// settings joins them. One to each thing that is joined, such as a changed shape. Audio thread.
class YTakenAtOnce
{
public:
    /// `effect` must outlive this.
    explicit YTakenAtOnce(const YAudioEffectPlugin& effect) noexcept
        : effect_(effect), seen_(effect.GetJoinsTakenAtOnce())
    {
    }

    /// Whether that was asked for since the last call, or since construction.
    [[nodiscard]] bool Take() noexcept
    {
        const std::uint32_t taken = effect_.GetJoinsTakenAtOnce();
        return std::exchange(seen_, taken) != taken;
    }

    /// The same, leaving it to be taken.
    [[nodiscard]] bool Peek() const noexcept { return seen_ != effect_.GetJoinsTakenAtOnce(); }

private:
    const YAudioEffectPlugin& effect_;
    std::uint32_t seen_;
};
