#pragma once

#include "data/xml/YXMLItem.h"
#include "support/gui/window/WindowTest.h"

/// FixedStyle with scroll bars that work, and a text part for trackers.
class FixedControlStyle : public FixedStyle
{
public:
    static constexpr int kArrowLength = 10;
    static constexpr int kMinimalThumbLength = 8;
    static constexpr int kTextPartWidth = 40;

    void PaintControl(YControl& control, YDrawer& drawer) const override;
    void HandleScrollBarMouse(YControl& scrollBar, const YSystemEvent& event) const override;
    YStdCursor GetScrollBarCursor(const YControl& scrollBar, YPoint point) const override;

    /// A pixel is a hundredth, whatever the tracker's width.
    double GetTrackerValueAt(const YControl& /*tracker*/, int x) const override { return x / 100.0; }
    YRect GetTrackerValueButtonRect(const YControl& tracker) const override;
};

/// WindowTest in that style, with the basic controls' XML creators, and with menus and a value entry that only record.
class ControlTest : public WindowTest
{
protected:
    /// A menu without a look.
    struct Menu : YPopupMenu
    {
        void AddChoice(const YContent& content, int choice, bool enabled) override;
        void SetColumnCount(int /*count*/) override {}
        YControl& GetMenuWindow() override { return window; }
        int GetChoice() const override { return picked; }

        std::vector<YString> texts;
        std::vector<int> choices;
        std::vector<bool> enabledChoices;
        int picked = kNoChoice;
        YWindow window{"menu"};
    };

    /// The latest request for a value's text.
    struct Entry
    {
        YString caption;
        YString text;
        YPopupService::TextHandler enter;
    };

    ControlTest();

    static YXMLItem ParseXml(std::string_view text);

    /// Builds the control that one element describes, as a child of the window.
    template <typename T>
    T& Load(const std::string& element)
    {
        window.LoadAttributes(ParseXml("<window>" + element + "</window>"));
        return dynamic_cast<T&>(*window.GetChildren().Last());
    }

    /// Has `changes` count the control's change events.
    template <typename T>
    T& Watch(T& control)
    {
        control.onChange.Connect(&window, [this] { ++changes; });
        return control;
    }

    /// Closes the latest menu with the item at that place in it.
    void Pick(std::size_t item);

    int changes = 0;
    Menu* menu = nullptr; ///< the latest one, which its control owns
    std::optional<Entry> entry;
};
