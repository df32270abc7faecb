#pragma once

#include "gui/controls/YControlContent.h"

#include <array>
#include <variant>

class YButtonGroup;

/// The argument that binds a check box, in the forms of a YBinding: a variable to edit, which must outlive the
/// control; a state for whatever is bound; or nothing, for the control's own storage.
using YCheckBinding = std::variant<std::monostate, bool*, YCheckBoxState*, bool, YCheckBoxState>;

/// A box that is off, on or grayed, with a label to its right. The style draws the box.
/// A left press or the Enter key toggles it and posts `onChange`.
class YCheckBox : public YControlContent
{
public:
    /// A picture that replaces the style's box. The bitmap is borrowed.
    struct StateImage
    {
        const YBitmap* bitmap = nullptr;
        std::uint8_t alpha = 255;
    };

    /// Clamps the variable to a valid state, which becomes the default one.
    YCheckBox(YControl* parent, YString boxName, const YContent& content = "", const YCheckBinding& state = {});
    ~YCheckBox() override;

    YCheckBoxState GetCheckState() const;
    bool IsChecked() const { return GetCheckState() != YCheckBoxState::Off; }

    /// Posts no event. In a group, any change selects this member.
    void BindState(const YCheckBinding& binding);
    void Toggle();

    /// Null unless it is a radio choice.
    YButtonGroup* GetGroup() const noexcept { return group_; }

    /// Both throw YException for a value that is no state.
    StateImage GetStateImage(YCheckBoxState state) const;
    void SetStateImage(YCheckBoxState state, StateImage image);

    /// Reads "threestate", "default" and "check".
    void LoadAttributes(const YXMLItem& element) override;
    YSize GetContentSize() const override;
    bool HandleEvent(const YSystemEvent& event) override;
    YStdCursor GetCursor(YPoint /*localPoint*/, const YCursor*& /*ownCursor*/) const override
    {
        return YStdCursor::Link;
    }

    /// Keeps "check".
    bool SaveState(YXMLItem& item) const override;
    void LoadState(const YXMLItem& item) override;

    bool threeState = false;                           ///< toggling passes through Grayed, unless a bool is bound
    YCheckBoxState defaultState = YCheckBoxState::Off; ///< for a saved state without "check"

protected:
    void OnClientRectChanged(YRect& content, YRect& client) override;

private:
    friend class YButtonGroup;

    // Both return whether anything changed.
    bool Apply(const YCheckBinding& binding);
    bool Write(YCheckBoxState state);

    YCheckBoxState ownState_ = YCheckBoxState::Off;
    std::variant<YCheckBoxState*, bool*> variable_ = &ownState_;
    YButtonGroup* group_ = nullptr;
    std::array<StateImage, kEnumCount<YCheckBoxState>> images_{};
};
