#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace YAudioFile
{
/// What the four bytes in front of an MPEG audio frame tell (ISO/IEC 11172-3 and 13818-3).
struct MpegFrameHeader
{
    bool isMpeg1 = true;     ///< else MPEG-2, at half the sample rates
    int layer = 3;           ///< 1 to 3
    int bitRateIndex = 0;    ///< 0 for free format, whose frames do not tell their length
    int sampleRateIndex = 0; ///< 0 to 2
    bool isPadded = false;   ///< by one slot
    bool isMono = false;

    /// Of each channel.
    int GetSamplesPerFrame() const;

    /// Of the whole frame, header included; nothing for free format.
    std::optional<int> GetFrameLength() const;

    /// Whether the decoder would go on from one frame to the other, without a new format.
    bool HasFormatOf(const MpegFrameHeader& other) const;
};

/// Twelve sync bits, and none of the reserved values for layer, bit rate and sample rate; nothing otherwise.
std::optional<MpegFrameHeader> ReadMpegFrameHeader(std::span<const std::uint8_t> bytes);

/// The samples of each channel that frames promise, read from their headers alone.
struct MpegLength
{
    std::int64_t least; ///< after the decoder drops what an encoder asks to be dropped at both ends
    std::int64_t most;
};

/// Follows the frames from the first up to the first one that is cut short, lacks a header, does not tell its
/// length or changes the format, as decoding stops there too.
MpegLength CountMpegSamples(std::span<const std::uint8_t> frames);
} // namespace YAudioFile
