#pragma once

#include "data/streams/YStream.h"

#include <memory>
#include <span>
#include <vector>

/// Cuts a stream into plain blocks of a fixed size and carries each as a coded block in a target stream.
///
/// One object either writes or reads. A writer calls FlushBuffer() after its last Write(); the destructor
/// does not.
class YBufferingStream : public YStream
{
public:
    using Block = std::span<std::uint8_t>;
    using ConstBlock = std::span<const std::uint8_t>;

    /// May change each block before and after it is transformed. This base pads a short last block with zeros.
    class BlockModificationProcessor
    {
    public:
        virtual ~BlockModificationProcessor() = default;

        /// Called before the first block, and again whenever the stream starts afresh.
        virtual void SetBlockSizes(std::size_t plainSize, std::size_t codedSize);

        /// `count` bytes of the block are data. True encodes the whole block, false writes those bytes as they are.
        virtual bool BeforeEncode(Block plain, std::size_t count);
        virtual void AfterEncode(Block coded);

        /// `count` bytes of the block were read. True decodes the whole block, false delivers those bytes as they are.
        virtual bool BeforeDecode(Block coded, std::size_t count);
        virtual void AfterDecode(Block plain);
    };

    /// Cipher block chaining from a zero vector. A short last block is not encoded, only combined by exclusive or
    /// with the plain block before it, so the data keeps its length.
    class CBCBlockModification final : public BlockModificationProcessor
    {
    public:
        void SetBlockSizes(std::size_t plainSize, std::size_t codedSize) override;
        bool BeforeEncode(Block plain, std::size_t count) override;
        void AfterEncode(Block coded) override;
        bool BeforeDecode(Block coded, std::size_t count) override;
        void AfterDecode(Block plain) override;

    private:
        std::vector<std::uint8_t> saved_; ///< the last full plain block; while decoding, the coded block in work
        std::vector<std::uint8_t> chain_; ///< the previous coded block
    };

    YBufferingStream(const YBufferingStream&) = delete;
    YBufferingStream& operator=(const YBufferingStream&) = delete;

    void Write(const void* data, std::int32_t size) override;
    std::int32_t Read(void* data, std::int32_t size) override;

    /// Writes the partly filled plain block, if there is one.
    virtual void FlushBuffer();

    virtual void EncodeBlock(ConstBlock plain, Block coded) = 0;
    virtual void DecodeBlock(ConstBlock coded, Block plain) = 0;

protected:
    /// The target must outlive the stream. With no processor, a short last block is padded with zeros.
    YBufferingStream(YStream& target, std::unique_ptr<BlockModificationProcessor> processor);

    /// Starts afresh with the given sizes. Until both are positive, reading and writing throw.
    void SetBlockSizes(std::size_t plainSize, std::size_t codedSize);

private:
    void CheckInitialized() const;
    void WriteBlock();
    bool ReadBlock();

    YStream& target_;
    std::unique_ptr<BlockModificationProcessor> processor_;
    std::vector<std::uint8_t> plain_;
    std::vector<std::uint8_t> coded_;
    std::size_t fill_ = 0; ///< bytes gathered in plain_ while writing
    ConstBlock unread_;    ///< what is left of the last block while reading
};
