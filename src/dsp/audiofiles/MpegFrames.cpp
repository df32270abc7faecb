#include "dsp/audiofiles/MpegFrames.h"

#include <algorithm>
#include <array>

namespace YAudioFile
{
namespace
{
constexpr int kHeaderBytes = 4;
constexpr int kFreeFormat = 0;
constexpr int kReservedBitRate = 0b1111;
constexpr int kReservedSampleRate = 0b11;

/// In kbit/s, by bit rate index; 0 is free format.
using BitRates = std::array<int, 15>;
constexpr BitRates kMpeg1Layer1{0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448};
constexpr BitRates kMpeg1Layer2{0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384};
constexpr BitRates kMpeg1Layer3{0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320};
constexpr BitRates kMpeg2Layer1{0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256};
constexpr BitRates kMpeg2Layers2And3{0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160};

/// In Hz, by sample rate index; MPEG-2 has half of each.
constexpr std::array<int, 3> kMpeg1SampleRates{44100, 48000, 32000};

/// What a decoder may drop at the two ends at most, beside the frame that carries the tag which asks for it: the
/// encoder's delay and padding, twelve bits each in the tag, and the decoder's own delay.
constexpr std::int64_t kMostDroppedSamples = 2 * 4095 + 529;

int GetBitRate(const MpegFrameHeader& header)
{
    const BitRates& rates = header.isMpeg1 ? (header.layer == 1   ? kMpeg1Layer1
                                              : header.layer == 2 ? kMpeg1Layer2
                                                                  : kMpeg1Layer3)
                                           : (header.layer == 1 ? kMpeg2Layer1 : kMpeg2Layers2And3);
    return rates[header.bitRateIndex];
}

int GetSampleRate(const MpegFrameHeader& header)
{
    return kMpeg1SampleRates[header.sampleRateIndex] / (header.isMpeg1 ? 1 : 2);
}
} // namespace

int MpegFrameHeader::GetSamplesPerFrame() const
{
    constexpr int kLayer1Samples = 384;
    constexpr int kSamples = 1152;
    if (layer == 1)
        return kLayer1Samples;
    // MPEG-2 halves the granules of layer III.
    return layer == 3 && !isMpeg1 ? kSamples / 2 : kSamples;
}

std::optional<int> MpegFrameHeader::GetFrameLength() const
{
    if (bitRateIndex == kFreeFormat)
        return std::nullopt;
    // A frame is made of slots, four bytes each in layer I and one in the others, of which padding adds one.
    constexpr int kBitsPerByte = 8;
    constexpr int kBitsPerKilobit = 1000;
    const int slotBytes = layer == 1 ? 4 : 1;
    const int slots =
        GetSamplesPerFrame() / kBitsPerByte / slotBytes * GetBitRate(*this) * kBitsPerKilobit / GetSampleRate(*this);
    return (slots + (isPadded ? 1 : 0)) * slotBytes;
}

bool MpegFrameHeader::HasFormatOf(const MpegFrameHeader& other) const
{
    return isMpeg1 == other.isMpeg1 && layer == other.layer && sampleRateIndex == other.sampleRateIndex &&
           isMono == other.isMono;
}

std::optional<MpegFrameHeader> ReadMpegFrameHeader(std::span<const std::uint8_t> bytes)
{
    if (bytes.size() < kHeaderBytes || bytes[0] != 0xFF || bytes[1] < 0xF0)
        return std::nullopt;
    const int layerBits = bytes[1] >> 1 & 0b11;
    const int bitRateIndex = bytes[2] >> 4;
    const int sampleRateIndex = bytes[2] >> 2 & 0b11;
    if (layerBits == 0 || bitRateIndex == kReservedBitRate || sampleRateIndex == kReservedSampleRate)
        return std::nullopt;

    constexpr int kMonoMode = 0b11;
    return MpegFrameHeader{.isMpeg1 = (bytes[1] & 0b1000) != 0,
                           .layer = 4 - layerBits,
                           .bitRateIndex = bitRateIndex,
                           .sampleRateIndex = sampleRateIndex,
                           .isPadded = (bytes[2] & 0b10) != 0,
                           .isMono = bytes[3] >> 6 == kMonoMode};
}

MpegLength CountMpegSamples(std::span<const std::uint8_t> frames)
{
    const std::optional<MpegFrameHeader> first = ReadMpegFrameHeader(frames);
    if (!first)
        return {.least = 0, .most = 0};

    std::int64_t count = 0;
    for (std::size_t position = 0;; ++count)
    {
        const std::optional<MpegFrameHeader> header = ReadMpegFrameHeader(frames.subspan(position));
        const std::optional<int> length = header ? header->GetFrameLength() : std::nullopt;
        if (!length || !header->HasFormatOf(*first) || position + *length > frames.size())
            break;
        position += *length;
    }
    const std::int64_t samples = first->GetSamplesPerFrame();
    return {.least = std::max<std::int64_t>((count - 1) * samples - kMostDroppedSamples, 0), .most = count * samples};
}
} // namespace YAudioFile
