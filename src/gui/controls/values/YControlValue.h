#pragma once

#include "core/object/YOwnedPointer.h"
#include "gui/controls/YControlContent.h"
#include "values/YValue.h"

class YPopupMenu;

/// What YControlValue::CreateByKind() makes.
enum class YValueControlKind : std::int32_t
{
    Tracker,
    Knob,
    ValueButton,
};

/// One of a control's two values. A control that is no range has only the lower one.
enum class YRangeEnd
{
    Lower,
    Upper,
};

/// Shows the text of a YValue, or of a range of two. By itself it is read-only; the kinds derived from it add gestures.
///
///     auto& depth = panel.AddChild<YKnob>("depth", std::make_unique<YValuePercents>(&settings.depth));
///     depth.onChange.Connect(this, &Editor::OnDepthChanged);
///
/// A value given as a std::unique_ptr is owned; one given as a plain pointer must outlive the control. Each change that
/// the user makes posts `onChange`. After changing the value elsewhere, call Actualise(). Without a value the control
/// shows nothing and its operations do nothing.
class YControlValue : public YControlContent
{
public:
    YControlValue(YControl* parent, YString controlName, YOwnedPointer<YValue> value = {},
                  YOwnedPointer<YValue> upperValue = {});
    ~YControlValue() override;

    /// Makes a control with its caption in the parent's last layout, where it takes a row of a two-column grid.
    /// Null for a number that is no kind.
    static YControlValue* CreateByKind(YControl& parent, YValueControlKind kind, const YContent& label,
                                       YString controlName, YOwnedPointer<YValue> value);

    /// Likewise, with a tracker in place of a knob.
    static YControlValue* CreateByKindWithoutKnob(YControl& parent, YValueControlKind kind, const YContent& label,
                                                  YString controlName, YOwnedPointer<YValue> value);

    /// Null if there is none.
    YValue* GetValueObject(YRangeEnd end = YRangeEnd::Lower) const noexcept;
    void SetValueObject(YOwnedPointer<YValue> value, YRangeEnd end = YRangeEnd::Lower);

    /// The value's position, 0..1; 0 if there is none.
    double GetNormalized(YRangeEnd end = YRangeEnd::Lower) const;
    bool IsRange() const noexcept { return static_cast<bool>(upperValue_); }

    /// Whether it is a single value with a limited set of items.
    bool IsDiscrete() const;

    // What the gestures do. These three post `onChange` if they change a value.

    void StepBy(int steps, YRangeEnd end = YRangeEnd::Lower);
    void SetNormalized(double normalized, YRangeEnd end = YRangeEnd::Lower);
    void ResetToDefault();

    /// Offers the items of a discrete value. A long list in which many begin with the same word is shown as a modal
    /// window of buttons, so the control may be gone when this returns.
    void ShowValueMenu();

    /// Opens a modeless dialog in which the value is typed.
    void OpenTextEntry(YRangeEnd end = YRangeEnd::Lower);

    /// Puts a range in order and shows the present text.
    void Actualise() override;

    /// Also makes the values that the sub-elements "value" and "maxvalue" describe. Values that the control owned are
    /// deleted; a borrowed one stays unless its sub-element is there.
    void LoadAttributes(const YXMLItem& element) override;
    void UpdatePlacement() override;
    void PaintContent(YDrawer& drawer) override;

    /// Keeps the value's attribute, and that of the upper value in "MaxValue". Loading calls `changeCallback`.
    bool SaveState(YXMLItem& item) const override;
    void LoadState(const YXMLItem& item) override;

    bool valueMenuEnabled = true;
    bool textEntryEnabled = true;
    std::uint8_t valueBarAlpha = 0; ///< of a bar behind the text that shows the position; 0 for none

protected:
    /// The present text of the values.
    YContent BuildContent() const;

    /// Shows the present text and posts `onChange`.
    void ReportChange();

    /// Selects an item of a discrete value, and posts `onChange` even if it was selected before.
    void PickItem(int index);

private:
    void OnValueMenuPick();
    void OnTextEntered(const YString& text, YRangeEnd end);

    YOwnedPointer<YValue> value_;
    YOwnedPointer<YValue> upperValue_;

    // These stay after they have closed, until the next one opens.
    std::unique_ptr<YPopupMenu> valuePopup_;
    std::unique_ptr<YControl> textEntryDialog_;
};
