#pragma once

#include "core/object/YVariant.h"
#include "gui/window/content/YContent.h"
#include "gui/window/control/YControl.h"

#include <memory>

class YMenu;
class YMenuItem;

/// A strip of items along a window. Each item drops a menu down below itself, or acts as a button of its own.
///
///     auto file = std::make_unique<YMenu>();
///     file->AddItem("Open", YStdIcon::Open, kOpen);
///     auto& bar = window.AddChild<YMenuBar>("bar");
///     bar.AddItem("File", std::move(file));
///     bar.AddItem("About");
///     bar.onMenu.Connect(this, &Editor::OnMenu);
///
/// A press on an item with a menu arms the bar. While it is armed, the item under the pointer, or the one that the
/// arrow keys reach, shows its menu. A second press, choosing in the menu or Escape disarm it. Choosing an item of a
/// menu, or pressing an item without one, posts `onMenu`. A disabled item takes no press and opens no menu.
class YMenuBar : public YControl
{
public:
    static constexpr int kNoItem = -1;

    class Item : public YObject
    {
    public:
        /// A menu that the item does not own may be destroyed first; the item then has none.
        Item(const YContent& shown, YMenu* menu, std::unique_ptr<YMenu> ownMenu);
        ~Item() override;

        YMenu* GetMenu() const noexcept;

        YContent content;
        bool enabled = true;
        YVariant userData;
        YEvent<> onClick; ///< posted when the item, having no menu, is pressed

    private:
        friend class YMenuBar;

        YControlPointer menu_;
        std::unique_ptr<YMenu> ownMenu_;
        YSize size_; ///< of the content, as last measured
    };

    /// What `onMenu` tells.
    struct YOnMenuParams : YOnNotifyParams
    {
        YMenu* menu = nullptr;       ///< null when an item without a menu was pressed
        YMenuItem* chosen = nullptr; ///< the item chosen in that menu
        Item* barItem = nullptr;     ///< the bar's item that was pressed, or whose menu it was
    };

    YMenuBar(YControl* parent, YString barName);
    ~YMenuBar() override;

    /// The bar owns the menu.
    Item& AddItem(const YContent& content, std::unique_ptr<YMenu> menu);

    /// The menu stays the caller's; without one the item acts as a button.
    Item& AddItem(const YContent& content, YMenu* menu = nullptr);

    int GetCount() const noexcept { return items_.GetCount(); }
    Item& GetItem(int index) { return items_[index]; }

    /// The highlighted item, or kNoItem.
    int GetCurrent() const noexcept { return current_; }

    /// Highlights an item; while the bar is armed, its menu drops down. kNoItem highlights none.
    void SetCurrent(int index);
    bool IsArmed() const noexcept { return armed_; }

    // Geometry, in local coordinates. Neighbouring items may overlap.

    /// The item's whole column, from the top of the bar to its bottom; empty for an invalid index.
    YRect GetItemRect(int index) const;

    /// The first item whose column holds that x; kNoItem if none does.
    int ItemFromPoint(YPoint localPoint) const;

    /// Reads an item from each sub-element "item": its content, and a menu from "item" elements inside it.
    void LoadAttributes(const YXMLItem& element) override;
    YSize GetContentSize() const override;
    void UpdatePlacement() override;
    void PaintContent(YDrawer& drawer) override;
    bool HandleEvent(const YSystemEvent& event) override;
    YStdCursor GetCursor(YPoint localPoint, const YCursor*& ownCursor) const override;

    YEvent<YOnMenuParams> onMenu;

protected:
    /// Draws what is on an item.
    virtual void PaintItem(YDrawer& drawer, int index, const YRect& rect, YDrawState state);

private:
    /// What the style puts around an item's content.
    struct Metrics
    {
        explicit Metrics(const YStyle& style);
        int GetStep() const noexcept { return left + right - overlap; }

        int left;
        int right;
        int overlap;
    };

    Item& Append(std::unique_ptr<Item> item);
    YSize MeasureItem(const Item& item, const YDrawer& drawer, int height) const;
    void MeasureItems(int height);
    YMenu* GetOpenableMenu(int index);
    bool HideMenuOf(int index);
    bool DropDown(int index);
    void OpenMenuOfItem(int index);
    void PressAt(int index);
    bool HandleKey(const YSystemEvent& event);
    void OnMenuClosed(const YSystemEvent& event);
    void PaintWholeItem(YDrawer& drawer, int index, const YRect& clip);

    YList<Item> items_;
    int current_ = kNoItem;
    bool armed_ = false;
};
