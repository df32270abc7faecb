// Alpha-blended blits and fills beside pixman's OVER, on a knob-sized picture and on a whole window.

#include "gui/graphics/bitmaps/YBitmap.h"
#include "gui/graphics/drawers/YDrawerToYBitmap.h"

#include <benchmark/benchmark.h>
#include <pixman.h>

namespace
{
constexpr YColor kTranslucent = YColor::FromRGB(100, 60, 20, 128);

/// Every pixel is translucent, so that neither side can skip any, and is valid as a premultiplied one too.
YBitmap MakePicture(const benchmark::State& state)
{
    YBitmap picture({static_cast<int>(state.range(0)), static_cast<int>(state.range(1))});
    int count = 0;
    // Alpha runs from 101 to 250 and then starts over: pixel 0 gets 101, pixel 149 gets 250, pixel
    // 150 gets 101 again. It never reaches 0 or 255, and it stays above 100, the largest colour
    // channel.
    for (YColor& pixel : picture.GetPixels())
        pixel = kTranslucent.WithAlpha(101 + count++ % 150);
    return picture;
}

using PixmanImage = std::unique_ptr<pixman_image_t, decltype(&pixman_image_unref)>;

// The image borrows the pixels of the picture and does not copy them, so the picture must outlive
// it; the deleter drops only pixman's own reference.
PixmanImage ForPixman(YBitmap& picture)
{
    return {pixman_image_create_bits(PIXMAN_a8r8g8b8, picture.GetWidth(), picture.GetHeight(),
                                     reinterpret_cast<std::uint32_t*>(picture.GetPixels().data()),
                                     picture.GetBytesPerRow()),
            pixman_image_unref};
}

void Measure(benchmark::State& state, const auto& draw)
{
    for (auto _ : state)
    {
        draw();
        // Makes the compiler treat the written pixels as read, so that it cannot drop the drawing
        // as unused work.
        benchmark::ClobberMemory();
    }
    // Counts pixels, width times height per round, so that the rates of both sizes can be
    // compared.
    state.SetItemsProcessed(state.iterations() * state.range(0) * state.range(1));
}

void MeasurePixman(benchmark::State& state, const PixmanImage& source)
{
    YBitmap target = MakePicture(state);
    const PixmanImage image = ForPixman(target);
    Measure(state, [&] {
        pixman_image_composite32(PIXMAN_OP_OVER, source.get(), nullptr, image.get(), 0, 0, 0, 0, 0, 0,
                                 target.GetWidth(), target.GetHeight());
    });
}

void Blit(benchmark::State& state)
{
    const YBitmap source = MakePicture(state);
    YBitmap target = MakePicture(state);
    YDrawerToYBitmap drawer(target);
    Measure(state, [&] { drawer.BitBlt(target.GetRect(), source, {}); });
}

void BlitPixman(benchmark::State& state)
{
    YBitmap source = MakePicture(state);
    MeasurePixman(state, ForPixman(source));
}

void Fill(benchmark::State& state)
{
    YBitmap target = MakePicture(state);
    YDrawerToYBitmap drawer(target);
    Measure(state, [&] { drawer.FillRectangle(target.GetRect(), kTranslucent); });
}

void FillPixman(benchmark::State& state)
{
    // Pixman takes premultiplied channels of 16 bits, so this is kTranslucent multiplied by its
    // alpha: 100 * 128 / 255 is about 50, or 0x32, in the high byte.
    const pixman_color_t color{0x3200, 0x1E00, 0x0A00, 0x8000};
    MeasurePixman(state, {pixman_image_create_solid_fill(&color), pixman_image_unref});
}

void Sizes(benchmark::internal::Benchmark* benchmark)
{
    // Width and height, which MakePicture and Measure read as range(0) and range(1).
    benchmark->Args({63, 63})->Args({900, 600});
}
} // namespace

BENCHMARK(Blit)->Apply(Sizes);
BENCHMARK(BlitPixman)->Apply(Sizes);
BENCHMARK(Fill)->Apply(Sizes);
BENCHMARK(FillPixman)->Apply(Sizes);
