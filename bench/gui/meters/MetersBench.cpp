// An editor's meter strip, two items of eight channels, on the off-screen window system in the standard style at
// 100 % and 150 %: what one idle costs while every bar moves, and a repaint of the whole strip.

#include "core/threads/YPublished.h"
#include "gui/meters/MeterAxes.h"
#include "gui/meters/MeterStrip.h"
#include "gui/meters/PeakMeters.h"
#include "gui/window/layouts/YLayoutClient.h"
#include "support/gui/styles/StyledScene.h"

#include <benchmark/benchmark.h>
#include <cmath>

namespace
{
constexpr int kChannels = 8;
constexpr double kRate = 48000.0;
constexpr std::uint32_t kIdleMilliseconds = 50;

class Scene : public StyledScene
{
public:
    explicit Scene(double scale) : StyledScene(scale), strip([this] { return now; })
    {
        window.autoDetectMinimalSize = false;
        screen.SetRect(window,
                       YRect::FromSize({100, 50}, {static_cast<int>(400 * scale), static_cast<int>(360 * scale)}));

        auto& row = window.AddLayout<YLayoutHorizontal>();
        row.Add(window.AddChild<YPeakMeter::AxisdB>());
        for (const char* name : {"In", "Out"})
        {
            auto& meter = window.AddChild<YPeakMeter::PeakMeter>(name);
            row.Add(meter);
            strip.Add(meter, levels);
        }
        strip.SetChannels(kChannels, kRate);
        Show();
    }

    /// What the audio thread publishes between two idles: levels that sweep up and down, differently on each channel.
    void Publish()
    {
        ++round;
        for (int channel = 0; channel < kChannels; ++channel)
        {
            const double phase = 0.15 * round + 0.7 * channel;
            levels.Raise(static_cast<std::size_t>(channel), static_cast<float>(0.5 + 0.45 * std::sin(phase)));
        }
    }

    YPublishedPeaks<kChannels> levels;
    std::uint32_t now = 0;
    MeterStrip strip;
    int round = 0;
};

double ToScale(const benchmark::State& state)
{
    return static_cast<double>(state.range(0)) / 100.0;
}

/// One idle of an editor while sound plays: take the levels, then paint the cells that changed.
void IdleStrip(benchmark::State& state)
{
    Scene scene(ToScale(state));
    for (auto _ : state)
    {
        scene.Publish();
        scene.now += kIdleMilliseconds;
        scene.strip.Update();
        scene.screen.Settle();
    }
}

/// The whole strip, as after the window was covered.
void RepaintStrip(benchmark::State& state)
{
    Scene scene(ToScale(state));
    for (auto _ : state)
    {
        scene.window.Invalidate();
        scene.screen.Settle();
    }
}

BENCHMARK(IdleStrip)->Arg(100)->Arg(150);
BENCHMARK(RepaintStrip)->Arg(100)->Arg(150);
} // namespace
