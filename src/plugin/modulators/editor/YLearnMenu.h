#pragma once

#include "core/events/YEventTarget.h"
#include "plugin/modulators/targets/YParameterToEditContainer.h"

#include <cstdint>
#include <functional>
#include <memory>

class YControl;
class YMenu;

/// The menu behind the learn button of a modulator or multiparameter. While its owner learns, the button stops the
/// learning and shows no menu; otherwise "Learn" records more targets beside those there are, and "Clear & Learn"
/// records them afresh. User-interface thread only.
template <typename Target>
class YLearnMenu : public YEventTarget
{
public:
    static constexpr std::int64_t kLearn = 0;
    static constexpr std::int64_t kClearAndLearn = 1;

    explicit YLearnMenu(YParameterToEditContainer<Target>& container);
    ~YLearnMenu() override;
    YLearnMenu(const YLearnMenu&) = delete;
    YLearnMenu& operator=(const YLearnMenu&) = delete;

    /// What the learn button does when it is pressed; the menu opens at the pointer, in the style of `button`.
    void OnButtonPressed(YControl& button);

    /// The menu built last, which lives until the next press or this object goes.
    YMenu* GetMenu() const noexcept { return menu_.get(); }

    /// Acts on the command that the menu closed with. Any other than the two goes to `onCommand`; a cancelled menu's
    /// changes nothing.
    void OnMenuResult(std::int64_t command);

    /// Adds the owner's own items below the two learning ones; `onCommand` runs the commands of those items.
    std::function<void(YMenu& menu)> addItems;
    std::function<void(std::int64_t command)> onCommand;

private:
    YParameterToEditContainer<Target>& container_;
    std::unique_ptr<YMenu> menu_;
};
