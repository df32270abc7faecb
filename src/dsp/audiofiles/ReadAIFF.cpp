/*
 * Reads an AIFF file from front to back into a clip. ReadAIFF checks the opening tags, then walks
 * the chunks, remembering the format from the common chunk and skipping those it does not know.
 * The first sound chunk ends the walk, so the common chunk must come before it; its samples go
 * through ReadPCM with the remembered format.
 */
#include "dsp/audiofiles/ByteOrder.h"
#include "dsp/audiofiles/ReaderSupport.h"
#include "dsp/audiofiles/YAudioData.h"
#include "dsp/audiofiles/YAudioFile.h"
#include "dsp/audiofiles/YReadAheadStream.h"

#include <cmath>
#include <optional>

namespace YAudioFile
{
namespace
{
constexpr int kCommonSize = 18;
constexpr int kSoundHeaderSize = 8; ///< the offset and the block size

struct CommonChunk
{
    int channelCount = 0;
    int bits = 0;
    double sampleRate = 0.0;
};

template <int Size>
std::array<std::uint8_t, Size> ReadField(YStream& stream)
{
    std::array<std::uint8_t, Size> bytes;
    stream.ReadExactly(bytes.data(), Size);
    return bytes;
}

std::int32_t ReadInteger(YStream& stream)
{
    // The temporary array lives until the end of the full expression, so the pointer stays good
    // while the number is loaded.
    return LoadBigEndian<std::int32_t>(ReadField<4>(stream).data());
}

void ExpectTag(YStream& stream, std::string_view tag)
{
    if (!StartsWith(ReadField<4>(stream), tag))
        ThrowInvalidFileContents("The stream is not an AIFF standard file.");
}

/// An 80-bit IEEE extended number: sign, 15-bit exponent and a 64-bit mantissa with its leading one.
double LoadExtended(const std::uint8_t* bytes)
{
    constexpr int kBias = 16383;
    constexpr int kFractionBits = 63;
    const auto signAndExponent = LoadBigEndian<std::int16_t>(bytes);
    const auto mantissa = static_cast<double>(LoadBigEndian<std::uint64_t>(bytes + 2));
    // For 44100 Hz the exponent is 16398 and the mantissa 0xAC44 * 2^48; 16398 - 16383 - 63 = -48
    // scales it back to 44100.
    const double magnitude = std::ldexp(mantissa, (signAndExponent & 0x7FFF) - kBias - kFractionBits);
    return signAndExponent < 0 ? -magnitude : magnitude;
}

CommonChunk ReadCommonChunk(YStream& stream, std::int32_t size)
{
    const auto body = ReadField<kCommonSize>(stream);
    SkipChunk(stream, size, kCommonSize);
    // Bytes 2 to 5, the number of sample frames, are not used: the length comes from the size of
    // the sound chunk.
    return {.channelCount = LoadBigEndian<std::int16_t>(&body[0]),
            .bits = LoadBigEndian<std::int16_t>(&body[6]),
            .sampleRate = std::round(LoadExtended(&body[8]))};
}

void ReadSoundChunk(YAudioData& data, YStream& stream, std::uint32_t size, const CommonChunk& common,
                    std::int64_t maxBytes)
{
    CheckFormat(common.channelCount, common.sampleRate);
    data.sampleRate = common.sampleRate;
    data.sourceBits = common.bits;
    data.sourceIsFloat = false;

    const std::int32_t offset = LoadBigEndian<std::int32_t>(ReadField<kSoundHeaderSize>(stream).data());
    // Widened before subtracting, so a chunk too small for its own header gives a negative length:
    // size 4 gives -4, and even an offset of 0 is then refused below.
    const std::int64_t length = std::int64_t{size} - kSoundHeaderSize;
    if (offset < 0 || offset > length)
        ThrowInvalidFileContents("Invalid chunk length.");

    // The bytes before the first sample are passed over, not kept: there can be as many as the chunk holds.
    constexpr const char* kShort = "Could not load AIFF samples.";
    // When the bytes left are unknown, the offset is compared with itself and passes.
    if (offset > FindBytesLeft(stream).value_or(offset))
        ThrowInvalidFileContents(kShort);
    stream.Seek(offset, YSeekOrigin::Current);
    const PCMLayout layout{common.bits, common.channelCount, false, YAudioData::ByteOrder::BigEndian};
    ReadPCM(data, stream, {length - offset, IsPlaceholderSize(size)}, layout, kShort, maxBytes);
}
} // namespace

void ReadAIFF(YAudioData& data, YStream& source, std::int64_t maxBytes)
{
    const YClipFilling filling(data);
    YReadAheadStream stream(source);
    ExpectTag(stream, "FORM");
    ReadInteger(stream);
    ExpectTag(stream, "AIFF");

    std::optional<CommonChunk> common;
    for (;;)
    {
        const auto identifier = ReadField<4>(stream);
        // Signed here, but the sound chunk gets the same bits as unsigned, so 0xFFFFFFFF reaches
        // it as 4294967295 and not as -1.
        const std::int32_t size = ReadInteger(stream);
        if (StartsWith(identifier, "COMM"))
            common = ReadCommonChunk(stream, size);
        else if (!StartsWith(identifier, "SSND"))
            SkipChunk(stream, size);
        else if (common)
            return ReadSoundChunk(data, stream, static_cast<std::uint32_t>(size), *common, maxBytes);
        else
            ThrowInvalidFileContents("No common chunk found.");
    }
}
} // namespace YAudioFile
