/*
 * Makes the sound that a plug-in is fed, and writes sound to a WAV file. MakeInput either reads a
 * file, which keeps its own sample rate, or generates a test signal at the rate from the options,
 * and it turns a single channel into two. MakeSignal and MakeSequence call each other: a name with
 * commas goes to the sequence, which has each piece generated on its own. WriteWav interleaves the
 * channels as 32-bit floats.
 */
#include "host/program/Sound.h"

#include "core/math/Rounding.h"
#include "data/files/YFileReplacement.h"
#include "dsp/audiofiles/YAudioData.h"
#include "dsp/audiofiles/YAudioFile.h"
#include "products/noise/NoiseSources.h"

#include <algorithm>
#include <numbers>
#include <random>
#include <stdexcept>

namespace host
{
namespace
{
constexpr double kDefaultSeconds = 2.0;
constexpr float kSignalAmplitude = 0.5f;

/// Brings the pinking filter's sum, which peaks at about 5 for full-scale white noise, to about -12 dBFS.
constexpr double kPinkScale = 0.05;

std::vector<float> MakeSignal(const std::string& name, int frames, double sampleRate);

/// Signals separated by commas, one after another, each for an equal share of the frames.
std::vector<float> MakeSequence(const std::string& names, int frames, double sampleRate)
{
    const auto parts = static_cast<int>(std::ranges::count(names, ',')) + 1;
    std::vector<float> samples;
    std::size_t start = 0;
    for (int part = 0; part < parts; ++part)
    {
        const std::size_t end = std::min(names.find(',', start), names.size());
        // Differences of rounded-down borders lose no frame: 10 frames in 3 parts have the borders
        // 0, 3, 6 and 10, so the lengths are 3, 3 and 4.
        const int length = (part + 1) * frames / parts - part * frames / parts;
        const std::vector<float> piece = MakeSignal(names.substr(start, end - start), length, sampleRate);
        samples.insert(samples.end(), piece.begin(), piece.end());
        start = end + 1;
    }
    return samples;
}

std::vector<float> MakeSignal(const std::string& name, int frames, double sampleRate)
{
    constexpr std::string_view kSine = "sine:";
    if (name.find(',') != std::string::npos)
        return MakeSequence(name, frames, sampleRate);
    std::vector<float> samples(frames);
    if (name.starts_with(kSine))
    {
        // The limit is half the sample rate, 22050 Hz at 44100 Hz; a sine above it would alias to
        // a lower frequency.
        const double frequency = ParseNumber(name.substr(kSine.size()), 0, static_cast<int>(sampleRate / 2));
        for (int frame = 0; frame < frames; ++frame)
            samples[frame] = kSignalAmplitude * std::sin(2 * std::numbers::pi * frequency * frame / sampleRate);
    }
    else if (name == "noise")
    {
        // With its default seed, the generator gives the same noise in each run.
        std::mt19937 generator;
        std::uniform_real_distribution<float> distribution(-kSignalAmplitude, kSignalAmplitude);
        std::ranges::generate(samples, [&] { return distribution(generator); });
    }
    else if (name == "pink")
    {
        WhiteNoise white;
        PinkingFilter pinking;
        std::ranges::generate(samples, [&] { return static_cast<float>(kPinkScale * pinking.Process(white.Next())); });
    }
    else if (name == "impulse")
    {
        std::fill_n(samples.begin(), std::min(frames, 1), 1.0f);
    }
    else if (name != "silence")
    {
        // Silence needs no work, as the vector starts out filled with zeros.
        throw std::runtime_error("Unknown signal \"" + name + "\". Try --help.");
    }
    return samples;
}

Sound ReadSound(const YString& path, std::optional<double> seconds)
{
    YAudioData data;
    YAudioFile::Load(data, path);

    // Only what is played is copied: a long clip would otherwise be held twice.
    Sound sound{.sampleRate = data.sampleRate};
    // Counted at the file's own rate: 0.5 s at 48000 Hz is 24000 frames. Without a wanted length,
    // the whole file is taken.
    const std::size_t length =
        seconds ? static_cast<std::size_t>(RoundHalfUpToInt(*seconds * sound.sampleRate)) : data.GetChannel(0).size();
    for (int channel = 0; channel < data.GetChannelCount(); ++channel)
    {
        const std::span<const float> samples = data.GetChannel(channel);
        // A channel shorter than the wanted length is copied whole, and resize fills the rest with
        // silence.
        sound.channels.emplace_back(samples.begin(), samples.begin() + std::min(length, samples.size()));
        sound.channels.back().resize(length);
    }
    return sound;
}

/// The machine is little-endian, as the file is.
template <typename... Values>
void WriteValues(YStream& stream, Values... values)
{
    (stream.Write(&values, sizeof values), ...);
}
} // namespace

Sound MakeInput(const Options& options)
{
    const int frames = RoundHalfUpToInt(options.seconds.value_or(kDefaultSeconds) * options.sampleRate);
    Sound sound = options.input.IsEmpty()
                      ? Sound{{MakeSignal(options.signal, frames, options.sampleRate)}, options.sampleRate}
                      : ReadSound(options.input, options.seconds);
    if (sound.channels.size() == 1)
        sound.channels.push_back(sound.channels.front());
    return sound;
}

void WriteWav(const Sound& sound, const YString& path)
{
    constexpr uint16_t kFloatFormat = 3;
    constexpr uint16_t kBits = 32;
    // The 16 bytes of the basic format and the 2-byte size of its extension, which is written as
    // 0.
    constexpr uint32_t kFormatSize = 18;
    constexpr uint32_t kHeadersSize = 4 + (8 + kFormatSize) + (8 + 4) + 8; // "WAVE" and the three chunks' own bytes

    const auto channelCount = static_cast<uint16_t>(sound.channels.size());
    const auto frameSize = static_cast<uint16_t>(channelCount * sizeof(float));
    const auto rate = RoundHalfUpToInt<uint32_t>(sound.sampleRate);
    const auto frames = static_cast<uint32_t>(sound.GetLength());
    // Divided rather than multiplied, so that the test itself cannot overflow the 32 bits that the
    // file has for its sizes.
    if (frames > (UINT32_MAX - kHeadersSize) / frameSize)
        throw std::runtime_error("The sound is too long for a WAV file.");

    YFileReplacement file(path);
    const auto beginChunk = [&file](const char* name, uint32_t size) {
        file.Write(name, 4);
        WriteValues(file, size);
    };
    beginChunk("RIFF", kHeadersSize + frames * frameSize);
    file.Write("WAVE", 4);
    beginChunk("fmt ", kFormatSize);
    // WriteValues stores each value at the size of its type, so these types are the file's layout.
    // The byte rate, 352800 for two channels at 44100 Hz, is a uint32_t, and the frame size a
    // uint16_t.
    WriteValues(file, kFloatFormat, channelCount, rate, rate * frameSize, frameSize, kBits, uint16_t{0});
    beginChunk("fact", sizeof frames);
    WriteValues(file, frames);
    beginChunk("data", frames * frameSize);
    for (uint32_t frame = 0; frame < frames; ++frame)
    {
        // Two channels are stored as left 0, right 0, left 1, right 1 and so on.
        for (const std::vector<float>& channel : sound.channels)
            WriteValues(file, channel[frame]);
    }
    file.Commit();
}
} // namespace host
