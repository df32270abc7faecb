/*
 * Feeds parameter changes and sound to an effect without a host. Set() and Type() write into the
 * effect's own parameter description and then pass its index on through Notify(); Process() cuts
 * the sound into blocks and applies pending changes at the start of each. Prepare() comes before
 * the first Process().
 */
#include "support/plugin/core/EffectRig.h"

#include "core/object/YException.h"

#include <algorithm>

YParameterDescription& EffectDriver::Parameter(const YString& identifier) const
{
    // This copies a view, not the descriptions, so the reference returned is to the effect's own
    // element. Notify() depends on that.
    const auto parameters = effect_->GetDescription().parameters;
    const auto parameter = std::ranges::find(parameters, identifier, &YParameterDescription::identifier);
    if (parameter == parameters.end())
        ThrowError("There is no parameter \"{0}\".", identifier);
    return *parameter;
}

void EffectDriver::Set(const YString& identifier, double value)
{
    YParameterDescription& parameter = Parameter(identifier);
    parameter.real.value = value;
    // Each representation is filled, so the caller need not know the parameter's kind. The cast
    // cuts off the fraction: 0.5 gives the integer 0, yet turns the switch on.
    parameter.integer.value = parameter.list.index = static_cast<int>(value);
    parameter.toggle.value = value != 0.0;
    if (parameter.group.enabled != nullptr)
        *parameter.group.enabled = value != 0.0;
    Notify(parameter);
}

void EffectDriver::Type(const YString& identifier, const YString& text)
{
    YParameterDescription& parameter = Parameter(identifier);
    parameter.textFunction(parameter, parameter.real.value, text);
    Notify(parameter);
}

void EffectDriver::Prepare(int channelCount, double sampleRate)
{
    effect_->PrepareForProcessing(channelCount, sampleRate);
}

EffectDriver::Channels EffectDriver::Process(const Channels& input, int blockSize)
{
    Channels output(input.size(), std::vector<float>(input.front().size()));
    Process(input, output, blockSize);
    return output;
}

void EffectDriver::Process(const Channels& input, Channels& output, int blockSize)
{
    const int length = static_cast<int>(input.front().size());
    for (int start = 0; start < length; start += blockSize)
    {
        std::array<const float*, YAudioEffectPlugin::kMaxChannels> inputs{};
        std::array<float*, YAudioEffectPlugin::kMaxChannels> outputs{};
        for (std::size_t channel = 0; channel < input.size(); ++channel)
        {
            inputs[channel] = &input[channel][start];
            outputs[channel] = &output[channel][start];
        }
        // The last block takes what is left: 600 frames in blocks of 256 run as 256, 256 and 88.
        const int frames = std::min(blockSize, length - start);
        effect_->GetRampSet().ResetRamps();
        effect_->ApplyPendingParameterChanges();
        effect_->BeginSettingsBlock();
        effect_->Process(time, inputs.data(), outputs.data(), frames);
        effect_->EndSettingsBlock();
        // The position counts beats: at tempo 120 and 48000 Hz, 48000 frames add 2. A negative
        // position stays as it is, and a tempo of 0 holds the song still.
        if (time.position >= 0.0)
            time.position += frames * time.tempo / (effect_->GetSampleRate() * 60.0);
    }
}

EffectDriver::Channels EffectDriver::Process(const std::vector<float>& input, int blockSize)
{
    return Process(Channels(effect_->GetChannelCount(), input), blockSize);
}

void EffectDriver::Notify(const YParameterDescription& parameter)
{
    // The index is the distance from the start of the effect's array, so the argument must be an
    // element of that array; a copy would give a meaningless number.
    effect_->HandleParameterChange(static_cast<int>(&parameter - effect_->GetDescription().parameters.data()));
}
