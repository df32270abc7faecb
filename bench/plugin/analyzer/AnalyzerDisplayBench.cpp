// The analyzer's display at the size of Drovik's editor, 700 x 560, in the standard style on the off-screen window
// system: what one tick of the editor's 50 ms timer costs while sound plays, with the curve alone and with the
// sonogram. The analysis of the sound that arrives between two ticks runs outside the measured time. Twenty times the
// time of a tick is the editor's share of one core while it plays.
//
// RepaintEqualizer is Tolvanet's display: the analyzer's curve of 1024 points behind the response and six bands of
// six types, repainted whole on every tick as while the user drags a band.

#include "core/threads/YLock.h"
#include "core/threads/YLockGuard.h"
#include "plugin/analyzer/display/YAnalyzerDisplay.h"
#include "plugin/equalizer/graphs/YEqualizerGraphs.h"
#include "support/TestSignals.h"
#include "support/gui/styles/StyledTest.h"

#include <benchmark/benchmark.h>

namespace
{
constexpr double kRate = 48000.0;
constexpr int kTickFrames = 2400; ///< 50 ms
constexpr int kTicksPerSecond = 20;
constexpr int kTickMilliseconds = 1000 / kTicksPerSecond;
constexpr YSize kDisplaySize{700, 560}; ///< unscaled
constexpr int kAnalyzerPoints = 4096;
constexpr int kEqualizerPoints = 1024; ///< as Tolvanet's analyzer has

enum class Content
{
    Spectrum,
    Sonogram,
    Equalizer
};

/// Six bands of six types, each on.
void SetBands(YEqualizerProcessor& equalizer)
{
    using YAudioFilters::FilterType;
    constexpr std::array kTypes{FilterType::HighPass, FilterType::LowShelf, FilterType::Peak,
                                FilterType::Notch,    FilterType::Peak,     FilterType::HighShelf};
    for (int index = 0; index < YEqualizerBase::kBandCount; ++index)
    {
        BandPoint& band = equalizer.bands[static_cast<std::size_t>(index)];
        band.enabled = true;
        band.type = kTypes[static_cast<std::size_t>(index)];
        band.x = 1.6 + 0.5 * index;
        band.y = index % 2 == 0 ? 5.0 : -4.0;
    }
    equalizer.UpdateFilters();
}

class Scene
{
public:
    Scene(double scale, Content content)
        : windows(module, MakeStandardStyle(scale), std::make_unique<OffscreenWindowSystem>(), YWindows::Threads::None),
          screen(static_cast<OffscreenWindowSystem&>(windows.GetSystem())),
          window("window", nullptr, "Bench"),
          analyzer(content == Content::Equalizer ? kEqualizerPoints : kAnalyzerPoints),
          sound(sound::Mix(sound::Sine(1000.0, kRate, kTickFrames * kTicksPerSecond, 0.3),
                           sound::PinkNoise(kTickFrames * kTicksPerSecond, 0.2f)))
    {
        RegisterResourceBlob(GetLibraryResources());
        module.LoadGlobalResources();
        analyzer.SetLock(&lock);
        analyzer.settings.sonogramEnabled = content == Content::Sonogram;
        analyzer.displayOptions.secondDecibelAxis = content == Content::Equalizer;
        analyzer.Prepare(kRate);

        window.autoSaveState = false;
        window.autoDetectMinimalSize = false;
        const YSize size{static_cast<int>(kDisplaySize.width * scale), static_cast<int>(kDisplaySize.height * scale)};
        screen.SetRect(window, YRect::FromSize({100, 50}, {size.width + 40, size.height + 60}));
        display = &window.AddChild<YAnalyzerDisplay>(analyzer);
        if (content == Content::Equalizer)
        {
            equalizer.SetLock(&lock);
            equalizer.SetSampleRate(kRate);
            SetBands(equalizer);
            graphs = std::make_unique<YEqualizerGraphs>(equalizer);
            graphs->AttachToGraphEditor(*display);
        }
        display->position = {10, 10};
        display->size = size;
        window.ShowWindow();
        window.ActivateWindow();
        screen.Settle();
    }

    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    ~Scene()
    {
        delete display;
        graphs.reset();
        RegisterResourceBlob({});
    }

    /// What the audio thread analyses in one tick.
    void Play()
    {
        const float* const samples = sound.data() + position_;
        const std::array<const float*, 2> inputs{samples, samples};
        analyzer.ProcessInput(inputs, kTickFrames);
        position_ = (position_ + kTickFrames) % static_cast<int>(sound.size());
    }

    /// What the editor does on one tick: it takes the new curves, and the repaint that it asks for falls due.
    void Tick()
    {
        display->Update();
        if (graphs != nullptr)
            display->InvalidateAll();
        screen.Advance(kTickMilliseconds);
    }

    YModule module;
    YWindows windows;
    OffscreenWindowSystem& screen;
    YWindow window;
    YLock lock;
    YSpectralAnalyzerAdvanced analyzer;
    YEqualizerProcessor equalizer;
    YAnalyzerDisplay* display = nullptr;
    std::unique_ptr<YEqualizerGraphs> graphs;
    sound::Signal sound;

private:
    int position_ = 0;
};

void Run(benchmark::State& state, Content content)
{
    Scene scene(static_cast<double>(state.range(0)) / 100.0, content);
    // A few seconds first, so that the sonogram has all its rows.
    for (int tick = 0; tick < 4 * kTicksPerSecond; ++tick)
    {
        scene.Play();
        scene.Tick();
    }
    for (auto _ : state)
    {
        state.PauseTiming();
        scene.Play();
        state.ResumeTiming();
        scene.Tick();
    }
}

void RepaintSpectrum(benchmark::State& state)
{
    Run(state, Content::Spectrum);
}

void SonogramFrame(benchmark::State& state)
{
    Run(state, Content::Sonogram);
}

void RepaintEqualizer(benchmark::State& state)
{
    Run(state, Content::Equalizer);
}

BENCHMARK(RepaintSpectrum)->ArgName("percent")->Arg(100)->Arg(150)->Unit(benchmark::kMicrosecond);
BENCHMARK(SonogramFrame)->ArgName("percent")->Arg(100)->Arg(150)->Unit(benchmark::kMicrosecond);
BENCHMARK(RepaintEqualizer)->ArgName("percent")->Arg(100)->Arg(150)->Unit(benchmark::kMicrosecond);
} // namespace
