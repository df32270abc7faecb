#pragma once

#include "core/object/YOwnedPointer.h"
#include "gui/window/content/YContent.h"
#include "gui/window/control/YBinding.h"
#include "gui/window/control/YControl.h"
#include "values/YValue.h"

#include <vector>

/// A row or a column of equal cells of which one is selected. The items are those of a discrete value, which the
/// selection mirrors, or are added one by one. The user's choice posts `onChange`.
///
/// With `isDefault` it is tinted as if it had the focus.
class YSelector : public YControl
{
public:
    static constexpr int kNoItem = -1;

    YSelector(YControl* parent, YString selectorName, YOwnedPointer<YValue> value = {});

    /// Replaces the items with those of the value and selects its present one.
    void SetValueObject(YOwnedPointer<YValue> value);
    YValue* GetValueObject() const noexcept { return value_.Get(); }

    void AddItem(const YContent& content);
    int GetItemCount() const noexcept { return static_cast<int>(items_.size()); }
    const YContent& GetItem(int index) const { return items_.at(static_cast<std::size_t>(index)); }

    /// Binds or sets the selected index, which is then clamped to the items and written to the value.
    void SetValue(const YBinding<int>& binding, bool notify = false);
    int GetIndex() const;

    /// Local; empty for an index without an item.
    YRect GetItemRect(int index) const;

    /// The item at a local point, or kNoItem.
    int GetItemAt(YPoint localPoint) const;

    /// Follows the value, without an event.
    void Actualise() override;
    YSize GetContentSize() const override;
    void UpdatePlacement() override;
    void PaintContent(YDrawer& drawer) override;
    bool HandleEvent(const YSystemEvent& event) override;
    YStdCursor GetCursor(YPoint /*localPoint*/, const YCursor*& /*ownCursor*/) const override
    {
        return YStdCursor::Link;
    }

    /// Keeps "selected".
    bool SaveState(YXMLItem& item) const override;
    void LoadState(const YXMLItem& item) override;

    bool vertical = false;          ///< the cells are stacked
    bool gradientSelection = false; ///< the selected cell is a solid gradient instead of a tint

private:
    int ClampIndex(int index) const noexcept;
    void SetHoverItem(int index);
    bool HandleKey(const YSystemEvent& event);
    void PaintItem(YDrawer& drawer, int index, YColor color);

    std::vector<YContent> items_;
    YBinding<int> index_;
    int hoverItem_ = kNoItem;
    YOwnedPointer<YValue> value_;
};
