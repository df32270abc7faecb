/*
 * Fills the element structs of a textured definition from XML and answers the few questions about
 * them that need arithmetic or a choice by state. A Load() passes the sub-elements for its
 * pictures on to YStyleImageStates and reads the remaining attributes itself. A required part that
 * is missing ends the load with an exception, and the fields assigned before it keep their new
 * values. The getters work only on what Load() stored, so they need no XML or source later.
 */
#include "gui/styles/definition/StyleElements.h"

#include "gui/graphics/colors/ColorText.h"

namespace
{
/// A control must be this many times as wide as its value button to have one.
constexpr double kValueButtonRoom = 1.3;

YStyleImageStates LoadPart(const YXMLItem& element, const YString& name, const YStyleSource& source)
{
    return {element.GetRequiredSubItem(name), source};
}

// Leaves the part untouched when there is no such sub-item, which is how a rotary element may lack
// any of its three parts.
void LoadOptionalPart(YStyleImageStates& part, const YXMLItem& element, const YString& name, const YStyleSource& source)
{
    if (const YXMLItem* const item = element.FindSubItem(name))
        part = {*item, source};
}
} // namespace

void YStyleCaption::Load(const YXMLItem& element, const YStyleSource& source)
{
    // The caption element doubles as its own image element: the required "normal" state is its
    // direct child, beside the caption attributes read below.
    image = {element, source};
    textColor = ColorFromHexText(element.GetAttribute("captiontextcolor", "FFFFFFFF"));
    textOp = ColorOpFromText(element.GetAttribute("captiontextop"));
    font = ParseEnumName<YStdFont>(element.GetAttribute("captionfont"));
    // Must be set before imageHeight, which falls back to this already scaled value. With a
    // captionheight of 20 and a vertical factor of 1.5, height is 30 and a missing
    // captionimageheight gives 45.
    height = source.ScaleY(ReadRequiredLength(element, "captionheight"));
    topBorder = ReadLength(element, "topborder");

    // Without the attribute the height is scaled a second time; definition files rely on it.
    imageHeight = source.ScaleY(ReadLength(element, "captionimageheight", height));
    contentTopBorder = ReadLength(element, "contenttopborder");
    contentBottomBorder = ReadLength(element, "contentbottomborder");
    contentLeftBorder = ReadLength(element, "contentleftborder");
    contentRightBorder = ReadLength(element, "contentrightborder");
    textOffset = ReadLength(element, "captiontextoffset");
    backgroundUnderCaption = element.GetAttributeInt("backgroundundercaption") != 0;
    centerText = element.GetAttributeInt("centertext", 1) != 0;
}

YRect YStyleCaption::GetContentRect(int width) const noexcept
{
    // The right and bottom coordinates name the last pixel inside, hence the - 1: a width of 200
    // with side borders of 5 and 25 gives x from 5 to 174. The vertical extent comes from
    // imageHeight, the bar itself, and not from height, which reaches down to the control's
    // content.
    return {contentLeftBorder, contentTopBorder, width - 1 - contentRightBorder, imageHeight - 1 - contentBottomBorder};
}

void YStyleCaptionedElement::Load(const YXMLItem& element, const YStyleSource& source)
{
    image = LoadPart(element, "image", source);
    // The positions are the ones FindCaption() computes from YCaptionType, so the order small,
    // normal, large has to match that enumeration.
    captions[0].Load(element.GetRequiredSubItem("smallcaption"), source);
    captions[1].Load(element.GetRequiredSubItem("normalcaption"), source);
    captions[2].Load(element.GetRequiredSubItem("largecaption"), source);
}

const YStyleCaption* YStyleCaptionedElement::FindCaption(YCaptionType type) const noexcept
{
    // The subtraction is unsigned, so a type below Small wraps round to a huge index and is
    // rejected by the same test as one past the end of the array.
    const std::size_t index = static_cast<std::size_t>(type) - static_cast<std::size_t>(YCaptionType::Small);
    return index < captions.size() ? &captions[index] : nullptr;
}

void YStyleButtonElement::Load(const YXMLItem& element, const YStyleSource& source)
{
    image = LoadPart(element, "image", source);
    contentMove = {ReadLength(element, "contentmovex"), ReadLength(element, "contentmovey")};
}

