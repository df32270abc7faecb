/*
 * Turns a press of the learn button into either the end of a running recording or a modeless menu.
 * When that menu closes, its result goes to OnMenuResult, which starts the learning or passes the
 * command on to the owner.
 */
#include "plugin/modulators/editor/YLearnMenu.h"

#include "core/text/Translation.h"
#include "data/xml/Entities.h"
#include "gui/controls/windows/MenuRow.h"
#include "gui/lists/menus/YMenu.h"

template <typename Target>
YLearnMenu<Target>::YLearnMenu(YParameterToEditContainer<Target>& container) : container_(container)
{
}

template <typename Target>
YLearnMenu<Target>::~YLearnMenu() = default;

template <typename Target>
void YLearnMenu<Target>::OnButtonPressed(YControl& button)
{
    if (container_.IsLearning())
    {
        container_.StopLearning();
        return;
    }
    menu_ = std::make_unique<YMenu>();
    // The titles are markup, in which the ampersand has to be written as an entity.
    menu_->AddItem(markup::EncodeEntities(TranslateText("Learn")),
                   YPlainText{TranslateText("Records any parameters including ranges.")}, YStdIcon::Pencil, kLearn);
    menu_->AddItem(markup::EncodeEntities(TranslateText("Clear & Learn")),
                   YPlainText{TranslateText("Clears current parameters and then records parameters.")},
                   YStdIcon::Pencil, kClearAndLearn);
    // The owner's items need commands other than 0 and 1, which OnMenuResult would take for the
    // two learning items.
    if (addItems)
        addItems(*menu_);
    // Remembered by the handler so that only the current menu's result counts, not that of a menu
    // replaced by a later press.
    YMenu* const menu = menu_.get();
    menu->onClose.Connect(this, [this, menu] {
        if (menu_.get() == menu)
            OnMenuResult(menu->GetResult());
    });
    menu->ShowModeless(&button);
}

template <typename Target>
void YLearnMenu<Target>::OnMenuResult(std::int64_t command)
{
    if (command == kLearn)
        container_.StartLearning(YLearnMode::Add);
    else if (command == kClearAndLearn)
        container_.StartLearning(YLearnMode::Replace);
    else if (command != YMenu::kNoResult && onCommand)
        onCommand(command);
}

// The member bodies are in this source file, so a further target type needs its own instantiation
// here.
template class YLearnMenu<YLFOParameter>;
template class YLearnMenu<YMultiParameterParameter>;
