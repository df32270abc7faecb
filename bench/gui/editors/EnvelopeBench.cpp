// Repainting an envelope editor while the user drags, at 100 % and at 150 %, and free-hand drawing across an envelope
// of many points through the point-editing core, on the off-screen window system in the standard style.

#include "core/threads/YLockGuard.h"
#include "gui/editors/envelope/YEnvelopeEditor.h"
#include "gui/graphs/editor/YGraphEditor.h"
#include "support/gui/styles/StyledScene.h"

#include <benchmark/benchmark.h>
#include <cmath>

namespace
{
constexpr YSize kEditorSize{600, 300}; ///< unscaled

/// A curve of `count` points with every point type in turn.
void FillEnvelope(YEnvelope& envelope, int count)
{
    envelope.points.Clear();
    for (int index = 0; index < count; ++index)
    {
        const double x = static_cast<double>(index) / (count - 1);
        envelope.points.Append({.x = x,
                                .y = 0.5 + 0.4 * std::sin(9.0 * x),
                                .c = 0.3,
                                .smoothX1 = 0.2,
                                .type = static_cast<YEnvelopePointType>(index % 12)});
    }
}

class Scene : public StyledScene
{
public:
    Scene(double scale, int points) : StyledScene(scale)
    {
        FillEnvelope(envelope, points);
        control = &window.AddChild<YEnvelopeEditorControl>("envelope", &envelope, &lock);
        window.autoDetectMinimalSize = false;
        const YSize size{static_cast<int>(kEditorSize.width * scale), static_cast<int>(kEditorSize.height * scale)};
        screen.SetRect(window, YRect::FromSize({100, 50}, {size.width + 40, size.height + 60}));
        control->position = {10, 10};
        control->size = size;
        Show();
    }

    YEnvelope envelope;
    YLock lock;
    YEnvelopeEditorControl* control = nullptr;
};

/// One frame of a drag: a point moves, and the editor repaints the curve, the points and their handles.
void RepaintWhileDragging(benchmark::State& state)
{
    Scene scene(static_cast<double>(state.range(0)) / 100.0, 64);
    double phase = 0.0;
    for (auto _ : state)
    {
        {
            const YLockGuard guard(scene.lock);
            scene.envelope.points[20].y = 0.5 + 0.4 * std::sin(phase += 0.1);
        }
        scene.control->GetGraphEditor().Invalidate();
        scene.screen.Settle();
    }
}

/// One mouse move of a free-hand stroke across 1,000 points: the swept columns lose their points and gain one.
void DrawAcrossManyPoints(benchmark::State& state)
{
    Scene scene(1.0, 1000);
    YEnvelopeGraph& graph = scene.control->GetGraph();
    YGraphEditor& editor = scene.control->GetGraphEditor();
    YEnvelopeGraph::View view(graph, editor);
    const YRect& area = editor.GetDrawingArea();
    int x = area.left;
    for (auto _ : state)
    {
        const int previous = x;
        x = x + 7 > area.right ? area.left : x + 7;
        graph.GetEditing().DrawAt(view, x, (area.top + area.bottom) / 2, previous);
        state.PauseTiming();
        if (scene.envelope.points.GetCount() < 500)
            FillEnvelope(scene.envelope, 1000);
        state.ResumeTiming();
    }
}

BENCHMARK(RepaintWhileDragging)->ArgName("percent")->Arg(100)->Arg(150)->Unit(benchmark::kMicrosecond);
BENCHMARK(DrawAcrossManyPoints)->Unit(benchmark::kMicrosecond);
} // namespace
