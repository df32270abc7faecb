#pragma once

#include "data/streams/YStream.h"

#include <span>
#include <vector>

/// A write-only stream that digests what it is given: Write(), then Finish(), then read the digest.
class YHashStream : public YStream
{
public:
    void Write(const void* data, std::int32_t size) override;

    /// Starts a new hash. A new stream is ready without it.
    virtual void Initialize();

    /// Completes the hash. The default pads a partial block with zeros.
    virtual void Finish();

    virtual void WriteDigest(YStream& target) const = 0;

    /// In bytes.
    virtual std::int32_t GetDigestSize() const = 0;

    /// The digest as upper-case hexadecimal digits.
    YString DigestToHex() const;

protected:
    explicit YHashStream(std::size_t blockSize) : block_(blockSize) {}

    /// Digests one full block.
    virtual void ProcessBlock(std::span<const std::uint8_t> block) = 0;

    /// Finishes as the MD4 family does: a one bit, zeros, and the message's length in bits, low byte first.
    void FinishWithLength();

private:
    /// Writes zeros until exactly `room` more bytes would end on a block boundary.
    void PadBlock(std::size_t room);

    std::vector<std::uint8_t> block_;
    std::uint64_t length_ = 0; ///< bytes written since the hash began
};
