/*
 * Searches the tree depth first, testing a child before what lies below it. `root` itself is not
 * tested, and a hidden button is passed over while its children are still searched.
 */
#include "support/gui/styles/CaptionButtons.h"

#include "gui/controls/buttons/YButton.h"

YButton* FindCaptionButton(YControl& root, const YString& textOrHelp)
{
    for (YControl* child : root.GetChildren())
    {
        auto* const button = dynamic_cast<YButton*>(child);
        if (button != nullptr && button->IsShowing() &&
            (button->GetContent().GetText() == textOrHelp || button->help == textOrHelp))
        {
            return button;
        }
        if (YButton* const found = FindCaptionButton(*child, textOrHelp))
            return found;
    }
    return nullptr;
}
