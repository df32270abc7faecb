#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

/// An array that starts a chosen number of bytes past a 64-byte boundary and lies between guard bytes. The test
/// fails if the guards have changed when the array goes. Elements are copied in and out, since they may be misaligned.
template <class T>
class GuardedArray
{
public:
    explicit GuardedArray(std::size_t count, std::size_t byteOffset = 0)
        : storage_(count * sizeof(T) + byteOffset + 3 * kGuardBytes, kGuard), count_(count)
    {
        const auto address = reinterpret_cast<std::uintptr_t>(storage_.data());
        start_ = 2 * kGuardBytes - address % kGuardBytes + byteOffset;
    }

    explicit GuardedArray(const std::vector<T>& values, std::size_t byteOffset = 0)
        : GuardedArray(values.size(), byteOffset)
    {
        std::copy_n(reinterpret_cast<const std::uint8_t*>(values.data()), count_ * sizeof(T), &storage_[start_]);
    }

    ~GuardedArray()
    {
        const auto isGuard = [](std::uint8_t byte) { return byte == kGuard; };
        const std::uint8_t* const first = storage_.data();
        EXPECT_TRUE(std::all_of(first, first + start_, isGuard)) << "written before the array";
        EXPECT_TRUE(std::all_of(first + start_ + count_ * sizeof(T), first + storage_.size(), isGuard))
            << "written past the array";
    }

    GuardedArray(const GuardedArray&) = delete;
    GuardedArray& operator=(const GuardedArray&) = delete;

    T* Data() { return reinterpret_cast<T*>(&storage_[start_]); }
    std::int32_t Length() const { return static_cast<std::int32_t>(count_); }

    std::vector<T> Values() const
    {
        std::vector<T> values(count_);
        std::copy_n(&storage_[start_], count_ * sizeof(T), reinterpret_cast<std::uint8_t*>(values.data()));
        return values;
    }

private:
    static constexpr std::size_t kGuardBytes = 64;
    static constexpr std::uint8_t kGuard = 0xA5;

    std::vector<std::uint8_t> storage_;
    std::size_t count_;
    std::size_t start_ = 0;
};

/// Compares bit patterns, which tells the zeros apart and lets a NaN equal itself.
template <class T>
testing::AssertionResult SameBits(const std::vector<T>& actual, const std::vector<T>& expected)
{
    if (actual.size() != expected.size())
    {
        return testing::AssertionFailure() << actual.size() << " elements instead of " << expected.size();
    }
    for (std::size_t i = 0; i < actual.size(); ++i)
    {
        if (std::memcmp(&actual[i], &expected[i], sizeof(T)) != 0)
        {
            return testing::AssertionFailure()
                   << "element " << i << " of " << actual.size() << " is " << testing::PrintToString(actual[i])
                   << " instead of " << testing::PrintToString(expected[i]);
        }
    }
    return testing::AssertionSuccess();
}
