#pragma once

#include "plugin/core/effect/YAudioEffectPlugin.h"

#include <memory>
#include <vector>

/// Drives an effect class on its own, the way that the effect adapter does: parameters by their identifiers, sound in
/// blocks through separate input and output buffers.
class EffectDriver
{
public:
    using Channels = std::vector<std::vector<float>>;

    explicit EffectDriver(std::unique_ptr<YAudioEffectPlugin> effect) : effect_(std::move(effect)) {}

    /// Throws when there is no such parameter.
    YParameterDescription& Parameter(const YString& identifier) const;

    /// Sets a number, an item index or a switch in the parameter's own unit, and tells the effect.
    void Set(const YString& identifier, double value);

    /// Set() through the parameter's text function: "1 kHz", "-6 dB".
    void Type(const YString& identifier, const YString& text);

    /// Also ends the ramps of earlier changes, so call it after setting up.
    void Prepare(int channelCount = 2, double sampleRate = 48000.0);

    /// One channel of `input` for each prepared one. Advances `time` if it has a position.
    Channels Process(const Channels& input, int blockSize = 256);

    /// The same into `output`, which holds a channel of the input's length for each channel of `input`: for a
    /// benchmark, which should not measure the allocator's fresh pages.
    void Process(const Channels& input, Channels& output, int blockSize);

    /// The same signal on every channel.
    Channels Process(const std::vector<float>& input, int blockSize = 256);

    YBlockTime time;

protected:
    std::unique_ptr<YAudioEffectPlugin> effect_;

private:
    void Notify(const YParameterDescription& parameter);
};

/// An EffectDriver that makes its effect and knows its type: `rig->GetLatency()`.
template <typename Effect>
class EffectRig : public EffectDriver
{
public:
    EffectRig() : EffectDriver(std::make_unique<Effect>()) {}

    Effect& operator*() const { return static_cast<Effect&>(*effect_); }
    Effect* operator->() const { return &**this; }
};
