/*
 * Keeps meters and axes on the same loudness scale: AddAxes makes one axis for each scale,
 * AddMeter enrols a meter, and ApplyScale sets the meters and shows the matching axes. AddAxes
 * hides none of its axes, so an ApplyScale with a known scale has to follow it.
 */
#include "gui/meters/LoudnessScales.h"

#include "gui/meters/MeterAxes.h"

void YLoudnessScaleSet::AddAxes(YControl& parent, YLayout& layout, const YMeterOptions& options)
{
    std::array<YControlPointer, kLoudnessScales.size()>& set = axes_.emplace_back();
    for (std::size_t index = 0; index < kLoudnessScales.size(); ++index)
    {
        const YLoudnessScale& scale = kLoudnessScales[index];
        auto& axis = parent.AddChild<YPeakMeter::AxisdBLogarithmic>(scale.minimum, scale.maximum, scale.step, options);
        layout.Add(axis);
        // The index in the set is the scale's number, which ApplyScale compares.
        set[index] = &axis;
    }
}

void YLoudnessScaleSet::AddMeter(YPeakMeter::LoudnessMeterITU1700Base& meter)
{
    meters_.emplace_back(&meter);
}

void YLoudnessScaleSet::ApplyScale(int scale, double offset)
{
    const bool isKnown = scale >= 0 && scale < static_cast<int>(kLoudnessScales.size());
    for (const YControlPointer& pointer : meters_)
    {
        auto* const meter = dynamic_cast<YPeakMeter::LoudnessMeterITU1700Base*>(pointer.Get());
        if (meter == nullptr)
            continue;
        if (isKnown)
            meter->SetScale(kLoudnessScales[static_cast<std::size_t>(scale)].minimum,
                            kLoudnessScales[static_cast<std::size_t>(scale)].maximum);
        meter->SetOffset(offset);
        // The setters don't move the bar's spans, so the display is worked out again.
        meter->UpdateDisplay();
    }
    if (!isKnown)
        return;
    for (const auto& set : axes_)
    {
        for (std::size_t index = 0; index < set.size(); ++index)
        {
            if (set[index])
                set[index]->SetVisible(static_cast<int>(index) == scale);
        }
    }
}
