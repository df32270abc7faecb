/*
 * Keeps the row of buttons in a control's caption bar, on a panel that is a child of the control.
 * The instance hangs in the control's tag table and holds the standard buttons, while each button
 * that the control describes itself hangs in the tag table of its description.
 * UpdateCaptionButtons() sets the panel's area, rebuilds its layouts from right to left and sums
 * up the space used in extent_; PlacePanel() then puts the buttons in their places. Release()
 * takes away the described buttons as well as the instance.
 */
#include "gui/styles/captions/ControlCaptionInstance.h"

#include "core/text/YStringFormatter.h"
#include "gui/controls/buttons/CaptionSwitches.h"
#include "gui/controls/buttons/YButton.h"
#include "gui/graphics/geometry/Sizes.h"
#include "gui/window/control/YCaptionButton.h"
#include "gui/window/control/YPanel.h"
#include "gui/window/layouts/YLayoutOccupyBorder.h"
#include "gui/window/layouts/YLayoutSide.h"
#include "gui/window/style/YStyle.h"

#include <algorithm>
#include <cmath>

namespace
{
// This key belongs to the tag table of a control, the next one to that of a button description.
constexpr std::uint32_t kInstanceKey = FourCharacterKey("CCDE");
constexpr std::uint32_t kButtonKey = FourCharacterKey("CSBC");
constexpr int kSeparatorWidth = 8;

/// Ties the life of a button to that of its description.
struct SpecialCaptionButtonTag final : YObject
{
    explicit SpecialCaptionButtonTag(YControl& made) : button(&made) {}
    ~SpecialCaptionButtonTag() override { delete button.Get(); }

    YControlPointer button;
};

/// A click on the bar collapses its control. A window is moved by its bar, so there it takes a double click.
class CaptionPanel final : public YContainer
{
public:
    explicit CaptionPanel(YControl* parent) : YContainer(parent, "CaptionPanel")
    {
        overlay = true;
        auxiliary = true;
        keepOnDeleteChildren = true;
        enableSaveState = false;
        (parent->IsWindow() ? onDoubleClick : onClick).Connect(parent, &YControl::OnCaptionToggleClicked);
    }

    /// A press that went on to the parent would take its release along, and never become a click.
    bool HandleEvent(const YSystemEvent& event) override
    {
        const bool isClick = event.kind == YEventKind::LeftButtonDown || event.kind == YEventKind::LeftButtonUp;
        // Returning true ends the left press and release here for a collapsable control that is no
        // window. All other events, and those on a window's bar, go the usual way.
        return (isClick && GetParent()->collapsable && !GetParent()->IsWindow()) || YContainer::HandleEvent(event);
    }
};
} // namespace

// An instance whose panel has gone counts as none, so GetOrCreate() makes a new one under the same
// key.
ControlCaptionInstance* ControlCaptionInstance::Find(const YControl& control)
{
    auto* const instance = control.tagTable.FindOwned<ControlCaptionInstance>(kInstanceKey);
    return instance != nullptr && instance->panel_ ? instance : nullptr;
}

ControlCaptionInstance& ControlCaptionInstance::GetOrCreate(YControl& control)
{
    if (ControlCaptionInstance* const existing = Find(control))
        return *existing;

    auto instance = std::make_unique<ControlCaptionInstance>(control);
    // The reference outlives the move below, which passes on the ownership but leaves the object
    // where it is.
    ControlCaptionInstance& made = *instance;
    control.tagTable.Set(kInstanceKey, YVariant::FromOwned(std::move(instance)));
    return made;
}

void ControlCaptionInstance::Release(YControl& control)
{
    // Asks the table directly, because Find() would miss an instance that has lost its panel, and
    // its tags would stay.
    if (control.tagTable.Find(kInstanceKey) == nullptr)
        return;
    // The descriptions' buttons go first, while the panel that they are children of still exists;
    // removing the instance then deletes the panel.
    for (YCaptionButton& description : control.GetCaptionButtons())
        description.tagTable.Remove(kButtonKey);
    control.tagTable.Remove(kInstanceKey);
}

