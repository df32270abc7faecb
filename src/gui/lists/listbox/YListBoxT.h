#pragma once

#include "gui/lists/listbox/YListBoxBase.h"

/// A list box that owns items of one type.
///
///     auto& list = window.AddChild<YListBoxT<YStringListBoxItem>>("styles");
///     list.AddItem("Standard");
///     list.onSelect.Connect(this, [&] { Preview(list.GetSelectedItem()->text); });
template <std::derived_from<YListBoxItemBaseWithFeatures> Item>
class YListBoxT : public YListBoxBase
{
public:
    YListBoxT(YControl* parent, YString listName) : YListBoxBase(parent, std::move(listName)) {}

    /// Appends `Derived(arguments...)`.
    template <std::derived_from<Item> Derived = Item, typename... Arguments>
    Derived& AddItem(Arguments&&... arguments)
    {
        const auto lock = LockForWriting();
        Derived& item = items_.Emplace<Derived>(std::forward<Arguments>(arguments)...);
        if (placed)
            Actualise();
        return item;
    }

    /// Throws YException for an invalid index. Call Actualise() after changing an item.
    Item& GetItem(int index) { return static_cast<Item&>(items_[index]); }
    const Item& GetItem(int index) const { return static_cast<const Item&>(items_[index]); }

    /// The current one; null in an empty list.
    Item* GetSelectedItem() { return static_cast<Item*>(items_.TryGet(GetCurrent())); }

    YEvent<YOnItemParams<Item*>> onCheck;

protected:
    void PostCheckEvent(Row& item) override { onCheck.Post({{this}, static_cast<Item*>(&item)}); }

    void CancelEventsOf(const Row& item) override
    {
        onCheck.CancelPendingIf([&](const YOnItemParams<Item*>& params) { return params.item == &item; });
    }
};
