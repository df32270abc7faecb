#pragma once

#include "data/streams/YStream.h"

#include <memory>
#include <span>
#include <vector>

/// Bytes that never change and live for as long as anyone holds them.
using YSharedBytes = std::shared_ptr<const std::vector<std::uint8_t>>;

/// A growable stream in memory, of up to 2 GB.
///
/// It can also read outside memory or shared bytes in place; the first write then makes a private copy.
/// Copies of a stream share their bytes in the same way.
class YMemoryStream : public YStream
{
public:
    YMemoryStream() = default;

    /// Starts attached; see Attach().
    YMemoryStream(const void* data, std::int32_t size) { Attach(data, size); }

    /// Becomes empty.
    void Clear();

    /// Reads outside memory from its start. The memory must live for as long as the stream uses it.
    void Attach(const void* data, std::int32_t size);

    /// Reads shared bytes from their start.
    void AttachShared(YSharedBytes bytes);

    /// The content, never null, unaffected by later writes. Only attached outside memory is copied for this.
    YSharedBytes GetData() const;

    /// Views of the whole content, good until the stream changes.
    std::span<const std::uint8_t> GetBytes() const;
    std::string_view GetChars() const;

    /// The byte at the position.
    const std::uint8_t* GetCurrentData() const { return GetBytes().data() + position_; }

    /// Makes room for `size` bytes. A stream that is longer is cut to that size.
    void Reserve(std::int32_t size);

    /// Gives back the room that the content does not need.
    void Compact();

    void Write(const void* data, std::int32_t size) override;
    std::int32_t Read(void* data, std::int32_t size) override;

    /// Unlike in other streams, a zero byte does not end the line.
    YLineStatus ReadLineBuffer(char* buffer, std::int32_t capacity) override;

    /// Stops at the start and at the end.
    void Seek(std::int64_t offset, YSeekOrigin origin = YSeekOrigin::Start) override;

    std::int64_t GetPosition() override { return static_cast<std::int64_t>(position_); }
    std::int64_t GetSize() override { return std::ssize(GetBytes()); }
    bool CanTellSize() noexcept override { return true; }
    bool IsEnd() override { return position_ >= GetBytes().size(); }
    void Flush() override {}

private:
    std::vector<std::uint8_t>& MakePrivate();

    // At most one of these three holds the content.
    std::shared_ptr<std::vector<std::uint8_t>> own_;
    YSharedBytes shared_;
    std::span<const std::uint8_t> outside_;

    std::size_t position_ = 0;
};
