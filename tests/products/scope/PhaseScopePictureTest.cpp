#include "products/scope/PhaseScopePicture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>

namespace
{
constexpr int kSize = PhaseScopeGrid::kSize;

/// Where a pixel's centre falls on the grid along one axis, as the overlay of the spread places the cells.
std::pair<int, float> TapOf(int pixel, int pixels)
{
    const double position = std::clamp((pixel + 0.5) * kSize / pixels - 0.5, 0.0, kSize - 1.0);
    const int index = std::min(static_cast<int>(position), kSize - 2);
    return {index, static_cast<float>(position - index)};
}

/// The alpha of one pixel, mixed from the four cells around it without anything kept between pixels. Cells outside
/// their row's span show as nothing.
int PlainAlpha(const PhaseScopeGrid::Visible& shown, YSize size, int x, int y)
{
    const auto cell = [&](int column, int row) {
        const PhaseScopeGrid::RowSpan span = shown.spans[row];
        const bool inSpan = column >= span.first && column <= span.last;
        return inSpan ? std::clamp(shown.cells[row * kSize + column], 0.0f, 1.0f) : 0.0f;
    };
    const auto mix = [](float from, float to, float weight) { return from + (to - from) * weight; };
    if (size == YSize{kSize, kSize})
        return static_cast<int>(cell(x, y) * 255.0f);
    const auto [column, right] = TapOf(x, size.width);
    const auto [row, down] = TapOf(y, size.height);
    const auto across = [&](int r) { return mix(cell(column, r), cell(column + 1, r), right); };
    return static_cast<int>(mix(across(row), across(row + 1), down) * 255.0f);
}

/// Intensities beyond 0..1 too, in spans of every kind: none, whole rows, single cells, runs.
std::unique_ptr<PhaseScopeGrid::Visible> RandomCopy(std::mt19937& random)
{
    auto shown = std::make_unique<PhaseScopeGrid::Visible>();
    std::uniform_real_distribution<float> intensity(-0.3f, 1.3f);
    std::uniform_int_distribution<int> column(0, kSize - 1);
    std::uniform_int_distribution<int> kind(0, 4);
    for (float& cell : shown->cells)
        cell = intensity(random);
    for (PhaseScopeGrid::RowSpan& span : shown->spans)
    {
        const int first = column(random);
        switch (kind(random))
        {
        case 0:
            break;
        case 1:
            span = {0, kSize - 1};
            break;
        case 2:
            span = {first, first};
            break;
        default:
            span = {std::min(first, column(random)), std::max(first, column(random))};
        }
    }
    return shown;
}

// Drawn again and again at each size, up and down, so that what faded from one picture to the next is cleared.
TEST(PhaseScopePicture, InksEachPixelWithThePlainMixOfTheCellsAroundIt)
{
    const YColor ink = YColor::FromRGB(250, 240, 230);
    std::mt19937 random(5);
    PhaseScopePicture picture;
    for (const YSize size : {YSize{kSize, kSize}, YSize{386, 386}, YSize{298, 200}, YSize{100, 640}, YSize{kSize, 60}})
    {
        for (int frame = 0; frame < 3; ++frame)
        {
            const std::unique_ptr<PhaseScopeGrid::Visible> shown = RandomCopy(random);
            const PhaseScopeGrid::Visible original = *shown;
            picture.Render(*shown, size, ink);
            const YBitmap& bitmap = picture.GetBitmap();
            ASSERT_EQ(bitmap.GetSize(), size);
            for (int y = 0; y < size.height; ++y)
            {
                for (int x = 0; x < size.width; ++x)
                {
                    const YColor pixel = bitmap.GetColorAt(x, y);
                    ASSERT_EQ(pixel, ink.WithAlpha(PlainAlpha(original, size, x, y)))
                        << size.width << "x" << size.height << ", frame " << frame << ", at " << x << ", " << y;
                }
            }
        }
    }
}
} // namespace
