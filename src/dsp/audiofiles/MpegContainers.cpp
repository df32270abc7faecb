/*
 * Finds the MPEG audio frames in a whole file held in memory. A system stream is demultiplexed
 * into a new buffer. For RIFF, INFO and ID3 wrappers, or plain junk, FindFrames returns a view
 * into the file, and ExtractMpegFrames then trims the vector to that view. The parsers share one
 * pattern: a span of what is left, cut from the front by Drop, which clamps its count and so
 * cannot run past the end.
 */
#include "dsp/audiofiles/MpegContainers.h"

#include "dsp/audiofiles/ByteOrder.h"
#include "dsp/audiofiles/ReaderSupport.h"

namespace YAudioFile
{
namespace
{
using namespace std::string_view_literals;
using Bytes = std::span<const std::uint8_t>;

// The literals hold zero bytes, so they need the sv suffix: built from a plain pointer, the view
// would end at the first zero and be empty.
constexpr auto kStartCodePrefix = "\0\0\1"sv;
constexpr auto kPackStartCode = "\0\0\1\xBA"sv;

Bytes Drop(Bytes bytes, std::size_t count)
{
    return bytes.subspan(std::min(count, bytes.size()));
}

Bytes Take(Bytes bytes, std::size_t count)
{
    return bytes.first(std::min(count, bytes.size()));
}

/// The data of a system-stream packet, behind its stuffing, buffer size and time stamps (ISO/IEC 11172-1).
Bytes PacketPayload(Bytes packet)
{
    while (!packet.empty() && packet[0] == 0xFF)
        packet = Drop(packet, 1);
    if (!packet.empty() && packet[0] >> 6 == 0b01)
        packet = Drop(packet, 2);
    if (packet.empty())
        return packet;

    constexpr std::size_t kTimeStampSize = 5;
    const int marker = packet[0] >> 4;
    // A first byte of 0x21 announces one time stamp, so 5 bytes go; 0x31 announces two, so 10 go;
    // otherwise a single byte goes.
    return Drop(packet, marker == 0b0010 ? kTimeStampSize : marker == 0b0011 ? 2 * kTimeStampSize : 1);
}

std::vector<std::uint8_t> Demultiplex(Bytes rest)
{
    constexpr std::size_t kPackHeaderSize = 12;
    constexpr std::size_t kPacketHeaderSize = 6;
    constexpr std::uint8_t kSystemHeaderId = 0xBB; // the lowest id that a length follows
    constexpr std::uint8_t kFirstAudioId = 0xC0;

    std::vector<std::uint8_t> frames;
    while (rest.size() >= kPacketHeaderSize)
    {
        if (StartsWith(rest, kPackStartCode))
        {
            if (rest[4] >> 4 != 0b0010)
                break;
            rest = Drop(rest, kPackHeaderSize);
        }
        else if (StartsWith(rest, kStartCodePrefix) && rest[3] >= kSystemHeaderId)
        {
            const Bytes packet = Take(Drop(rest, kPacketHeaderSize), LoadBigEndian<std::uint16_t>(&rest[4]));
            const Bytes audio = rest[3] == kFirstAudioId ? PacketPayload(packet) : Bytes();
            frames.insert(frames.end(), audio.begin(), audio.end());
            // The size is the clamped one, not the length stated in the header. At least the six
            // header bytes go, so the loop always moves on.
            rest = Drop(rest, kPacketHeaderSize + packet.size());
        }
        else
        {
            rest = Drop(rest, 1); // padding between packs
        }
    }
    if (frames.empty())
        ThrowInvalidFileContents("MPEG stream header error.");
    return frames;
}

Bytes FindRiffData(Bytes file)
{
    constexpr std::size_t kChunkHeaderSize = 8;
    for (Bytes rest = Drop(file, 12); rest.size() >= kChunkHeaderSize;)
    {
        const std::size_t length = LoadLittleEndian<std::uint32_t>(&rest[4]);
        if (StartsWith(rest, "data"))
            return Take(Drop(rest, kChunkHeaderSize), length);
        // Chunks are padded to an even length: a length of 5 moves on by 8 + 5 + 1 = 14 bytes.
        rest = Drop(rest, kChunkHeaderSize + length + length % 2);
    }
    ThrowInvalidFileContents("Invalid MPEG header in WAVe file.");
}

Bytes SkipInfoBlock(Bytes file)
{
    const std::int32_t length = LoadBigEndian<std::int32_t>(&file[4]);
    if (length < 0)
        ThrowInvalidFileContents("Invalid MPEG header in WAVe file.");
    return Drop(Drop(file, 8), length);
}

Bytes SkipId3Tag(Bytes file)
{
    // Seven bits per byte, highest first: 0, 0, 2, 1 gives 2 * 128 + 1 = 257, so 267 bytes go,
    // header included.
    std::size_t size = 0;
    for (const std::uint8_t digit : file.subspan(6, 4))
        size = size * 128 + digit;
    return Drop(file, 10 + size);
}

Bytes SkipJunk(Bytes rest)
{
    constexpr int kMaxJunk = 1024;
    for (int skipped = 0; skipped < kMaxJunk && rest.size() >= 2; ++skipped)
    {
        // In the midst of junk, 0xFFFF is more likely to be filling than a frame of layer I.
        const unsigned word = LoadBigEndian<std::uint16_t>(rest.data());
        if (word >= 0xFFF0 && (word != 0xFFFF || skipped == 0))
            break;
        rest = Drop(rest, 1);
    }
    return rest;
}

Bytes FindFrames(Bytes file)
{
    if (StartsWith(file, "RIFF"))
        return FindRiffData(file);
    if (StartsWith(file, "INFO") && file.size() >= 8)
        return SkipInfoBlock(file);
    if (StartsWith(file, "ID3") && file.size() >= 10)
        return SkipId3Tag(file);
    return SkipJunk(file);
}
} // namespace

std::vector<std::uint8_t> ExtractMpegFrames(std::vector<std::uint8_t> file)
{
    if (StartsWith(file, kPackStartCode))
        return Demultiplex(file);
    const Bytes frames = FindFrames(file);
    // The view points into the vector, so its start must be taken before the vector changes.
    // Cutting the tail first leaves erase only the frames to move.
    const auto start = static_cast<std::size_t>(frames.data() - file.data());
    file.resize(start + frames.size());
    file.erase(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(start));
    return file;
}
} // namespace YAudioFile
