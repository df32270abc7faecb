/*
 * Holds what hosting needs whichever interface the plug-in has: the started state, the transport
 * and playing in blocks. Render() cuts the sound and its messages into blocks and hands them to
 * Process(), which leaves the work to ProcessBlock() and then moves the transport on. Start() must
 * come first, or Process() throws.
 */
#include "host/hosting/HostedPlugin.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace host
{
namespace
{
// The pointers lead into the channels' own memory and hold only until a channel is resized.
std::vector<float*> PointAt(Channels& channels, int frame)
{
    std::vector<float*> pointers;
    for (std::vector<float>& channel : channels)
        pointers.push_back(channel.data() + frame);
    return pointers;
}

std::vector<MidiMessage> SelectMessages(std::span<const MidiMessage> midi, int start, int frames)
{
    std::vector<MidiMessage> selected;
    for (const MidiMessage& message : midi)
    {
        // A block of 512 frames from 512 on takes a message at 600 as frame 88 and leaves one at
        // 1024 to the next block.
        if (message.frame >= start && message.frame - start < frames)
            selected.push_back({message.frame - start, message.bytes});
    }
    // Stable, so that messages of the same frame keep their order, such as a note's end before its
    // new start.
    std::ranges::stable_sort(selected, {}, &MidiMessage::frame);
    return selected;
}
} // namespace

double Transport::GetBarStart() const
{
    return 4 * std::floor(position / 4);
}

int HostedPlugin::FindParameter(const std::string& name)
{
    for (int index = 0; index < GetParameterCount(); ++index)
    {
        if (GetParameterName(index) == name)
            return index;
    }
    throw std::runtime_error("There is no parameter \"" + name + "\".");
}

void HostedPlugin::Start(double sampleRate, int blockSize)
{
    Stop();
    sampleRate_ = sampleRate;
    blockSize_ = blockSize;
    Activate();
    // Set only after Activate() has returned, so that Stop() does not deactivate a plug-in whose
    // activation threw.
    started_ = true;
}

void HostedPlugin::Stop()
{
    if (started_)
        Deactivate();
    started_ = false;
}

void HostedPlugin::Process(float** inputs, float** outputs, int frames, std::span<const MidiMessage> midi)
{
    if (!started_)
        throw std::runtime_error("The plug-in has not been started.");

    ProcessBlock(inputs, outputs, frames, midi);
    // The block itself still sees the position of its start. At 120 beats per minute, half a
    // second adds one quarter note.
    if (transport.playing)
        transport.position += frames / sampleRate_ * transport.tempo / 60;
}

Channels Render(HostedPlugin& plugin, const Channels& input, int frames, std::span<const MidiMessage> midi)
{
    Channels inputs = input;
    inputs.resize(plugin.GetInputCount());
    for (std::vector<float>& channel : inputs)
        channel.resize(frames);
    Channels outputs(plugin.GetOutputCount(), std::vector<float>(frames));

    for (int start = 0; start < frames;)
    {
        const int length = std::min(plugin.GetBlockSize(), frames - start);
        plugin.Process(PointAt(inputs, start).data(), PointAt(outputs, start).data(), length,
                       SelectMessages(midi, start, length));
        start += length;
    }
    return outputs;
}
} // namespace host
