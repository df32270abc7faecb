// The menus and the dialog of a value control. Each first ends the mouse capture, which would keep the mouse from it.
#include "gui/controls/buttons/YButton.h"
#include "gui/controls/values/ValueItems.h"
#include "gui/controls/values/YControlValue.h"
#include "gui/controls/windows/YWindowMenu.h"
#include "gui/window/layouts/YLayoutSide.h"
#include "gui/window/system/YWindows.h"

namespace
{
/// The modal result of the first item's button; it lies above all the standard ones.
constexpr int kFirstItemResult = 100;

std::vector<YString> ListItems(const YValue& value)
{
    std::vector<YString> texts;
    for (int index = 0; index < value.GetCount(); ++index)
        texts.push_back(value.GetIndexText(index));
    return texts;
}

/// Shows the items as buttons, with a layout for each group. Returns the one picked, or a negative number.
[[nodiscard]] int ChooseFromGroups(YControl& owner, std::span<const YString> texts, std::span<const int> groupStarts)
{
    YWindowMenu menu(owner.name + "Menu");
    menu.InheritStyle(&owner);
    for (int index = 0; const YString& text : texts)
    {
        if (std::ranges::binary_search(groupStarts, index))
            menu.AddLayout<YLayoutLeft>();
        auto& button = menu.AddChild<YButton>(YString::FromInt(index), text);
        button.modalValue = YModalValue{kFirstItemResult + index++};
        button.shrinkToMinimal = true; // the window is measured from minimal sizes, and must show every column
        menu.GetLastLayout()->AddLoaded(button);
    }

    menu.CalculateMinimalSize();
    menu.PlaceWindowAt(owner.GetScreenMousePosition());
    return static_cast<int>(menu.ShowModal(&owner)) - kFirstItemResult;
}

std::unique_ptr<YPopupMenu> CreateMenu(std::span<const YString> texts, int columns)
{
    std::unique_ptr<YPopupMenu> menu = YWindows::Get().popups.createMenu({});
    for (int index = 0; const YString& text : texts)
        menu->AddChoice(text, index++, true);
    if (columns > 0)
        menu->SetColumnCount(columns);
    return menu;
}
} // namespace

void YControlValue::ShowValueMenu()
{
    if (!valueMenuEnabled || !IsDiscrete())
        return;

    const YControlPointer self(this);
    const std::vector<YString> texts = ListItems(*value_);
    const int columns = value_->GetMenuColumns();
    EndMouseCapture();
    if (!self)
        return;

    if (const std::vector<int> groupStarts = GroupItemsByFirstWord(texts); !groupStarts.empty())
    {
        const int index = ChooseFromGroups(*this, texts, groupStarts);
        if (self)
            PickItem(index);
        return;
    }

    valuePopup_.reset();
    valuePopup_ = CreateMenu(texts, columns);
    valuePopup_->GetMenuWindow().onClose.Connect(this, &YControlValue::OnValueMenuPick);
    valuePopup_->GetMenuWindow().ShowModeless(this);
}

void YControlValue::OnValueMenuPick()
{
    // Null for a menu that closes because it is being replaced.
    if (valuePopup_ != nullptr)
        PickItem(valuePopup_->GetChoice());
}

void YControlValue::PickItem(int index)
{
    const auto lock = LockForWriting();
    if (!value_ || index < 0 || index >= value_->GetCount())
        return;
    value_->SetIndex(index);
    ReportChange();
    UpdateLayout();
}

void YControlValue::OpenTextEntry(YRangeEnd end)
{
    const YControlPointer self(this);
    EndMouseCapture();
    const YValue* const value = self ? GetValueObject(end) : nullptr;
    if (value == nullptr)
        return;

    textEntryDialog_.reset();
    const YString message = TranslateText(end == YRangeEnd::Upper ? "Enter new maximum value" : "Enter new value");
    auto dialog = YWindows::Get().popups.openValueEntry(*this, message, *value, [this, self, end](const YString& text) {
        if (self)
            OnTextEntered(text, end);
    });
    if (self)
        textEntryDialog_ = std::move(dialog);
}

void YControlValue::OnTextEntered(const YString& text, YRangeEnd end)
{
    const auto lock = LockForWriting();
    if (YValue* const value = GetValueObject(end))
    {
        value->SetText(text);
        ReportChange();
    }
}
