#pragma once

#include "gui/styles/definition/YStyleTables.h"
#include "gui/window/style/YStyle.h"

class YModule;

/// A style that takes its colours, sizes, fonts and pictures from a definition: a resource table whose index is an XML
/// document (see docs/styles.md). It knows the geometry of frames, and leaves the painting to its subclass.
///
/// A change has two steps. LoadResources() and LoadConfiguration() prepare the definition; LoadDefinition() puts it
/// to use. If that fails, the style goes on with the definition and the tables that it had. The entries of the
/// tables never move.
class YBaseStyle : public YStyle
{
public:
    /// The scales that a configuration may ask for.
    static constexpr double kMinResize = 0.8;
    static constexpr double kMaxResize = 2.0;

    // The definition. All of these throw YException.

    void LoadResources(YStream& stream) override;
    void SaveDefinition(YStream& stream) const override;

    /// A style without resources takes the standard ones; see LoadDefinitionResources().
    void LoadDefinition(YWindows& context) override;

    /// The attributes "maincolor0" to "maincolor3", "ResizeX" and "ResizeY". The saved scale is the one in use.
    void LoadConfiguration(const YXMLItem& item) override;
    void SaveConfiguration(YXMLItem& item) const override;

    YResourceTable& GetResources() const;

    // Changing a style that is in use

    /// LoadDefinition() once more, then RelayoutStyleWindows().
    void ApplyDefinition();
    void ApplyMainColors(const YMainColors& colors);

    /// Has every window that uses this style measured, laid out and painted afresh.
    void RelayoutStyleWindows() const;

    /// Through the pop-up service, which the editors fill in.
    [[nodiscard]] bool ShowConfigurationWindow(YControl* owner) override;

    // Tables

    const YStyleTables& GetTables() const noexcept { return tables_; }
    const YBitmap& GetIcon(YStdIcon icon) const override { return tables_.icons[icon]; }
    const YBitmap& GetBitmap(YStdBitmap bitmap) const override { return tables_.bitmaps[bitmap]; }
    const YFont& GetFont(YStdFont font) const override { return tables_.fonts[font]; }
    const YCursor& GetCursor(YStdCursor cursor) const override { return tables_.cursors[cursor]; }
    int GetMetric(YStdMetric metric) const override { return tables_.metrics[metric]; }
    int ScaleX(int length) const override { return tables_.ScaleX(length); }
    int ScaleY(int length) const override { return tables_.ScaleY(length); }

    /// In an inverted control the first five colours have the opposite brightness. Red, green and blue take a third
    /// of theirs from the text, so that they stand out wherever text does.
    YColor GetColor(YStdColor color, const YControl* control, YDrawState state) const override;
    std::uint8_t GetTextShadowAlpha(const YControl& control) const override;

    // Frames and sizes

    void AdjustRectForCaption(const YControl& control, YRect& rect) const override;
    int AddBorders(const YControl& control, YDirection direction, int length) const override;
    int RemoveBorders(const YControl& control, YDirection direction, int length) const override;
    YContentRects GetContentRects(const YControl& control) const override;
    bool HitTest(const YControl& control, YPoint point) const override;
    bool IsInCaptionArea(const YControl& control, YPoint point) const override;
    YSize GetMinimalClientSize(const YControl& control) const override;
    YSize GetDefaultSize(const YControl& control) const override;
    YSize GetCaptionExtent(const YControl& control) const override;
    YSize GetSizeForClient(const YControl& control, YSize client, bool inner) const override;

    /// Decides whether the control's colours are inverted.
    void PrepareControl(YControl& control) override;
    void ReleaseControl(YControl& /*control*/) override {}
    YControl* GetCaptionButtonControl(const YCaptionButton& /*button*/) const override { return nullptr; }

    /// From the top of the control to its content.
    virtual int GetCaptionHeight(YControlType type, YCaptionType captionType, bool plainFrame) const = 0;

    /// The frame's thickness on either side: around the children if `inner`, else around the control's own content.
    virtual YSize GetBorders(YControlType type, bool inner) const = 0;

protected:
    struct Definition
    {
        std::shared_ptr<YResourceTable> resources;
        YString styleName; ///< for a subclass that chooses among style files
    };

    /// Reads what the subclass adds to a definition. It may adjust the new tables, and changes nothing if it throws.
    virtual void LoadElements(const YStyleSource& source, YStyleTables& tables) = 0;

    /// Loads the module's resource "ystyle", or else the file "ystyle.yrf" beside the library or in the current
    /// folder. False if there is none of them.
    bool LoadDefinitionResources(const YModule& module);
    void LoadResourceFile(const YString& path);

    Definition definition_; ///< the next to be used

private:
    YSize GetFrameBorders(const YControl& control, bool inner) const;

    /// Reads a style that another table carries, in place where it stays in memory.
    void LoadPackedResources(const YResourceTable::Resource& packed);

    Definition definitionInUse_;
    YStyleTables tables_;
};
