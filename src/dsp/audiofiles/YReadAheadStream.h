#pragma once

#include "data/encoding/YStreamReadBuffer.h"
#include "data/streams/YStream.h"

#include <optional>

/// Reads a stream a block ahead, for a reader that walks many small records and gaps: each then costs what its bytes
/// do, not a call of the stream and of the system. A forward seek within the block moves in it. One beyond it reads
/// and drops the bytes, a block at a time, where the source cannot tell its size, as a pipe, which cannot seek either,
/// and stops quietly at the end of the data; other seeks go to the source. The source is asked for its position once,
/// at the start, and for its size once, when it is first wanted.
///
/// Read only through this stream while it lives, and expect the source to stand up to a block beyond what was taken.
class YReadAheadStream final : public YStream
{
public:
    /// The source must outlive the stream.
    explicit YReadAheadStream(YStream& source);

    std::int32_t Read(void* data, std::int32_t size) override;
    void Seek(std::int64_t offset, YSeekOrigin origin = YSeekOrigin::Start) override;

    std::int64_t GetPosition() override;
    std::int64_t GetSize() override;
    bool CanTellSize() noexcept override { return canTellSize_; }
    bool IsEnd() override;

private:
    /// Takes `count` bytes, or what is left of the data, without handing them out.
    void Drop(std::int64_t count);

    void Advance(std::int64_t count) noexcept;

    YStream& source_;
    YStreamReadBuffer buffer_;
    std::optional<std::int64_t> position_; ///< of the next byte to be taken
    std::optional<std::int64_t> size_;
    bool canTellSize_; ///< the source's answer
};
