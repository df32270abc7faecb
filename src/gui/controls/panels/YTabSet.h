#pragma once

#include "gui/window/content/YContent.h"
#include "gui/window/control/YBinding.h"
#include "gui/window/control/YControl.h"

#include <memory>

class YButton;
class YPopupMenu;

/// A strip of tabs of which one is selected. It shows the page of that tab and hides the others.
///
///     auto& modes = panel.AddChild<YTabSet>("Mode", true);
///     modes.AddTab("Follower", &followerPage);
///     modes.AddTab("Envelope", &envelopePage);
///     modes.SetValue(&settings.mode);
///
/// A choice by the user posts `onChange`. Tabs that do not fit scroll, unless they are told to share the strip.
class YTabSet : public YControl
{
public:
    struct Tab
    {
        YContent content;
        YControlPointer page;  ///< any control of the window, which its own parent places
        int width = 0;         ///< of the content
        bool* check = nullptr; ///< gives the tab a check mark that toggles this variable
        YRect checkRect;       ///< where that mark was last painted
    };

    YTabSet(YControl* parent, YString tabSetName, bool fitAllButtons = false);
    ~YTabSet() override;

    /// Without a width the content is measured.
    Tab& AddTab(const YContent& content, YControl* page = nullptr, int width = 0);
    int GetTabCount() const noexcept { return tabs_.GetCount(); }
    Tab& GetTab(int index) { return tabs_[index]; }

    /// The index of the selected tab.
    int GetValue() const;
    /// Selects a tab, or binds the index to a variable. An index that changes is clamped to the tabs.
    void SetValue(const YBinding<int>& value, bool notify = false);

    /// Makes the tabs share the strip's width. There are then no scroll buttons and no context menu.
    void SetFitAllButtons(bool fitsAll);
    void ScrollToTab(int index);

    // Geometry, in local coordinates. Neighbouring tabs may overlap.

    YRect GetTabRect(int index) const;
    /// The first tab at the point, or -1.
    int HitTestTab(YPoint point) const;

    /// Reads "fitallbuttons", and a tab from each "item" in "items": its content and its "size".
    void LoadAttributes(const YXMLItem& element) override;
    YSize GetContentSize() const override;
    YStretch GetStretchDirections() const override { return fitAllButtons_ ? YStretch::None : YStretch::Both; }
    void UpdatePlacement() override;
    void PaintContent(YDrawer& drawer) override;
    /// Shows the selected page and scrolls to its tab.
    void Actualise() override;
    /// Offers keys to the shortcuts of the selected page.
    bool OnEvent(YControl* target, const YSystemEvent& event) override;
    bool HandleEvent(const YSystemEvent& event) override;
    YStdCursor GetCursor(YPoint localPoint, const YCursor*& ownCursor) const override;
    void GetHelp(YXMLItem& document) const override;
    bool IsFocusable() const override { return true; }
    /// Keeps "selected".
    bool SaveState(YXMLItem& item) const override;
    void LoadState(const YXMLItem& item) override;

    /// The user has toggled the check mark of the tab with this index.
    YEvent<YOnItemParams<int>> onTabCheck;

    /// Tabs that share the strip get the same width; otherwise each gets the same addition to its own.
    bool equalWidths = true;

protected:
    /// Paints what is on a tab.
    virtual void PaintTab(YDrawer& drawer, int index, const YRect& rect, YDrawState state);
    virtual void ShowContextMenu();

private:
    YButton& AddScrollButton(const YString& buttonName, YStdIcon icon, YLayout& layout);
    void UpdateScrollButtons();
    void OnScrollLeft();
    void OnScrollRight();
    void ShowSelectedPage();
    void PaintWholeTab(YDrawer& drawer, int index);
    void PressAt(YPoint point);
    void HoverAt(YPoint point);
    bool HandleArrowKey(const YSystemEvent& event);
    void OnMenuChoice();

    YList<Tab> tabs_;
    YBinding<int> selection_;
    bool fitAllButtons_;
    int hoveredTab_ = -1;
    int stripOffset_ = 0; ///< pixels by which the strip has scrolled to the left
    bool isActualising_ = false;
    YButton& scrollLeftButton_;
    YButton& scrollRightButton_;
    std::unique_ptr<YPopupMenu> contextMenu_;
};
