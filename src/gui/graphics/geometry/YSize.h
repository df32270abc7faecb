#pragma once

/// A width and a height in pixels.
struct YSize
{
    int width = 0;
    int height = 0;

    constexpr bool IsEmpty() const noexcept { return width < 1 || height < 1; }

    friend constexpr bool operator==(YSize, YSize) = default;
};
