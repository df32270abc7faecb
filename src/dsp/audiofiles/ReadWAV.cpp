#include "dsp/audiofiles/ByteOrder.h"
#include "dsp/audiofiles/ReaderSupport.h"
#include "dsp/audiofiles/YAudioData.h"
#include "dsp/audiofiles/YAudioFile.h"
#include "dsp/audiofiles/YReadAheadStream.h"

#include <algorithm>
#include <array>
#include <optional>

namespace YAudioFile
{
namespace
{
constexpr int kFormatIntegers = 1;
constexpr int kFormatFloats = 3;
constexpr int kFormatExtensible = 0xFFFE;
constexpr int kFloatBits = 32;  ///< the only width of floats that is read
constexpr int kFormatSize = 16; ///< the bytes of a format chunk that every variant has
/// What the extensible form adds: its own size, the valid bits, the speaker mask and the GUID of the sample format.
constexpr int kExtensionSize = 24;

struct YWAVInfo
{
    int channelCount = 0;
    int sampleRate = 0;
    int bits = 0;
    bool isFloat = false;
    std::uint32_t dataLength = 0; ///< bytes, or a placeholder
};

/// The format tag that the GUID of an extensible format chunk stands for, or 0 for a GUID of another family. The GUIDs
/// of the plain tags are the tag in their first two bytes, then these.
int ReadExtendedTag(YStream& stream)
{
    constexpr std::array<std::uint8_t, 14> kTagGUIDTail = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                                           0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
    const auto extension = ReadRecord<kExtensionSize>(stream, "No format chunk found.");
    const std::uint8_t* const guid = &extension[8];
    return std::equal(kTagGUIDTail.begin(), kTagGUIDTail.end(), guid + 2) ? LoadLittleEndian<std::uint16_t>(guid) : 0;
}

YWAVInfo ReadFormatChunk(YStream& stream)
{
    const auto chunk = ReadRecord<4 + kFormatSize>(stream, "No format chunk found.");
    const std::int32_t length = LoadLittleEndian<std::int32_t>(chunk.data());
    const std::uint8_t* const body = &chunk[4];
    int tag = LoadLittleEndian<std::uint16_t>(body);
    int consumed = kFormatSize;
    // The form that writers use for more than two channels or more than 16 bits. Its samples lie as in the plain form:
    // fewer valid bits than the container's are its top ones, so the container's width reads them at full scale.
    if (tag == kFormatExtensible && length >= kFormatSize + kExtensionSize)
    {
        tag = ReadExtendedTag(stream);
        consumed += kExtensionSize;
    }
    if (tag != kFormatIntegers && tag != kFormatFloats)
        ThrowInvalidFileContents("Invalid WAVe file format tag contents.");

    SkipChunk(stream, length, consumed);
    return {.channelCount = LoadLittleEndian<std::int16_t>(body + 2),
            .sampleRate = LoadLittleEndian<std::int32_t>(body + 4),
            .bits = LoadLittleEndian<std::int16_t>(body + 14),
            .isFloat = tag == kFormatFloats};
}

template <typename Integer = std::int32_t>
Integer ReadLength(YStream& stream, const YString& reason)
{
    return LoadLittleEndian<Integer>(ReadRecord<4>(stream, reason).data());
}

/// Leaves the stream at the first sample.
YWAVInfo ReadWAVHeader(YStream& stream)
{
    const auto header = ReadRecord<12>(stream, "No WAVe header found.");
    if (!StartsWith(header, "RIFF"))
        ThrowInvalidFileContents("The stream is not a RIFF standard file.");
    if (!StartsWith(std::span(header).subspan(8), "WAVE"))
        ThrowInvalidFileContents("Not a WAVe file.");

    std::optional<YWAVInfo> info;
    for (;;)
    {
        const auto identifier = ReadRecord<4>(stream, "No chunk identifier found.");
        if (StartsWith(identifier, "data"))
            break;
        if (StartsWith(identifier, "fmt "))
            info = ReadFormatChunk(stream);
        else
            SkipChunk(stream, ReadLength(stream, "No unknown chunk length found."));
    }

    const auto dataLength = ReadLength<std::uint32_t>(stream, "No data chunk length found.");
    if (dataLength == 0)
        ThrowInvalidFileContents("Invalid data chunk length.");
    if (!info)
        ThrowInvalidFileContents("No format chunk found.");
    info->dataLength = dataLength;
    return *info;
}
} // namespace

void ReadWAV(YAudioData& data, YStream& source, std::int64_t maxBytes)
{
    const YClipFilling filling(data);
    YReadAheadStream stream(source);
    const YWAVInfo info = ReadWAVHeader(stream);
    CheckFormat(info.channelCount, info.sampleRate);
    if (info.bits < 8)
        ThrowInvalidFileContents("Invalid sample size.");
    // The conversion takes floats of 32 bits alone; at another width it would read them as integers, or not at all.
    if (info.isFloat && info.bits != kFloatBits)
        ThrowInvalidFileContents("Floating-point samples must have 32 bits.");

    data.sourceBits = info.bits;
    data.sourceIsFloat = info.isFloat;
    data.sampleRate = info.sampleRate;

    const int frameSize = info.bits / 8 * info.channelCount;
    const PCMExtent extent{info.dataLength / frameSize * frameSize, IsPlaceholderSize(info.dataLength)};
    ReadPCM(data, stream, extent, {info.bits, info.channelCount, info.isFloat}, "Could not load WAV samples.",
            maxBytes);
}
} // namespace YAudioFile
