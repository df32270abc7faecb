#pragma once

#include "gui/styles/YBaseStyle.h"
#include "gui/styles/definition/YTexturedElements.h"

/// The style that paints every control from the elements of its definition, and builds the buttons of caption bars.
class YTexturedStyle : public YBaseStyle
{
public:
    /// The name of the style that every library carries.
    static constexpr const char* kStandardStyleName = "Silver (standard sliders)";

    /// That of a style file.
    static constexpr const char* kFileExtension = "yrf";

    YStyleDescription GetDescription() const override;

    /// "YTexturedStyles" in the user's application data if it is there, else in the common one.
    YString GetFolderName() const override;

    /// The files in that folder, sorted and without their extension.
    YStringList GetStyleFileNames() const;

    /// What the user may choose from: the style that every library carries, and the files of the folder, sorted
    /// ignoring case and accents. A file named as the standard style is listed once, and takes its place.
    YStringList GetStyleNames() const;

    /// Loads the file that "Style" names, and then configures it as the base does. In place of a missing file it takes
    /// the library's own style if "Style" names that, else "Default", or else the folder's first, or else the standard
    /// style.
    void LoadConfiguration(const YXMLItem& item) override;
    void SaveConfiguration(YXMLItem& item) const override;

    /// That of the style that LoadConfiguration() has really taken.
    const YString& GetStyleName() const noexcept { return definition_.styleName; }
    const YTexturedElements& GetElements() const noexcept { return *elements_; }

    int GetCaptionHeight(YControlType type, YCaptionType captionType, bool plainFrame) const override;
    YSize GetBorders(YControlType type, bool inner) const override;
    YSize GetCaptionExtent(const YControl& control) const override;
    int MeasureCaptionWidth(YControl& control) const override;
    YContentRects GetContentRects(const YControl& control) const override;

    void PrepareControl(YControl& control) override;
    void PlaceCaptionButtons(YControl& control) override;
    void ReleaseControl(YControl& control) override;
    YControl* GetCaptionButtonControl(const YCaptionButton& button) const override;

    void PaintControl(YControl& control, YDrawer& drawer) const override;
    void OffsetPressedContent(const YControl& control, YRect& rect) const override;
    double GetTrackerValueAt(const YControl& tracker, int x) const override;
    YRect GetTrackerValueButtonRect(const YControl& tracker) const override;
    void HandleScrollBarMouse(YControl& scrollBar, const YSystemEvent& event) const override;
    YStdCursor GetScrollBarCursor(const YControl& scrollBar, YPoint point) const override;
    void DrawCheckIcon(const YControl& control, YDrawer& drawer, YItemLook look, const YRect& rect) const override;
    void PaintListItem(const YControl& control, YDrawer& drawer, const YRect& rect, YItemLook look,
                       bool current) const override;
    void PaintTreeCross(const YControl& control, YDrawer& drawer, const YRect& rect, YPoint crossing,
                        bool open) const override;

    /// Dotted in the drawer that the control was given; solid in a sub-drawer, which has no pixels of its own.
    void PaintTreeLines(const YControl& control, YDrawer& drawer, YPoint from, YPoint to) const override;
    void PaintTab(const YControl& control, YDrawer& drawer, const YRect& rect, bool selected) const override;
    void PaintMenuBarItem(const YControl& control, YDrawer& drawer, const YRect& rect, bool selected,
                          bool enabled) const override;
    void PaintSplitter(const YControl& control, YDrawer& drawer, const YRect& rect, YDirection along,
                       bool pressed) const override;

    YString defaultStyleName = "Default"; ///< for a configuration that names no style

private:
    void LoadElements(const YStyleSource& source, YStyleTables& tables) override;

    /// The first of the candidates that has a file; nothing for the library's own style.
    std::optional<YString> ChooseStyleFile(const YString& wanted) const;
    YString GetStylePath(const YString& name) const;

    const YStyleLocatorElement& GetScrollBarElement(const YControl& scrollBar) const noexcept;

    std::unique_ptr<const YTexturedElements> elements_ = std::make_unique<YTexturedElements>();
};
