#pragma once

#include "data/streams/YStream.h"

#include <algorithm>
#include <cstdint>

/// Keeps nothing of what is written to it and counts its bytes: what a document would take, without keeping it.
class YCountingStream final : public YStream
{
public:
    void Write(const void* /*data*/, std::int32_t size) override { count_ += std::max(size, 0); }

    /// The bytes written so far.
    std::int64_t GetPosition() override { return count_; }

private:
    std::int64_t count_ = 0;
};
