/*
 * Shows a sequencer's levels either as plain bars or, when a sequence is attached, as the wave
 * that its steps render, and turns mouse input into new levels. Both pictures and the mouse code
 * use the same minimum, maximum and base, so a click sets the level seen at that height. An
 * accepted edit stores the step through SetStep, then posts onChange, then repaints.
 */
#include "gui/editors/steps/YStepSequencerGraph.h"

#include "core/math/Rounding.h"
#include "dsp/signal/generator/YStepSequence.h"
#include "gui/graphics/drawers/YDrawerClipSaver.h"
#include "gui/graphs/bars/YBarGraph.h"
#include "gui/graphs/editor/YGraphEditor.h"

#include <memory>

namespace
{

constexpr int kAreaAlpha = 100;

} // namespace

void YStepSequencerGraphBase::SetStep(int index, double value)
{
    // The type goes first, so a listener of onTypeChange that runs at once still reads the old
    // level of the step.
    if (sequence != nullptr && selectedType >= 0)
    {
        sequence->types[static_cast<std::size_t>(index)] = static_cast<std::int8_t>(selectedType);
        if (onTypeChange != nullptr)
            onTypeChange->Post({{this}, index});
    }
    values[index] = static_cast<float>(value);
}

void YStepSequencerGraph::Paint(YGraphEditor& editor, YDrawer& drawer)
{
    const int bars = GetBarCount();
    if (bars < 1)
        return;
    if (sequence == nullptr)
    {
        YBarGraphRow::Paint(*this, editor, drawer, std::span<const float>(values, static_cast<std::size_t>(bars)),
                            {minimum, maximum, base});
        return;
    }
    PaintRenderedSteps(editor, drawer);
}

void YStepSequencerGraph::PaintRenderedSteps(YGraphEditor& editor, YDrawer& drawer)
{
    // The steps at full depth, with their shapes, as the generator mixes them into its wave.
    YStepSequence steps = *sequence;
    // Only the local copy is altered; the owner's sequence keeps its own depth.
    steps.depth = 1.0;
    steps.Sanitize();
    const auto wave = std::make_unique<YWave>();
    steps.RenderSteps(*wave);

    const YRect& area = editor.GetDrawingArea();
    const YDrawerClipSaver clip(drawer, area);
    const YRect visible = drawer.GetClipRect();
    const YColor line = GetColor(drawer);
    // Adding 1 makes the division by 256 exact at the top: alpha 255 gives 256 * 100 / 256 = 100,
    // and alpha 0 gives 0.
    const YColor fill = line.WithAlpha((line.alpha + 1) * kAreaAlpha / 256);

    // Samples and the base line lie where bars of them would end, so that the picture shows what a click there sets
    // and a silent step sits on the base line.
    const YBarGraphRow::Scale scale{minimum, maximum, base};
    const auto rowOf = [&](double value) { return YBarGraphRow::GetRowOf(editor, scale, value); };
    const int baseRow = RoundHalfUpToInt(rowOf(base));

    const int width = area.GetWidth();
    double previousRow = 0.0;
    for (int x = visible.left; x <= visible.right; ++x)
    {
        // The product is formed in 64 bits before dividing. With a width of 200, the column 100
        // right of the edge reads the sample at half of kWaveLength. The minimum in the next line
        // keeps the index within the wave.
        const auto sample = static_cast<std::size_t>(static_cast<std::int64_t>(x - area.left) * kWaveLength / width);
        const double value = std::clamp(static_cast<double>((*wave)[std::min(sample, wave->size() - 1)]), -1.0, 1.0);
        const double row = rowOf(value);
        const int whole = RoundHalfUpToInt(row);
        drawer.FillRectangle({x, std::min(whole, baseRow), x, std::max(whole, baseRow)}, fill);
        // The first visible column has no predecessor, so the line starts with the second one and
        // the initial previousRow is not drawn.
        if (x > visible.left)
        {
            drawer.MoveToF({static_cast<double>(x - 1), previousRow});
            drawer.LineToF({static_cast<double>(x), row}, line);
        }
        previousRow = row;
    }
}

bool YStepSequencerGraph::HandleMouse(YGraphEditor& editor, const YSystemEvent& event)
{
    const int bars = GetBarCount();
    bool consumed = false;
    const auto edit = YBarGraphRow::HandleMouse(editor, event, bars, {minimum, maximum, base}, consumed);
    // This check supplies the valid index that SetStep relies on. An edit outside the steps in use
    // changes nothing, yet the event still counts as consumed if the row said so.
    if (edit && edit->index >= 0 && edit->index < bars)
    {
        StoreBar(edit->index, edit->value);
        onChange.Post({{this}, edit->index});
        YBarGraphRow::Repaint(editor);
    }
    return consumed;
}
