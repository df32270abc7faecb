#pragma once

#include "core/object/YException.h"
#include "data/streams/YStream.h"

#include <algorithm>
#include <string>
#include <vector>

/// A stream with nothing but Read(), Write() and a position, which can be made as awkward as a socket or a bad disk.
struct ScriptedStream final : YStream
{
    explicit ScriptedStream(std::string content = {}) : bytes(std::move(content)) {}

    std::int32_t Read(void* data, std::int32_t size) override
    {
        if (position == bytes.size())
        {
            FailIfAsked();
            return -1;
        }
        const std::size_t count = bytes.copy(static_cast<char*>(data), std::min(size, largestRead), position);
        position += count;
        return static_cast<std::int32_t>(count);
    }

    void Write(const void* data, std::int32_t size) override
    {
        FailIfAsked();
        bytes.append(static_cast<const char*>(data), static_cast<std::size_t>(size));
        writeSizes.push_back(size);
    }

    std::int64_t GetPosition() override { return static_cast<std::int64_t>(position); }

    void FailIfAsked() const
    {
        if (fails)
            throw YException("Disk error.", YErrorCode::InvalidData);
    }

    std::string bytes;
    std::size_t position = 0;
    std::int32_t largestRead = INT32_MAX;
    bool fails = false; ///< on every write, and on reading past the bytes
    std::vector<std::int32_t> writeSizes;
};

/// One Read() of up to `size` bytes.
inline std::string ReadSome(YStream& stream, std::int32_t size)
{
    std::string bytes(static_cast<std::size_t>(size), '\0');
    bytes.resize(static_cast<std::size_t>(stream.Read(bytes.data(), size)));
    return bytes;
}

/// Bytes that hardly compress.
inline std::string NoiseBytes(std::size_t count)
{
    std::string bytes(count, '\0');
    std::ranges::generate(bytes,
                          [state = 1u]() mutable { return static_cast<char>((state = state * 69069 + 1) >> 24); });
    return bytes;
}