void YStyleCheckElement::Load(const YXMLItem& element, const YStyleSource& source)
{
    image = LoadPart(element, "image", source);
    on = LoadPart(element, "on", source);
    off = LoadPart(element, "off", source);
    grayed = LoadPart(element, "grayed", source);
}

const YStyleImageStates& YStyleCheckElement::GetMark(YCheckBoxState state) const noexcept
{
    if (state == YCheckBoxState::Off)
        return off;
    // Whatever is neither Off nor Grayed counts as on.
    return state == YCheckBoxState::Grayed ? grayed : on;
}

void YStyleSelectorElement::Load(const YXMLItem& element, const YStyleSource& source)
{
    image = LoadPart(element, "image", source);
    selector = LoadPart(element, "selector", source);
    selectorOverlay = element.GetAttributeInt("selectoroverlay") != 0;
    borderSize = ReadLength(element, "bordersize");

    // Cleared first, so that loading again from an element without the field does not keep the
    // previous one.
    valueButton.reset();
    if (element.GetAttributeInt("enablevaluebutton") == 0)
        return;
    // Once the field is enabled its sub-element is required; without it the load throws.
    valueButton = LoadPart(element, "valuebutton", source);
    // Changes only the first picture of the normal state. Its minimal width decides for which
    // rectangles that picture is chosen, and it enters the element size if minimalsizebycorners is
    // set.
    if (std::vector<YStyleImage>& images = valueButton->GetNormal().images; !images.empty())
        images.front().minimalSize.width = source.ScaleX(images.front().minimalSize.width);
}

std::optional<int> YStyleSelectorElement::GetValueButtonWidth(int controlWidth, int textWidth) const
{
    if (!valueButton)
        return {};
    // The field is as wide as its look or its text, whichever needs more, and is given up rather
    // than narrowed when the control is too small. A width of 50 needs 65, so a control 70 wide
    // gets 50 and one 60 wide gets none.
    const int width = std::max(valueButton->GetNormal().GetElementSize().width, textWidth);
    return width * kValueButtonRoom <= controlWidth ? std::optional(width) : std::nullopt;
}

void YStyleRotaryElement::Load(const YXMLItem& element, const YStyleSource& source)
{
    LoadOptionalPart(image, element, "image", source);
    LoadOptionalPart(selector, element, "selector", source);
    LoadOptionalPart(valueButton, element, "valuebutton", source);

    // A fresh object supplies the fallbacks, so the numbers stand only in the struct. Unlike the
    // parts above, a missing angle or ratio therefore returns to its default even if the field
    // held something else.
    const YStyleRotaryElement defaults;
    baseAngle = element.GetAttributeDouble("baseangle", defaults.baseAngle);
    selectorRatio = element.GetAttributeDouble("selectorratio", defaults.selectorRatio);
}

void YStyleLocatorElement::Load(const YXMLItem& element, const YStyleSource& source)
{
    image = LoadPart(element, "image", source);
    locator = LoadPart(element, "locator", source);
    arrowSize = ReadRequiredLength(element, "arrowsize");
}

void YStyleItemElement::Load(const YXMLItem& element, const YStyleSource& source)
{
    image = LoadPart(element, "image", source);
    item = LoadPart(element, "item", source);
    selectedItem = LoadPart(element, "selecteditem", source);
}

void YStyleItemPair::Load(const YXMLItem& element, const YStyleSource& source)
{
    selector = LoadPart(element, "selector", source);
    selectedItem = LoadPart(element, "selecteditem", source);
}

void YStyleIconSet::Load(const YXMLItem& element, const YStyleSource& source)
{
    // The same test that YStyleImage makes, so these icons are scaled under the same condition as
    // the style's pictures.
    const bool resampled = source.picturesAtScale && source.ResamplesPictures();
    const auto load = [&](const char* attribute) {
        const YString id = element.GetRequiredAttribute(attribute);
        return resampled ? source.LoadScaledImage(id) : source.LoadImage(id);
    };
    iconOn = load("iconon");
    iconOff = load("iconoff");
    iconGrayed = load("icongrayed");
    alpha = static_cast<std::uint8_t>(element.GetAttributeInt("alpha", 255));
}

const YBitmap& YStyleIconSet::GetIcon(YCheckBoxState state) const noexcept
{
    if (state == YCheckBoxState::Off)
        return iconOff;
    return state == YCheckBoxState::Grayed ? iconGrayed : iconOn;
}
