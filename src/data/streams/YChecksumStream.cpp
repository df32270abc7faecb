/*
 * Forwards reads and writes to the target and adds the same bytes to a running length, CRC-32 and
 * Adler-32. Both directions feed one sum, in the order of the calls.
 */
#include "data/streams/YChecksumStream.h"

#include <array>
#include <zlib.h>

std::int32_t YChecksumStream::Read(void* data, std::int32_t size)
{
    const std::int32_t count = Target().Read(data, size);
    Add(data, count);
    return count;
}

void YChecksumStream::Write(const void* data, std::int32_t size)
{
    Target().Write(data, size);
    Add(data, size);
}

YChecksumStream::Sum YChecksumStream::SumRest(YStream& stream)
{
    constexpr std::int32_t kBlockSize = 64 * 1024;
    std::array<char, kBlockSize> block;
    YChecksumStream summing(stream);
    // The body is empty because Read() does the summing; a short block marks the end.
    while (summing.ReadFully(block.data(), kBlockSize) == kBlockSize)
    {
    }
    return summing.GetSum();
}

void YChecksumStream::Add(const void* data, std::int32_t size)
{
    // A target may answer -1 at its end, which would lower the count and become a huge unsigned
    // length.
    if (size <= 0)
        return;
    const auto* const bytes = static_cast<const Bytef*>(data);
    const auto count = static_cast<uInt>(size);
    sum_.bytes += size;
    sum_.crc = static_cast<std::uint32_t>(crc32(sum_.crc, bytes, count));
    sum_.adler = static_cast<std::uint32_t>(adler32(sum_.adler, bytes, count));
}
