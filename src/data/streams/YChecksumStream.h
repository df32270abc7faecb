#pragma once

#include "data/streams/YDispatchStream.h"

#include <compare>
#include <cstdint>

/// Passes on what is read from or written to its target, and sums it up: whether a file still holds the bytes that
/// were last read or written, without keeping them. Two runs of bytes with one sum differ only by a chance of about
/// one in 2^64, unless someone shaped one of them to match the other.
class YChecksumStream final : public YDispatchStream
{
public:
    /// The number of bytes and two checksums of them.
    struct Sum
    {
        std::int64_t bytes = 0;
        std::uint32_t crc = 0;   ///< CRC-32
        std::uint32_t adler = 1; ///< Adler-32

        auto operator<=>(const Sum&) const = default;
    };

    /// The target must outlive the stream.
    explicit YChecksumStream(YStream& target) : YDispatchStream(&target) {}

    std::int32_t Read(void* data, std::int32_t size) override;
    void Write(const void* data, std::int32_t size) override;

    /// Of all that has passed.
    const Sum& GetSum() const noexcept { return sum_; }

    /// Of what the stream holds from its position on, which it reads to its end.
    static Sum SumRest(YStream& stream);

private:
    void Add(const void* data, std::int32_t size);

    Sum sum_;
};
