/*
 * Decodes a QAF stream into a clip: a 60-byte header gives the rate, channel count, length and
 * scale, and little-endian 32-bit integers follow, all of one channel before the next. The header
 * and the number of bytes left are checked before the clip is allocated, and YClipFilling empties
 * the clip again if a later step throws.
 */
#include "dsp/audiofiles/ByteOrder.h"
#include "dsp/audiofiles/ReaderSupport.h"
#include "dsp/audiofiles/YAudioData.h"
#include "dsp/audiofiles/YAudioFile.h"

#include <algorithm>
#include <array>
#include <limits>

namespace YAudioFile
{
void ReadQAF(YAudioData& data, YStream& stream, std::int64_t maxBytes)
{
    const YClipFilling filling(data);
    const auto header = ReadRecord<60>(stream, "No QAF header found.");
    const auto sampleRate = LoadLittleEndian<std::int32_t>(&header[36]);
    const auto channelCount = LoadLittleEndian<std::int32_t>(&header[40]);
    const auto length = LoadLittleEndian<std::int32_t>(&header[44]);
    if (!StartsWith(header, "QAF1") || channelCount < 1 || length < 1 || sampleRate < 1)
        ThrowInvalidFileContents("Invalid QAF header.");
    CheckFormat(channelCount, sampleRate);
    CheckDecodedSize(std::int64_t{channelCount} * length, maxBytes);

    data.scale = LoadLittleEndian<float>(&header[48]);
    data.sourceBits = 32;
    // The largest integer decodes to the scale itself: with a scale of 2, 2147483647 gives 2.0.
    // The factor stays in double, so a product is rounded to float only once.
    const double factor = static_cast<double>(data.scale) / std::numeric_limits<std::int32_t>::max();

    // Channel after channel, so the clip is sized by the header, but only once the stream shows that it holds them.
    constexpr std::int32_t kWidth = sizeof(std::int32_t);
    constexpr const char* kShort = "Could not load samples.";
    // CountBytesLeft() gives 0 for a stream that cannot tell its size, so such a stream is refused
    // here as well.
    if (CountBytesLeft(stream) < std::int64_t{kWidth} * channelCount * length)
        ThrowInvalidFileContents(kShort);
    data.Create(channelCount, length, sampleRate, false);

    constexpr std::int32_t kBlockSamples = 16 * 1024;
    std::array<std::uint8_t, kWidth * kBlockSamples> block;
    for (int channel = 0; channel < channelCount; ++channel)
    {
        for (std::span<float> samples = data.GetChannel(channel); !samples.empty();)
        {
            // A channel of 20000 samples takes two reads, of 16384 and 3616; no read runs into the
            // next channel.
            const auto count = static_cast<std::int32_t>(std::min<std::size_t>(samples.size(), kBlockSamples));
            if (stream.ReadFully(block.data(), kWidth * count) != kWidth * count)
                ThrowInvalidFileContents(kShort);
            for (int index = 0; index < count; ++index)
                samples[index] = static_cast<float>(LoadLittleEndian<std::int32_t>(&block[kWidth * index]) * factor);
            samples = samples.subspan(count);
        }
    }
}
} // namespace YAudioFile
