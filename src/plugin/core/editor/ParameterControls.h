#pragma once

#include "plugin/core/editor/YPanelLayout.h"
#include "plugin/core/parameters/YParameterDescription.h"
#include "plugin/core/settings/YEditorMode.h"

#include <cstdint>

class YControl;
enum class YValueControlKind : std::int32_t;

/// What the controls of one parameter show and edit. Their owner keeps it in step with the parameter: it fills it
/// before it builds or refreshes a control, and hands a changed value back, so the audio thread never meets a value
/// that is half entered.
struct YShownParameterValue
{
    /// In the form of YParameterDescription::GetEditorValue(), for a record of that kind.
    double Get(YParameterKind kind) const noexcept;
    void Set(YParameterKind kind, double value) noexcept;

    double real = 0.0; ///< of a real parameter
    int whole = 0;     ///< of an integer parameter, or a list's index
    bool on = false;   ///< of a switch or a group's switch
};

struct YParameterControl
{
    YControl* control = nullptr; ///< null for a kind without a value to edit
    bool needsLabel = true;      ///< false if the control shows the parameter's name itself
};

/// Adds the control that edits `shown` as a value of `record` to `parent`. A knob or a switch shows `label`, which
/// is untranslated. A text parameter's edit starts with `text`, and is read from its YEdit. The record gives the kind,
/// identifier, range and text conversion, and is never written; it and `shown` must outlive the control. `layout`
/// chooses among the controls that the kind offers.
YParameterControl CreateParameterControl(const YParameterDescription& record, YShownParameterValue& shown,
                                         YControl& parent, YEditorMode mode, const YString& label,
                                         const YString& text = {}, const YParameterLayout& layout = {});

/// The value control that shows a number in the editor mode: a slider, a knob or a value button.
YValueControlKind GetValueControlKind(YEditorMode mode) noexcept;
