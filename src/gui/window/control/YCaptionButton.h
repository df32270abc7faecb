#pragma once

#include "core/events/YEvent.h"
#include "core/object/YVariantTable.h"
#include "gui/graphics/geometry/YSize.h"
#include "gui/window/content/YContent.h"
#include "gui/window/control/YBinding.h"

#include <optional>

/// Describes an extra button in a control's caption bar. The style makes the real button from it, each time the
/// control is placed.
class YCaptionButton : public YEventTarget
{
public:
    YCaptionButton(YString buttonName, const YContent& shown, bool isSwitchable = false,
                   const YBinding<bool>& state = {})
        : name(std::move(buttonName)), content(shown), switchable(isSwitchable), switched(state)
    {
    }

    const YString& GetHelp() const noexcept { return help; }

    YString name; ///< also the key of its saved state
    YContent content;
    std::optional<YContent> secondContent; ///< if set, shown while the button is switched on
    YString help;
    YSize minimalSize; ///< of the button's client area

    bool visible = true;
    bool enabled = true;
    bool separated = false;   ///< has a gap between it and the buttons to its right
    bool switchable;          ///< a click toggles `switched`
    bool unswitchable = true; ///< may be switched off again
    YBinding<bool> switched;

    /// Called at once, when `switched` has its new value. The sender is the control whose caption it is.
    YEvent<YOnItemParams<YCaptionButton*>> onClick;

    YVariantTable<8> tagTable; ///< for the style
};
