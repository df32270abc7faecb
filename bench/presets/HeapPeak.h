#pragma once

#include <cstdint>
#include <functional>

/// The most that `work` held on the heap at once, over all threads, beyond what was held when it began: every block
/// that malloc and its kin hand out in this program, as large as the heap made it.
std::int64_t MeasurePeakHeap(const std::function<void()>& work);
