#pragma once

#include <gtest/gtest.h>

#include <functional>

/// For EXPECT_TRUE: `work` takes no memory from the heap on the calling thread, by `new` or by `malloc`.
/// Only the sanitized builds can tell; the others just run it.
testing::AssertionResult DoesNotAllocate(const std::function<void()>& work);
