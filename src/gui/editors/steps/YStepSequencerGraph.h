#pragma once

#include "core/events/YEvent.h"
#include "gui/graphs/base/YGraph.h"

#include <algorithm>
#include <cstdint>
#include <span>

struct YStepSequence;

/// The steps of a step sequencer as bars: the owner's levels and count and, for a signal generator's sequence, its
/// shape types. Whatever the graph sets is announced by `onChange` with the step's index.
class YStepSequencerGraphBase : public YGraph
{
public:
    static constexpr int kMaxSteps = 32;

    /// Sets a step's level. With a sequence and a selected type, the step also takes that type, which `onTypeChange`
    /// announces when the owner gave one. No bounds check: the caller passes a step in use.
    void SetStep(int index, double value);

    float* values = nullptr;                            ///< kMaxSteps levels; not owned
    std::int32_t* count = nullptr;                      ///< the steps in use; not owned
    YStepSequence* sequence = nullptr;                  ///< the owner of the shape types, or null
    YEvent<YOnItemParams<int>>* onTypeChange = nullptr; ///< the owner's, or null
    int selectedType = -1;                              ///< the shape type that edited steps take; -1 for none

    double minimum = -1.0;
    double maximum = 1.0;
    double base = 0.0; ///< what the bars grow from, and what the right button sets

    /// Posted with the step's index after the mouse set it.
    YEvent<YOnItemParams<int>> onChange;

protected:
    int GetBarCount() const noexcept
    {
        return values != nullptr && count != nullptr ? std::clamp(*count, 0, kMaxSteps) : 0;
    }

    void StoreBar(int index, double value) { SetStep(index, value); }
};

/// The bars of a step sequencer. Over a signal generator's sequence it shows the wave that the steps render, with
/// their shapes, instead of plain bars.
class YStepSequencerGraph final : public YStepSequencerGraphBase
{
public:
    void Paint(YGraphEditor& editor, YDrawer& drawer) override;
    bool HandleMouse(YGraphEditor& editor, const YSystemEvent& event) override;

private:
    void PaintRenderedSteps(YGraphEditor& editor, YDrawer& drawer);
};