YControl* ControlCaptionInstance::FindButtonControl(const YCaptionButton& button)
{
    const auto* const tag = button.tagTable.FindOwned<SpecialCaptionButtonTag>(kButtonKey);
    return tag != nullptr ? tag->button.Get() : nullptr;
}

ControlCaptionInstance::ControlCaptionInstance(YControl& control) : control_(control)
{
    // Must stand before the panel is added, so that the new child does not set off a placement of
    // the window.
    const RestoreWindowPaintFlag noLayout(control);
    panel_ = &control.AddChild<CaptionPanel>();
}

ControlCaptionInstance::~ControlCaptionInstance()
{
    delete panel_.Get();
}

// Buttons and slots are kept, and the next UpdateCaptionButtons() shows the panel again. The panel
// must exist, which holds for an instance that comes from Find().
void ControlCaptionInstance::Hide()
{
    const RestoreWindowPaintFlag noLayout(control_);
    panel_->SetVisible(false);
}

void ControlCaptionInstance::UpdateCaptionButtons(const YRect& area)
{
    // This runs while the control is being placed; whatever changes here must not start that again.
    const RestoreWindowPaintFlag noLayout(control_);
    panel_->position = area.GetTopLeft();
    // An area narrower than its borders could have a negative size, which becomes 0 here.
    panel_->size = Larger(area.GetSize(), {});
    // Only the layouts are made anew; the buttons stay. The extent has to start from zero with
    // them, or the widths of the last round would be counted again.
    panel_->DeleteLayouts();
    extent_ = {};

    // What is placed first stands furthest right. The standard buttons therefore come first, and
    // the own ones follow from last to first: with Close and the own buttons A and B, the bar
    // reads A, B, Close.
    UpdateStandardButtons();
    YList<YCaptionButton>& descriptions = control_.GetCaptionButtons();
    for (int index = descriptions.GetCount() - 1; index >= 0; --index)
        UpdateOwnButton(descriptions[index], index);

    // With an area of 100 starting at 10 and buttons of 160, 60 are lacking. A scroll share of 0
    // puts the panel at 10 and shows its left end; a share of 1 puts it at -50, where its right
    // end meets that of the area at 110.
    const int lacking = extent_.used.width - area.GetWidth();
    if (control_.captionButtonsScroll && lacking > 0)
    {
        const float share = std::clamp(control_.captionScroll, 0.0f, 1.0f);
        panel_->size.width = extent_.used.width;
        panel_->position.x = area.left - static_cast<int>(std::lround(static_cast<float>(lacking) * share));
    }
    panel_->SetVisible(true);
}

void ControlCaptionInstance::PlacePanel()
{
    panel_->UpdatePlacementRecursive();
}

void ControlCaptionInstance::UpdateStandardButtons()
{
    using enum YStandardButtons;
    const auto wants = [this](YStandardButtons button) { return HasFlags(control_.standardCaptionButtons, button); };
    // The right button does the same as the left one for all of these; only Help has a handler of
    // its own for it.
    const auto update = [this](YControlPointer& slot, bool show, const char* name, YStdIcon icon, Handler handler) {
        UpdateStandardButton(slot, show, name, icon, handler, handler);
    };
    const bool isWindow = control_.IsWindow();
    const bool canMaximize = isWindow && !control_.collapsed && control_.resizableAcross && control_.resizableDown;

    // The order of these calls is the order on the bar, from right to left.
    update(close_, wants(Close) && isWindow, "Close", YStdIcon::Close, &YControl::OnCloseButton);
    update(maximize_, wants(Maximize) && canMaximize, "Maximize", YStdIcon::Maximize, &YControl::ToggleMaximize);
    update(minimize_, wants(Minimize) && isWindow && control_.CanMinimize(), "Minimize", YStdIcon::Minimize,
           &YControl::Minimize);
    // Depends on the control alone and not on the flags for standard buttons.
    update(collapse_, control_.collapsable, "Collapse", YStdIcon::Collapse, &YControl::ToggleCollapsed);
    UpdateStandardButton(help_, wants(Help) && !control_.useParentHelp, "Help", YStdIcon::Help,
                         &YControl::OnHelpButtonClick, &YControl::OnHelpButtonRightClick);

    // The cast holds because the slot is filled only by CreateButton(). The switched state is
    // refreshed each time, as the window may have been maximized by other means.
    if (auto* const maximize = static_cast<YButton*>(maximize_.Get()))
    {
        maximize->switchable = true;
        maximize->SetSwitched(control_.IsMaximized());
    }
}

