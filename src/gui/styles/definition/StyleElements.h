#pragma once

#include "gui/styles/definition/YStyleImageStates.h"
#include "gui/window/control/ControlTypes.h"
#include "values/enums/StandardResources.h"

// The kinds of element in a textured definition. Each Load() throws YException for a missing or damaged part.

/// A caption bar of one size.
struct YStyleCaption
{
    void Load(const YXMLItem& element, const YStyleSource& source);

    /// Where the text and the buttons go, in a control of that width.
    YRect GetContentRect(int width) const noexcept;

    YStyleImageStates image;
    YColor textColor = kOpaqueWhite;
    YColorOp textOp = YColorOp::Alphablend;
    YStdFont font = YStdFont::Normal;
    int height = 0;      ///< down to the control's content
    int topBorder = 0;   ///< added to the height, unless the control has the plain frame
    int imageHeight = 0; ///< of the bar itself
    int contentTopBorder = 0;
    int contentBottomBorder = 0;
    int contentLeftBorder = 0;
    int contentRightBorder = 0;
    int textOffset = 0;                  ///< downwards
    bool backgroundUnderCaption = false; ///< the frame starts below the bar instead of lying behind it
    bool centerText = true;
};

/// The frame of a window, a panel, a plain control, an edit or a menu.
struct YStyleCaptionedElement
{
    void Load(const YXMLItem& element, const YStyleSource& source);

    /// Null for YCaptionType::None.
    const YStyleCaption* FindCaption(YCaptionType type) const noexcept;

    YStyleImageStates image;
    std::array<YStyleCaption, 3> captions; ///< small, normal and large
};

struct YStyleButtonElement
{
    void Load(const YXMLItem& element, const YStyleSource& source);

    YStyleImageStates image;
    YPoint contentMove; ///< while it is pressed
};

struct YStyleCheckElement
{
    void Load(const YXMLItem& element, const YStyleSource& source);
    const YStyleImageStates& GetMark(YCheckBoxState state) const noexcept;

    YStyleImageStates image; ///< behind the mark and the label
    YStyleImageStates on;
    YStyleImageStates off;
    YStyleImageStates grayed;
};

/// A tracker or a progress bar.
struct YStyleSelectorElement
{
    void Load(const YXMLItem& element, const YStyleSource& source);

    /// The width of the field for the text, at least `textWidth`, in a control of that width; none if there is no
    /// field or no room for it.
    std::optional<int> GetValueButtonWidth(int controlWidth, int textWidth = 0) const;

    YStyleImageStates image;    ///< the track
    YStyleImageStates selector; ///< as long as the track, but shown only between the two positions
    std::optional<YStyleImageStates> valueButton;
    bool selectorOverlay = false; ///< the track is also drawn behind the selector
    int borderSize = 0;           ///< from each end of the track to the end of the range
};

/// A rotator or a knob.
struct YStyleRotaryElement
{
    /// A part that the element lacks stays as it was.
    void Load(const YXMLItem& element, const YStyleSource& source);

    YStyleImageStates image;    ///< the dial
    YStyleImageStates selector; ///< the pointer
    YStyleImageStates valueButton;
    double baseAngle = 0.785398; ///< radians from straight down to either end of the travel
    double selectorRatio = 0.5;  ///< the pointer's distance from the centre, as a share of the radius
};

/// A scroll bar.
struct YStyleLocatorElement
{
    void Load(const YXMLItem& element, const YStyleSource& source);
    int GetMinimalLocatorLength() const noexcept { return locator.GetNormal().size.height; }

    YStyleImageStates image;   ///< the track with its arrows
    YStyleImageStates locator; ///< the thumb
    int arrowSize = 0;
};

/// A tab set or a menu bar.
struct YStyleItemElement
{
    void Load(const YXMLItem& element, const YStyleSource& source);

    YStyleImageStates image;
    YStyleImageStates item;
    YStyleImageStates selectedItem;
};

/// The marks behind the items of a list, a tree or a menu.
struct YStyleItemPair
{
    void Load(const YXMLItem& element, const YStyleSource& source);

    YStyleImageStates selector; ///< the current item
    YStyleImageStates selectedItem;
};

/// The check marks of those items.
struct YStyleIconSet
{
    void Load(const YXMLItem& element, const YStyleSource& source);
    const YBitmap& GetIcon(YCheckBoxState state) const noexcept;

    YBitmap iconOn;
    YBitmap iconOff;
    YBitmap iconGrayed;
    std::uint8_t alpha = 255;
};
