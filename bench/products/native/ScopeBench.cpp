// The stereo scope's goniometer on the off-screen window system in the standard style at 100 % and 150 %: what one
// idle of its editor costs while sound plays, and the measurement of its points' spread on its own. The sound is the
// libraries' benchmark signal, a tone in noise on each channel, of which the grid has taken ten seconds before.

#include "core/threads/YLock.h"
#include "dsp/primitives/PrimCpuLevel.h"
#include "gui/window/layouts/YLayoutClient.h"
#include "products/scope/YAudioPhaseScope.h"
#include "support/TestSignals.h"
#include "support/gui/styles/StyledScene.h"

#include <benchmark/benchmark.h>

namespace
{
constexpr double kRate = 48000.0;
constexpr int kBlockLength = 512;
constexpr int kIdleFrames = 2400; ///< of one 50 ms idle
constexpr int kFillingSeconds = 10;

class Scene : public StyledScene
{
public:
    explicit Scene(double scale) : StyledScene(scale), left(Channel(225.0, 1)), right(Channel(450.0, 2))
    {
        PrimSelectCpuLevel();
        screen.SetRect(window,
                       YRect::FromSize({100, 50}, {static_cast<int>(300 * scale), static_cast<int>(330 * scale)}));
        // As the editor places it: a cell to a pixel at 100 %.
        auto& row = window.AddLayout<YLayoutHorizontal>();
        scope = &window.AddChild<YAudioPhaseScope>("scope", grid, lock);
        scope->minimalClientSize = {PhaseScopeGrid::kSize, PhaseScopeGrid::kSize};
        scope->layoutRatio = {0, 0};
        row.Add(*scope);
        for (int second = 0; second < kFillingSeconds; ++second)
            Play(static_cast<int>(kRate));
        Show();
    }

    /// What the audio thread does between two idles, in blocks as a host gives them.
    void Play(int frames)
    {
        for (int done = 0; done < frames; done += kBlockLength)
        {
            const int length = std::min(kBlockLength, frames - done);
            grid.FeedSamples(&left[at], &right[at], length);
            at = (at + length) % (left.size() - kBlockLength);
        }
    }

    YLock lock;
    PhaseScopeGrid grid;
    YAudioPhaseScope* scope = nullptr;

private:
    static sound::Signal Channel(double frequency, std::uint32_t seed)
    {
        const int frames = static_cast<int>(kRate);
        return sound::Mix(sound::Sine(frequency, kRate, frames, 0.5), sound::Noise(frames, 0.1f, seed));
    }

    sound::Signal left;
    sound::Signal right;
    std::size_t at = 0;
};

/// One idle of the editor while sound plays: the new points, the picture made of them, and its painting.
void IdleScope(benchmark::State& state)
{
    Scene scene(static_cast<double>(state.range(0)) / 100.0);
    for (auto _ : state)
    {
        state.PauseTiming();
        scene.Play(kIdleFrames);
        state.ResumeTiming();
        scene.scope->Refresh();
        scene.screen.Settle();
    }
}

/// Of the whole grid, as a test gives it.
void MeasureSpread(benchmark::State& state)
{
    Scene scene(1.0);
    for (auto _ : state)
        benchmark::DoNotOptimize(PhaseScopeGrid::MeasureSpread(scene.grid.GetCells()));
}

/// Of the copy that the scope paints.
void MeasureCopiedSpread(benchmark::State& state)
{
    Scene scene(1.0);
    const auto copy = std::make_unique<PhaseScopeGrid::Visible>();
    scene.grid.CopyVisible(*copy);
    for (auto _ : state)
        benchmark::DoNotOptimize(PhaseScopeGrid::MeasureSpread(*copy));
}

BENCHMARK(IdleScope)->Arg(100)->Arg(150)->Unit(benchmark::kMicrosecond);
BENCHMARK(MeasureSpread)->Unit(benchmark::kMicrosecond);
BENCHMARK(MeasureCopiedSpread)->Unit(benchmark::kMicrosecond);
} // namespace