void ControlCaptionInstance::UpdateStandardButton(YControlPointer& slot, bool show, const char* name, YStdIcon icon,
                                                  Handler onClick, Handler onRightClick)
{
    // A button is made when it is first wanted and merely hidden later, so its handlers are
    // connected just once.
    if (show && !slot)
    {
        slot = &CreateButton(name, icon);
        slot->onClick.Connect(&control_, onClick);
        slot->onRightClick.Connect(&control_, onRightClick);
    }
    if (slot)
        slot->SetVisible(show);
    // A hidden button gets no layout and thus takes no width.
    if (show)
        PlaceButton(*slot);
}

void ControlCaptionInstance::UpdateOwnButton(YCaptionButton& description, int index)
{
    auto* button = static_cast<YButton*>(FindButtonControl(description));
    if (button == nullptr)
    {
        // The index serves only for the name at creation; an existing button keeps its name if its
        // place in the list changes.
        button = &CreateButton(FormatText("Button{0}", index), description.content);
        // From here on the description owns the button: removing the tag deletes it.
        description.tagTable.Set(kButtonKey, YVariant::FromOwned(std::make_unique<SpecialCaptionButtonTag>(*button)));
        // The handler refers to the control, the button and the description by address, so each
        // must stay in place while the connection lasts.
        const auto report = [&owner = control_, button, &description] {
            SyncCaptionButtonValue(owner, *button, description);
        };
        button->onClick.Connect(&description, report);
        button->onRightClick.Connect(&description, report);
    }

    // From here on the description is copied at every update, so a change to it shows without
    // making the button anew.
    button->SetContent(description.content);
    button->minimalClientSize = description.minimalSize;
    button->SetHelp(description.GetHelp());
    button->SetVisible(description.visible);
    button->SetEnabled(description.enabled);
    button->switchable = description.switchable;
    if (description.switchable)
    {
        button->unswitchable = description.unswitchable;
        button->SetSecondContent(description.secondContent.value_or(description.content));
        button->BindSwitched(description.switched.GetVariable());
    }

    // A gap is due only if something already stands to the right. As placing goes leftwards, it
    // falls between that and this button.
    if (description.visible && description.separated && !panel_->GetLayouts().IsEmpty())
    {
        panel_->AddLayout<YLayoutOccupyBorder>(0, 0, control_.GetStyle().ScaleX(kSeparatorWidth), 0)
            .MeasureCurrent(extent_);
    }
    PlaceButton(*button);
}

YButton& ControlCaptionInstance::CreateButton(const YString& name, const YContent& content)
{
    YButton& button = panel_->AddChild<YButton>(name, content);
    // The type selects the style's look for caption buttons, and also how far their content moves
    // when pressed.
    button.controlType = YControlType::CaptionButton;
    button.layoutRatio.x = 0;
    return button;
}

void ControlCaptionInstance::PlaceButton(YControl& button)
{
    // The window has been measured already, perhaps before the button existed.
    button.InitDefaultSize();
    button.AdaptSize();
    // Each button has a layout of its own, which takes its space from the right of what is left.
    // Measuring adds it to extent_, from which the scrolling learns the full width.
    YLayoutRight& layout = panel_->AddLayout<YLayoutRight>();
    layout.Add(button);
    layout.MeasureCurrent(extent_);
}
