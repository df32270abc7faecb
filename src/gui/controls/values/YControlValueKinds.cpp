/*
 * Creates a value control of a requested kind as a child of the parent and places it together with
 * its caption. Trackers and value buttons get a separate label beside them, while a knob draws the
 * caption itself and is placed alone. The value is moved into the new control, and the pointer
 * returned refers to the parent's child.
 */
#include "gui/controls/labels/YStatic.h"
#include "gui/controls/values/YKnob.h"
#include "gui/controls/values/YTracker.h"
#include "gui/controls/values/YValueButton.h"
#include "gui/window/layouts/YLayoutGrid.h"

namespace
{
YControlValue* WithLabel(YControlValue& control, const YContent& label)
{
    AddLabeledControl(*control.GetParent(), label, control);
    return &control;
}

/// A knob shows its own label, so it takes the label's cell too.
YControlValue* WithOwnLabel(YKnob& knob, const YContent& label)
{
    // Reaches YKnob's own SetContent, which stores the label and leaves the value's text alone.
    knob.SetContent(label);
    YLayout& layout = GetLabelLayout(*knob.GetParent());
    // Only a grid has cells to span; another layout takes the knob as a plain entry.
    if (auto* const grid = dynamic_cast<YLayoutGrid*>(&layout))
        grid->AddSpanning(knob, 2);
    else
        layout.AddLoaded(knob);
    return &knob;
}
} // namespace

YControlValue* YControlValue::CreateByKind(YControl& parent, YValueControlKind kind, const YContent& label,
                                           YString controlName, YOwnedPointer<YValue> value)
{
    switch (kind)
    {
    case YValueControlKind::Tracker:
        return WithLabel(parent.AddChild<YTracker>(std::move(controlName), std::move(value)), label);
    case YValueControlKind::Knob:
        return WithOwnLabel(parent.AddChild<YKnob>(std::move(controlName), std::move(value)), label);
    case YValueControlKind::ValueButton:
        return WithLabel(parent.AddChild<YValueButton>(std::move(controlName), std::move(value)), label);
    }
    // A number that matches no case ends here, before any child has been added.
    return nullptr;
}

YControlValue* YControlValue::CreateByKindWithoutKnob(YControl& parent, YValueControlKind kind, const YContent& label,
                                                      YString controlName, YOwnedPointer<YValue> value)
{
    return CreateByKind(parent, kind == YValueControlKind::Knob ? YValueControlKind::Tracker : kind, label,
                        std::move(controlName), std::move(value));
}
