#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>

/// For EXPECT_TRUE: `work` takes no memory from the heap on the calling thread, by `new` or by `malloc`.
/// Only the sanitized builds can tell; the others just run it.
testing::AssertionResult DoesNotAllocate(const std::function<void()>& work);

/// The most that `work` held on the heap at once, over all threads, beyond what was held when it began. Only the
/// sanitized builds can tell; the others just run it and give nothing.
std::optional<std::int64_t> MeasurePeakHeap(const std::function<void()>& work);
