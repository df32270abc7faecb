// Repainting a graph editor that shows a curve of 1,024 points, as an analyzer or an equalizer does on every new
// block, at 100 % and at 150 %, on the off-screen window system in the standard style.

#include "gui/graphs/axes/YAxisRenderer.h"
#include "gui/graphs/editor/YGraphEditor.h"
#include "gui/graphs/function/YFunctionGraph.h"
#include "gui/graphs/function/YPublishedCurve.h"
#include "support/gui/styles/StyledScene.h"

#include <benchmark/benchmark.h>
#include <cmath>

namespace
{
constexpr std::size_t kPoints = 1024;
constexpr double kLog20 = 1.3010299956639813;
constexpr double kLog20k = 4.301029995663981;
constexpr YSize kEditorSize{600, 300}; ///< unscaled

using Curve = std::array<float, kPoints>;

/// A spectrum-like curve in dB, moved along by `phase`.
void FillCurve(Curve& curve, double phase)
{
    for (std::size_t index = 0; index < kPoints; ++index)
    {
        const double place = static_cast<double>(index) / kPoints;
        curve[index] = static_cast<float>(-30.0 * place + 12.0 * std::sin(40.0 * place + phase) - 6.0);
    }
}

class Scene : public StyledScene
{
public:
    explicit Scene(double scale)
        : StyledScene(scale),
          editor(window.AddChild<YGraphEditor>("Spectrum")),
          frequencies(kLog20, kLog20k),
          curve(published)
    {
        window.autoDetectMinimalSize = false;
        const YSize size{static_cast<int>(kEditorSize.width * scale), static_cast<int>(kEditorSize.height * scale)};
        screen.SetRect(window, YRect::FromSize({100, 50}, {size.width + 40, size.height + 60}));
        editor.position = {10, 10};
        editor.size = size;

        decibels.SetDecibelMarks(-60.0, 12.0, 6, true);
        editor.xAxisRenderer = &frequencies;
        editor.yAxisRenderer = &decibels;
        curve.range = {kLog20, kLog20k, -60.0, 12.0};
        curve.shape.from = kLog20;
        curve.shape.to = kLog20k;
        editor.AddGraph(curve, true);
        Show();
    }

    YGraphEditor& editor;
    YAxisRendererFrequencyLog frequencies;
    YAxisRendererVolumedBValues decibels;
    YPublished<Curve> published;
    YFunctionGraphT<YPublishedCurve<kPoints>> curve;
};

/// The audio side publishes a new curve, and the editor repaints with it.
void RepaintCurve(benchmark::State& state)
{
    Scene scene(static_cast<double>(state.range(0)) / 100.0);
    double phase = 0.0;
    for (auto _ : state)
    {
        FillCurve(scene.published.Slot(), phase += 0.1);
        scene.published.Publish();
        scene.editor.Invalidate();
        scene.screen.Settle();
    }
}

BENCHMARK(RepaintCurve)->ArgName("percent")->Arg(100)->Arg(150)->Unit(benchmark::kMicrosecond);
} // namespace
