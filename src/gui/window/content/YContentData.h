#pragma once

#include "core/object/YOwnedPointer.h"
#include "core/object/YVariant.h"
#include "core/text/YString.h"
#include "gui/graphics/DrawingFlags.h"
#include "gui/graphics/colors/YColor.h"
#include "gui/window/content/YContentObject.h"
#include "gui/window/layouts/YAlignment.h"
#include "values/enums/StandardResources.h"

#include <functional>
#include <optional>
#include <variant>

class YAlphaMask;
class YBitmap;
class YSTML;
class YXMLItem;

/// Where the image of a content stands, seen from its text.
enum class YImagePosition : std::int32_t
{
    Right,
    Left,
    Below,
    Above,
};

/// How a content looks, whatever it shows.
struct YContentFormat
{
    TextLayoutFlags textFlags = TextLayoutFlags::VCenter;
    std::uint8_t textAlpha = 255; ///< scales the alpha of the text's colour
    YStdColor textColorIndex = YStdColor::Text;
    std::optional<YColor> textColor; ///< replaces the style's colour
    std::optional<YStdFont> fontId;  ///< none: the control's own font

    YImageAlignment imageFlags = YImageAlignment::Center;
    std::uint8_t imageAlpha = 255; ///< scales the opacity of the control's state
    YStdColor maskColorIndex = YStdColor::Shape;
    YImagePosition imagePosition = YImagePosition::Left;
    int imageGap = 0; ///< pixels between image and text, if that is more than the style leaves

    std::optional<int> marginX; ///< pixels on either side; none: the style's
    std::optional<int> marginY;

    /// Where the content goes in a larger rectangle. Left and top stand for the whole width and height.
    YAlignment alignment = YAlignment::Left | YAlignment::Top;
};

/// The record behind a YContent: what it shows, and how. Change it through YContent::Edit().
///
/// A content object comes before rich text, and rich text before text and image. Bitmaps and masks are borrowed and
/// must outlive the content.
class YContentData : public YContentFormat
{
public:
    /// Providers are asked at every measuring and drawing, on the thread that does it.
    using TextProvider = std::function<YString(const YContent&)>;
    using ImageProvider = std::function<const YBitmap*(const YContent&)>;
    using MaskProvider = std::function<const YAlphaMask*(const YContent&)>;
    using DrawProvider = std::function<void(const YContent&, YDrawer&, const YRect&)>;

    YContentData();

    /// Copies the rich text and an owned content object. An owned user value stays with the original.
    YContentData(const YContentData& other);
    YContentData& operator=(const YContentData&) = delete;
    ~YContentData();

    /// Shows nothing, in the default format. Only the alignment stays.
    void Clear();

    void SetText(YString text) { text_ = std::move(text); }
    void SetTextProvider(TextProvider provider) { text_ = std::move(provider); }

    void SetBitmap(const YBitmap* bitmap) { image_ = bitmap; }
    void SetMask(const YAlphaMask* mask) { image_ = mask; }
    void SetStdImage(YStdIcon icon) { image_ = icon; }
    void SetStdBitmap(YStdBitmap bitmap) { image_ = bitmap; }
    void SetImageProvider(ImageProvider provider) { image_ = std::move(provider); }

    /// A mask drawn for the scale that it is measured at, which may change between two measurings.
    void SetMaskProvider(MaskProvider provider) { image_ = std::move(provider); }

    void SetMargins(int x, int y);

    /// Clears the content first, so set the format afterwards.
    void SetRichText(std::unique_ptr<YSTML> document);

    /// Likewise from markup. Its paragraphs do not wrap if the text flags said SingleLine.
    void SetSTML(const YString& markup);

    void SetObject(YOwnedPointer<YContentObject> object) { object_ = std::move(object); }

    /// Draws in place of a content object, and takes no room.
    void SetDrawProvider(DrawProvider provider) { drawProvider_ = std::move(provider); }

    /// Reads "stml" or else "text" and "icon" or "bitmap"; then "font", "alignment", "borderx", "bordery" and
    /// "spacebetweentextandbitmap". Throws YException for an unknown alignment.
    void LoadAttributes(const YXMLItem& item);

    /// An empty text counts.
    bool HasText() const noexcept { return !std::holds_alternative<std::monostate>(text_); }
    bool HasImage() const noexcept { return !std::holds_alternative<std::monostate>(image_); }

    /// Null for any other content.
    const YSTML* GetRichText() const noexcept { return richText_.get(); }

    /// Free for whoever holds the content.
    YVariant userValue = YVariant::FromInt(0);

private:
    friend class YContent;
    friend class YTextAndImage;

    std::variant<std::monostate, YString, TextProvider> text_;
    std::variant<std::monostate, const YBitmap*, const YAlphaMask*, YStdIcon, YStdBitmap, ImageProvider, MaskProvider>
        image_;
    std::unique_ptr<YSTML> richText_;
    YOwnedPointer<YContentObject> object_;
    DrawProvider drawProvider_;
};
