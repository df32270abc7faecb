/*
 * Shows and edits a state that lives either in the control or in a bound variable. Reads go
 * through GetCheckState and writes through Write, so nothing else needs to know whether a bool or
 * a full state is bound. Toggling and loading both end in BindState, which repaints and tells the
 * group only if something changed.
 */
#include "gui/controls/buttons/YCheckBox.h"

#include "core/object/YException.h"
#include "data/xml/YXMLItem.h"
#include "gui/controls/buttons/YButtonGroup.h"
#include "gui/window/style/YStyle.h"

namespace
{
YCheckBoxState StateOf(bool isOn)
{
    return isOn ? YCheckBoxState::On : YCheckBoxState::Off;
}

YCheckBoxState Clamped(YCheckBoxState state)
{
    return std::clamp(state, YCheckBoxState::Off, YCheckBoxState::Grayed);
}

YCheckBoxState ReadState(const YXMLItem& item, const YString& attribute, YCheckBoxState fallback)
{
    return Clamped(YCheckBoxState{item.GetAttributeInt(attribute, static_cast<int>(fallback))});
}

// The check keeps a bad state from indexing past the end of images_.
std::size_t ImageIndex(YCheckBoxState state)
{
    if (Clamped(state) != state)
        ThrowError("Invalid checkbox state to get image to.");
    return static_cast<std::size_t>(state);
}
} // namespace

YCheckBox::YCheckBox(YControl* parent, YString boxName, const YContent& content, const YCheckBinding& state)
    : YControlContent(parent, std::move(boxName), content)
{
    Apply(state);
    // The clamped value is written back, so a bound variable that held a state beyond Grayed holds
    // Grayed from here on.
    defaultState = Clamped(GetCheckState());
    Write(defaultState);

    controlType = YControlType::CheckBox;
    repaintOnState = true;
    layoutRatio.y = 0;
    InitDefaultSize();
    UpdateLayout();
}

YCheckBox::~YCheckBox()
{
    if (group_ != nullptr)
        group_->Remove(*this);
}

YCheckBoxState YCheckBox::GetCheckState() const
{
    const auto lock = LockForReading();
    const auto* const flag = std::get_if<bool*>(&variable_);
    return flag != nullptr ? StateOf(**flag) : *std::get<YCheckBoxState*>(variable_);
}

// The result compares what can be read back, not what was asked for. A bound bool stores Grayed as
// true, which reads as On, so going from On to Grayed there counts as no change.
bool YCheckBox::Write(YCheckBoxState state)
{
    const YCheckBoxState before = GetCheckState();
    if (const auto* const flag = std::get_if<bool*>(&variable_))
        **flag = state != YCheckBoxState::Off;
    else
        *std::get<YCheckBoxState*>(variable_) = state;
    return GetCheckState() != before;
}

bool YCheckBox::Apply(const YCheckBinding& binding)
{
    if (const auto* const isOn = std::get_if<bool>(&binding))
        return Write(StateOf(*isOn));
    if (const auto* const state = std::get_if<YCheckBoxState>(&binding))
        return Write(*state);

    // Own storage is the fallback, so an empty binding or a null pointer unbinds the old variable.
    // For a pointer the result tells whether the target changed, not whether its value did.
    const auto before = std::exchange(variable_, &ownState_);
    if (const auto* const flag = std::get_if<bool*>(&binding); flag != nullptr && *flag != nullptr)
        variable_ = *flag;
    if (const auto* const state = std::get_if<YCheckBoxState*>(&binding); state != nullptr && *state != nullptr)
        variable_ = *state;
    return variable_ != before;
}

void YCheckBox::BindState(const YCheckBinding& binding)
{
    const auto lock = LockForWriting();
    if (!Apply(binding))
        return;
    Invalidate();
    // Select turns this box on whatever was just written. Toggling the selected member therefore
    // writes Off and is at once put back to On, so a click cannot leave the group without a
    // choice.
    if (group_ != nullptr)
        group_->Select(*this);
}

void YCheckBox::Toggle()
{
    const auto lock = LockForWriting();
    const bool canBeGrayed = threeState && !std::holds_alternative<bool*>(variable_);
    // With three states the cycle is Off, On, Grayed, Off; otherwise it is Off, On, Off. The event
    // comes last, when the group has settled.
    BindState(canBeGrayed && GetCheckState() == YCheckBoxState::On ? YCheckBoxState::Grayed : StateOf(!IsChecked()));
    PostChangeEvent();
}

YCheckBox::StateImage YCheckBox::GetStateImage(YCheckBoxState state) const
{
    const auto lock = LockForReading();
    return images_[ImageIndex(state)];
}

void YCheckBox::SetStateImage(YCheckBoxState state, StateImage image)
{
    const auto lock = LockForWriting();
    images_[ImageIndex(state)] = image;
    Invalidate();
}

void YCheckBox::LoadAttributes(const YXMLItem& element)
{
    YControlContent::LoadAttributes(element);
    if (element.ReadAttribute("threestate", threeState))
        UpdateLayout();
    defaultState = ReadState(element, "default", defaultState);
    BindState(ReadState(element, "check", GetCheckState()));
}

YSize YCheckBox::GetContentSize() const
{
    const YSize label = YControlContent::GetContentSize();
    return {label.width + GetStyle().GetMetric(YStdMetric::CheckBoxIconSize), label.height};
}

// Must shift by the same metric that GetContentSize adds: with a 16 pixel box, a 50 pixel label
// asks for 66 and starts at 16.
void YCheckBox::OnClientRectChanged(YRect& content, YRect& client)
{
    const int boxWidth = GetStyle().GetMetric(YStdMetric::CheckBoxIconSize);
    content.left += boxWidth;
    client.left += boxWidth;
}

bool YCheckBox::HandleEvent(const YSystemEvent& event)
{
    const bool isPress = event.kind == YEventKind::LeftButtonDown;
    const bool isEnter = event.IsKey(YKey::Enter);
    if ((isPress && HitTest(event.position)) || (isEnter && event.kind == YEventKind::KeyDown))
        Toggle();
    // Enter events other than the key press are consumed too, without toggling.
    return isPress || isEnter || YControlContent::HandleEvent(event);
}

bool YCheckBox::SaveState(YXMLItem& item) const
{
    YControlContent::SaveState(item);
    item.SetAttributeInt("check", static_cast<int>(GetCheckState()));
    return true;
}

void YCheckBox::LoadState(const YXMLItem& item)
{
    YControlContent::LoadState(item);
    // An item without "check" brings back the default, not the present state.
    BindState(ReadState(item, "check", defaultState));
}
