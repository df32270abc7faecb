#pragma once

#include <bit>
#include <span>
#include <vector>

/// Work space for one block of samples. It allocates only for an unusually long block, and never shrinks.
template <typename T>
class YBlockBuffer
{
public:
    /// The contents are undefined, and good until the next call.
    std::span<T> Get(int frames)
    {
        const auto count = static_cast<std::size_t>(frames);
        if (count > samples_.size())
            samples_.resize(std::bit_ceil(count));
        return {samples_.data(), count};
    }

    /// Makes room for blocks of `frames`. Allocates: for an effect's Prepare(), for work space that only a block in
    /// which the settings move takes, which the blocks before, however long, would not have grown.
    void Reserve(int frames)
    {
        const auto count = static_cast<std::size_t>(frames);
        if (count > samples_.size())
            samples_.resize(count);
    }

    /// How many samples it holds from the start, without allocating.
    static constexpr int kInitialLength = 4096;

private:
    std::vector<T> samples_ = std::vector<T>(static_cast<std::size_t>(kInitialLength));
};
