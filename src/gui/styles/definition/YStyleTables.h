#pragma once

#include "gui/graphics/DrawingFlags.h"
#include "gui/graphics/bitmaps/YCursor.h"
#include "gui/graphics/drawers/YStdMetric.h"
#include "gui/graphics/fonts/YFont.h"
#include "gui/styles/definition/YEnumTable.h"
#include "gui/styles/definition/YStyleSource.h"
#include "gui/window/control/ControlTypes.h"
#include "values/enums/StandardResources.h"

/// Factors on the alpha of colours, for the states of a control.
struct YStateAlpha
{
    /// Multiplies the alpha by the factors of all that applies, and limits it to a byte.
    std::uint8_t Apply(std::uint8_t alpha, YDrawState state) const noexcept;
    YColor Apply(YColor color, YDrawState state) const noexcept { return color.WithAlpha(Apply(color.alpha, state)); }

    float disabled = 1.0f;
    float focused = 1.0f;
    float highlighted = 1.0f;
    float clicked = 1.0f;
};

/// How the text and the shapes of one type of control are drawn.
struct YContentRendering
{
    std::optional<bool> invert; ///< none: as in the parent
    std::uint8_t textShadowAlpha = 100;
};

/// Everything that a definition gives any style. It refers to nothing in the definition.
struct YStyleTables : YStyleSettings
{
    YStyleTables() = default;

    /// Throws YException. Missing "colors" and "contentrendering" elements are added to the document.
    explicit YStyleTables(const YStyleSource& source);

    /// Makes the minimal and the default size of the type at least `size`.
    void RaiseControlSizes(YControlType type, YSize size);

    YEnumTable<YControlType, YSize> defaultSizes;
    YEnumTable<YControlType, YSize> minimalSizes;
    YEnumTable<YStdMetric, int> metrics;
    YEnumTable<YStdIcon, YBitmap> icons;
    YEnumTable<YStdBitmap, YBitmap> bitmaps;
    YEnumTable<YStdFont, YFont> fonts;
    YEnumTable<YStdCursor, YCursor> cursors;
    YEnumTable<YStdColor, YColor> colors;
    YStateAlpha stateAlpha;
    YEnumTable<YControlType, YContentRendering> contentRendering;

private:
    void LoadSizes(const YXMLItem& root);
    void LoadMetrics(const YXMLItem& root);
    void LoadCursors(const YResourceTable& resources);
    void LoadColors(const YXMLItem& element);
    void LoadContentRendering(YXMLItem& element);
};
