#pragma once

#include <utility>

/// Sets a flag for a scope, and tells whether an outer scope had set it already.
class [[nodiscard]] ReentryGuard
{
public:
    explicit ReentryGuard(bool& isInside) noexcept : isInside_(isInside), isNested_(std::exchange(isInside, true)) {}
    ~ReentryGuard() { isInside_ = isNested_; }

    ReentryGuard(const ReentryGuard&) = delete;
    ReentryGuard& operator=(const ReentryGuard&) = delete;

    bool IsNested() const noexcept { return isNested_; }

private:
    bool& isInside_;
    bool isNested_;
};
