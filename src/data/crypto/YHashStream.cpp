/*
 * Cuts written data into blocks and passes each full one to the derived hash. The running byte
 * count gives both the position in the current block and the message length for the final padding.
 * Padding goes through Write() as well, so the last block is processed like the others.
 */
#include "data/crypto/YHashStream.h"

#include "core/object/YException.h"
#include "data/streams/YMemoryStream.h"

#include <algorithm>

void YHashStream::Write(const void* data, std::int32_t size)
{
    if (block_.empty())
        ThrowError("Cryptographic hash stream has not been initialized.");

    std::span rest(static_cast<const std::uint8_t*>(data), static_cast<std::size_t>(std::max(size, 0)));
    while (!rest.empty())
    {
        const std::size_t fill = length_ % block_.size();
        const std::size_t count = std::min(rest.size(), block_.size() - fill);
        std::copy_n(rest.data(), count, block_.data() + fill);
        rest = rest.subspan(count);
        length_ += count;
        if (fill + count == block_.size())
            ProcessBlock(block_);
    }
}

void YHashStream::Initialize()
{
    length_ = 0;
}

void YHashStream::Finish()
{
    // A count above 0 also proves that the block size is not 0, by which PadBlock() divides.
    if (length_ > 0)
        PadBlock(0);
}

void YHashStream::FinishWithLength()
{
    constexpr std::uint8_t kEndMark = 0x80;
    // Must be taken before the padding, which advances the count too. With blocks of 64 bytes, a
    // message of 3 gets the mark, 52 zeros and 8 length bytes. One of 60 needs 59 zeros and a
    // second block.
    const std::uint64_t bitCount = length_ * 8;
    Write(&kEndMark, sizeof(kEndMark));
    PadBlock(sizeof(bitCount));
    Write(&bitCount, sizeof(bitCount));
}

void YHashStream::PadBlock(std::size_t room)
{
    const std::size_t used = (length_ + room) % block_.size();
    if (used > 0)
        WriteFill(static_cast<std::int32_t>(block_.size() - used));
}

YString YHashStream::DigestToHex() const
{
    YMemoryStream digest;
    WriteDigest(digest);
    return digest.ReadAllAsHex(true);
}
