#pragma once

#include "plugin/core/effect/YAudioEffectPlugin.h"

#include <bit>
#include <span>
#include <vector>

/// Work space for one block of samples. It holds the longest block that an effect makes room for from the start, so
/// that even an instance that has never played one, such as a twin's, takes it without allocating; it never shrinks.
template <typename T>
class YBlockBuffer
{
public:
    /// The contents are undefined, and good until the next call.
    std::span<T> Get(int frames)
    {
        const auto count = static_cast<std::size_t>(frames);
        if (count > samples_.size())
            samples_.resize(std::bit_ceil(count));
        return {samples_.data(), count};
    }

    /// How many samples it holds from the start, without allocating.
    static constexpr int kInitialLength = YAudioEffectPlugin::kPreparedBlockLength;

private:
    std::vector<T> samples_ = std::vector<T>(static_cast<std::size_t>(kInitialLength));
};
