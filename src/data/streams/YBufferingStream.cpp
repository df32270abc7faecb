/*
 * Cuts a stream of bytes into blocks of fixed size and passes them through EncodeBlock() or
 * DecodeBlock(), with a processor that may change a block before and after. SetBlockSizes() must
 * come first. Writing collects bytes in plain_ and sends a block once it is full, so FlushBuffer()
 * has to send the last, shorter one. Reading fills coded_ and serves bytes from unread_. Both
 * directions share the buffers and the processor's state, so do not mix them without setting the
 * sizes again.
 */
#include "data/streams/YBufferingStream.h"

#include "core/object/YException.h"

#include <algorithm>

namespace
{

using Block = YBufferingStream::Block;
using ConstBlock = YBufferingStream::ConstBlock;

void CombineByXor(Block block, ConstBlock mask)
{
    for (std::size_t i = 0; i < std::min(block.size(), mask.size()); ++i)
        block[i] ^= mask[i];
}

void KeepStart(std::vector<std::uint8_t>& copy, ConstBlock block)
{
    // Copies as many bytes as `copy` already has, so the block must be at least that long.
    // SetBlockSizes() ensures it by using the smaller of the two sizes.
    std::copy_n(block.begin(), copy.size(), copy.begin());
}

} // namespace

void YBufferingStream::BlockModificationProcessor::SetBlockSizes(std::size_t, std::size_t)
{
}

bool YBufferingStream::BlockModificationProcessor::BeforeEncode(Block plain, std::size_t count)
{
    // Pads a short last block with zeros, so it is encoded at full size: with 3 of 8 bytes filled,
    // bytes 3 to 7 become 0. The reader gets the zeros back as data, as the true length is not
    // stored. For a full block the range is empty.
    std::ranges::fill(plain.subspan(count), 0);
    return true;
}

void YBufferingStream::BlockModificationProcessor::AfterEncode(Block)
{
}

bool YBufferingStream::BlockModificationProcessor::BeforeDecode(Block, std::size_t)
{
    return true;
}

void YBufferingStream::BlockModificationProcessor::AfterDecode(Block)
{
}

void YBufferingStream::CBCBlockModification::SetBlockSizes(std::size_t plainSize, std::size_t codedSize)
{
    // Both start as zeros, so the first full block is chained to nothing. Writer and reader must
    // start from the same state.
    saved_.assign(std::min(plainSize, codedSize), 0);
    chain_ = saved_;
}

bool YBufferingStream::CBCBlockModification::BeforeEncode(Block plain, std::size_t count)
{
    if (count < plain.size())
    {
        // A short tail skips the encoder and keeps its length; it is only combined with the last
        // full plain block. A byte 0x41 against 0x0F goes out as 0x4E, and the same step on
        // reading gives 0x41 again.
        CombineByXor(plain.first(count), saved_);
        return false;
    }
    // The plain block must be kept before the next line changes it, since a short tail needs it
    // unchanged.
    KeepStart(saved_, plain);
    CombineByXor(plain, chain_);
    return true;
}

void YBufferingStream::CBCBlockModification::AfterEncode(Block coded)
{
    KeepStart(chain_, coded);
}

bool YBufferingStream::CBCBlockModification::BeforeDecode(Block coded, std::size_t count)
{
    if (count < coded.size())
    {
        CombineByXor(coded.first(count), saved_);
        return false;
    }
    // Kept now because AfterDecode() sees only the plain block but needs this coded one for the
    // next link of the chain.
    KeepStart(saved_, coded);
    return true;
}

void YBufferingStream::CBCBlockModification::AfterDecode(Block plain)
{
    // The order matters: chain_ still holds the previous coded block here, then takes the current
    // one from saved_, which is finally free for the plain block, as in BeforeEncode().
    CombineByXor(plain, chain_);
    chain_ = saved_;
    KeepStart(saved_, plain);
}

YBufferingStream::YBufferingStream(YStream& target, std::unique_ptr<BlockModificationProcessor> processor)
    : target_(target), processor_(processor ? std::move(processor) : std::make_unique<BlockModificationProcessor>())
{
}

void YBufferingStream::SetBlockSizes(std::size_t plainSize, std::size_t codedSize)
{
    fill_ = 0;
    unread_ = {};
    plain_.assign(plainSize, 0);
    coded_.assign(codedSize, 0);
    processor_->SetBlockSizes(plainSize, codedSize);
}

void YBufferingStream::CheckInitialized() const
{
    if (plain_.empty() || coded_.empty())
        ThrowError(YErrorCode::NotInitialized, "Buffering stream has not been initialized.");
}

void YBufferingStream::Write(const void* data, std::int32_t size)
{
    CheckInitialized();
    ConstBlock rest(static_cast<const std::uint8_t*>(data), static_cast<std::size_t>(std::max(size, 0)));
    while (!rest.empty())
    {
        // Never 0, since a full block is sent at once. With blocks of 8, writing 20 bytes sends
        // two and leaves 4 waiting.
        const std::size_t count = std::min(rest.size(), plain_.size() - fill_);
        std::copy_n(rest.data(), count, plain_.data() + fill_);
        rest = rest.subspan(count);
        fill_ += count;
        if (fill_ == plain_.size())
            WriteBlock();
    }
}

void YBufferingStream::FlushBuffer()
{
    // With CBCBlockModification, flush only at the end of the data: a short block in the middle
    // would shift the block boundaries for the reader.
    if (fill_ > 0)
        WriteBlock();
}

void YBufferingStream::WriteBlock()
{
    // A view, not a copy, so it shows what BeforeEncode() did to the bytes in place when they are
    // sent without encoding.
    ConstBlock block = ConstBlock(plain_).first(fill_);
    if (processor_->BeforeEncode(plain_, fill_))
    {
        EncodeBlock(plain_, coded_);
        processor_->AfterEncode(coded_);
        block = coded_;
    }
    target_.Write(block.data(), static_cast<std::int32_t>(block.size()));
    fill_ = 0;
}

std::int32_t YBufferingStream::Read(void* data, std::int32_t size)
{
    CheckInitialized();
    std::int32_t total = 0;
    while (total < size && (!unread_.empty() || ReadBlock()))
    {
        // With blocks of 8, a read of 10 takes 8 and 2, and the other 6 wait in unread_ for the
        // next call. A short count means that the target has run out.
        const std::size_t count = std::min(unread_.size(), static_cast<std::size_t>(size - total));
        std::copy_n(unread_.data(), count, static_cast<std::uint8_t*>(data) + total);
        unread_ = unread_.subspan(count);
        total += static_cast<std::int32_t>(count);
    }
    return total;
}

bool YBufferingStream::ReadBlock()
{
    const auto count =
        static_cast<std::size_t>(target_.ReadFully(coded_.data(), static_cast<std::int32_t>(coded_.size())));
    if (count == 0)
        return false;

    // Served as they are if the processor refuses decoding, which may have changed them in place.
    unread_ = ConstBlock(coded_).first(count);
    if (processor_->BeforeDecode(coded_, count))
    {
        DecodeBlock(coded_, plain_);
        processor_->AfterDecode(plain_);
        unread_ = plain_;
    }
    return true;
}
