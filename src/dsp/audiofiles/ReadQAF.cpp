#include "dsp/audiofiles/ByteOrder.h"
#include "dsp/audiofiles/ReaderSupport.h"
#include "dsp/audiofiles/YAudioData.h"
#include "dsp/audiofiles/YAudioFile.h"

#include <limits>

namespace YAudioFile
{
void ReadQAF(YAudioData& data, YStream& stream, std::int64_t maxBytes)
{
    data.Reset();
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
    const double factor = static_cast<double>(data.scale) / std::numeric_limits<std::int32_t>::max();

    constexpr std::int64_t kWidth = sizeof(std::int32_t);
    const auto bytes = ReadSamples(stream, kWidth * channelCount * length, "Could not load samples.");
    data.Create(channelCount, length, sampleRate, false);

    const std::uint8_t* source = bytes.data();
    for (int channel = 0; channel < channelCount; ++channel)
    {
        for (float& sample : data.GetChannel(channel))
        {
            sample = static_cast<float>(LoadLittleEndian<std::int32_t>(source) * factor);
            source += kWidth;
        }
    }
}
} // namespace YAudioFile
