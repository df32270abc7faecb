#pragma once

#include "plugin/core/settings/YEditorMode.h"

#include <cstdint>

class YControl;
class YSynchronizer;
struct YParameterDescription;
enum class YValueControlKind : std::int32_t;

struct YParameterControl
{
    YControl* control = nullptr; ///< null for a kind without a value to edit
    bool needsLabel = true;      ///< false if the control shows the parameter's name itself
};

/// Adds the control that edits `description` in place to `parent`; a text is only shown, and is read from its YEdit.
/// The description must outlive the control. `textLock` is held while a text function looks at its `textOwner`.
YParameterControl CreateParameterControl(YParameterDescription& description, YControl& parent, YEditorMode mode,
                                         YSynchronizer& textLock);

/// The value control that shows a number in the editor mode: a slider, a knob or a value button.
YValueControlKind GetValueControlKind(YEditorMode mode) noexcept;
