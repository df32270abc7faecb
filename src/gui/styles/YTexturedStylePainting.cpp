// The backgrounds of controls, and the parts that they ask for.
#include "gui/controls/buttons/YCheckBox.h"
#include "gui/controls/labels/YProgressBar.h"
#include "gui/controls/scrolling/YScrollBar.h"
#include "gui/controls/values/YTracker.h"
#include "gui/graphics/drawers/YDrawerToYBitmap.h"
#include "gui/graphics/kernels/Lines.h"
#include "gui/styles/YTexturedStyle.h"
#include "gui/styles/painting/FramePainting.h"
#include "gui/styles/painting/ValuePainting.h"

// Any control may be given any type, so none of this takes the class for granted.
namespace
{
// Pixels left free between the circle of a tree cross and the sides of its rectangle.
constexpr int kTreeCrossMargin = 2;

// A control that holds no value counts as standing at the lower end.
double PositionOf(const YControl& control, YRangeEnd end = YRangeEnd::Lower)
{
    const auto* const valueControl = dynamic_cast<const YControlValue*>(&control);
    return valueControl != nullptr ? valueControl->GetNormalized(end) : 0.0;
}

// The part of the scale to be shown as filled. A range from 0.2 to 0.7 gives {0.2, 0.7}, while a
// single value of 0.7 gives {0.0, 0.7}. The progress bar is asked first, as it has its own
// position.
YSelectorSpan SpanOf(const YControl& control)
{
    if (const auto* const bar = dynamic_cast<const YProgressBar*>(&control))
        return {0.0, bar->GetPosition()};

    const auto* const valueControl = dynamic_cast<const YControlValue*>(&control);
    if (valueControl != nullptr && valueControl->IsRange())
        return {PositionOf(control), PositionOf(control, YRangeEnd::Upper)};
    return {0.0, PositionOf(control)};
}

// Empty if the control shows no value button. Painting, mouse positions and content rectangles all
// get the width from here, so that they agree. It depends on the widest text, not on the current
// one, which keeps the button from changing its size as the value moves.
std::optional<int> ValueButtonWidthOf(const YControl& control, const YStyleSelectorElement& element)
{
    const auto* const tracker = dynamic_cast<const YTracker*>(&control);
    if (tracker == nullptr || !tracker->showTextPart)
        return {};
    return element.GetValueButtonWidth(control.GetCurrentSize().width, tracker->GetWidestTextWidth());
}

void PaintCheckBox(const YTexturedStyle& style, const YControl& control, YDrawer& drawer)
{
    const auto* const box = dynamic_cast<const YCheckBox*>(&control);
    // Membership in a group is what makes a check box a radio button; there is no control type for
    // it.
    const bool isRadio = box != nullptr && box->GetGroup() != nullptr;
    const YStyleCheckElement& element = isRadio ? style.GetElements().radioButton : style.GetElements().checkBox;
    YRect rect = control.GetLocalRect();
    // The image covers the whole control, and is drawn even if the control is not really a check
    // box. Only the mark needs the class.
    element.image.Draw(drawer, rect, control.GetState());
    if (box == nullptr)
        return;

    // Local coordinates start at the left edge, so this narrows the rectangle to the icon column
    // and keeps the mark off the caption.
    rect.right = style.GetMetric(YStdMetric::CheckBoxIconSize);
    const YCheckBoxState check = box->GetCheckState();
    // An image that the box brings along for its state goes before the mark of the style.
    if (const YCheckBox::StateImage own = box->GetStateImage(check); own.bitmap != nullptr)
        drawer.BitBltAligned(rect, *own.bitmap, own.bitmap->GetRect(), YImageAlignment::Center, own.alpha);
    else
        element.GetMark(check).DrawAligned(drawer, rect, control.GetState());
}

// The control is not const because painting also brings the bar's thumb up to date, from the arrow
// size and the minimal length that this style prescribes.
void PaintScrollBar(const YStyleLocatorElement& element, YControl& control, YDrawer& drawer)
{
    element.image.Draw(drawer, control.GetLocalRect(), control.GetState());
    if (auto* const bar = dynamic_cast<YScrollBar*>(&control))
        element.locator.Draw(drawer, bar->UpdateThumb(element.arrowSize, element.GetMinimalLocatorLength()),
                             control.GetState());
}

// Takes the enabled flag away but never adds it: an enabled item in a disabled control is still
// drawn disabled.
YDrawState StateOfItem(const YDrawer& drawer, bool isEnabled)
{
    return isEnabled ? drawer.GetState() : WithFlags(drawer.GetState(), YDrawState::Enabled, false);
}
} // namespace

// Picks the painter by controlType alone. The types with moving parts have their own cases; the
// others get a frame or, failing that, a plain background, and a type with neither is left
// unpainted.
void YTexturedStyle::PaintControl(YControl& control, YDrawer& drawer) const
{
    const YRect rect = control.GetLocalRect();
    const YDrawState state = control.GetState();
    switch (control.controlType)
    {
    case YControlType::CheckBox:
        PaintCheckBox(*this, control, drawer);
        break;
    case YControlType::Tracker:
        PaintSelector(elements_->tracker, drawer, rect, state, SpanOf(control),
                      ValueButtonWidthOf(control, elements_->tracker));
        break;
    case YControlType::ProgressBar:
        PaintSelector(elements_->progressBar, drawer, rect, state, SpanOf(control), {});
        break;
    case YControlType::Rotator:
        PaintRotator(elements_->rotator, drawer, rect.GetSize(), state, PositionOf(control));
        break;
    case YControlType::Knob:
        PaintKnob(elements_->knob, drawer, rect.GetSize(), state, PositionOf(control));
        break;
    case YControlType::HScrollBar:
    case YControlType::VScrollBar:
        PaintScrollBar(GetScrollBarElement(control), control, drawer);
        break;
    default:
        if (const YStyleCaptionedElement* const frame = elements_->FindFrame(control.controlType))
            PaintCaptionedElement(*frame, GetTables(), control, drawer);
        else if (const YStyleImageStates* const background = elements_->FindBackground(control.controlType))
            background->Draw(drawer, rect, state);
    }

    // Comes after the background, which would otherwise cover the grip. One resizable direction is
    // enough.
    if (control.controlType == YControlType::Window && (control.resizableAcross || control.resizableDown))
        PaintResizeGrip(drawer, rect);
}

// Shifts the content of a pressed button by the distance set for its kind. Other types, and
// buttons that are not pressed, leave the rectangle untouched.
void YTexturedStyle::OffsetPressedContent(const YControl& control, YRect& rect) const
{
    const bool isButton = control.controlType == YControlType::Button;
    if ((isButton || control.controlType == YControlType::CaptionButton) &&
        HasFlags(control.GetState(), YDrawState::Clicked))
        rect = rect.Translated((isButton ? elements_->button : elements_->captionButton).contentMove);
}

// Turns a mouse position into a share of the scale. With a width of 200, a value button of 49 and
// a border of 5, the scale has 200 - 50 - 10 = 140 pixels, and x = 75 gives 70 / 140 = 0.5. The
// result is not clamped: x = 0 gives a negative value, so the caller must expect values outside 0
// to 1.
double YTexturedStyle::GetTrackerValueAt(const YControl& tracker, int x) const
{
    int width = tracker.GetCurrentSize().width;
    if (const std::optional<int> button = ValueButtonWidthOf(tracker, elements_->tracker))
        width -= *button + 1;
    const double border = elements_->tracker.borderSize;
    // The lower limit of 1 prevents a division by zero or a reversed scale in a very narrow
    // tracker.
    return (x - border) / std::max(width - 2 * border, 1.0);
}

YRect YTexturedStyle::GetTrackerValueButtonRect(const YControl& tracker) const
{
    const std::optional<int> width = ValueButtonWidthOf(tracker, elements_->tracker);
    if (!width)
        return {};
    YRect rect = tracker.GetLocalRect();
    // The button sits at the right end: 49 of 200 pixels start at 151, one pixel after the scale.
    // A button wider than the tracker is cut to the whole tracker.
    rect.left = std::max(rect.GetWidth() - *width, 0);
    return rect;
}

// Every type but the horizontal bar gets the vertical element.
const YStyleLocatorElement& YTexturedStyle::GetScrollBarElement(const YControl& scrollBar) const noexcept
{
    return scrollBar.controlType == YControlType::HScrollBar ? elements_->hScrollBar : elements_->vScrollBar;
}

void YTexturedStyle::HandleScrollBarMouse(YControl& scrollBar, const YSystemEvent& event) const
{
    // Uses the same arrow size as the painting, so that a click meets the part that is seen there.
    if (auto* const bar = dynamic_cast<YScrollBar*>(&scrollBar))
        bar->TrackMouse(GetScrollBarElement(scrollBar).arrowSize, event);
}

YStdCursor YTexturedStyle::GetScrollBarCursor(const YControl& scrollBar, YPoint point) const
{
    const auto* const bar = dynamic_cast<const YScrollBar*>(&scrollBar);
    return bar != nullptr ? bar->GetPartCursor(GetScrollBarElement(scrollBar).arrowSize, point) : YStdCursor::Arrow;
}

void YTexturedStyle::DrawCheckIcon(const YControl& /*control*/, YDrawer& drawer, YItemLook look,
                                   const YRect& rect) const
{
    const YStyleIconSet& icons = elements_->controlCheckBoxIcons;
    const YBitmap& icon = icons.GetIcon(look.check);
    // The icon is stretched to the rectangle, and its alpha follows the state of the drawer.
    drawer.StretchBlt(rect, icon, icon.GetRect(), GetTables().stateAlpha.Apply(icons.alpha, drawer.GetState()));
}

// The two marks are independent: an item that is both selected and current gets the selector over
// the selection, and one that is neither gets nothing here.
void YTexturedStyle::PaintListItem(const YControl& control, YDrawer& drawer, const YRect& rect, YItemLook look,
                                   bool current) const
{
    const YStyleItemPair& marks =
        control.controlType == YControlType::Menu ? elements_->menuItems : elements_->listItems;
    const YDrawState state = StateOfItem(drawer, look.enabled);
    if (look.selected)
        marks.selectedItem.Draw(drawer, rect, state);
    if (current)
        marks.selector.Draw(drawer, rect, state);
}

// Draws a circle with a minus for an open branch, and adds the upright stroke of a plus for a
// closed one. A rectangle 13 wide gives a radius of 6 - 2 = 4.
void YTexturedStyle::PaintTreeCross(const YControl& /*control*/, YDrawer& drawer, const YRect& rect, YPoint crossing,
                                    bool open) const
{
    const YColor line = GetTables().stateAlpha.Apply(elements_->treeLineColor, drawer.GetState());
    const YColor fill = GetTables().stateAlpha.Apply(elements_->treeFillColor, drawer.GetState());
    const YPoint center{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    const int radius = rect.GetWidth() / 2 - kTreeCrossMargin;
    drawer.FillCircle(center, radius, fill);
    drawer.Circle(center, radius, line);

    // The strokes run through the crossing that the caller gives, not through the computed center,
    // so rounding of the center cannot shift them off it.
    const YRect sign = rect.Inset(elements_->treeParentCrossOffset, elements_->treeParentCrossOffset);
    drawer.MoveTo({sign.left, crossing.y});
    drawer.LineTo({sign.right - 1, crossing.y}, line);
    if (open)
        return;
    drawer.MoveTo({crossing.x, sign.top});
    drawer.LineTo({crossing.x, sign.bottom - 1}, line);
}

void YTexturedStyle::PaintTreeLines(const YControl& /*control*/, YDrawer& drawer, YPoint from, YPoint to) const
{
    const YColor color = GetTables().stateAlpha.Apply(elements_->treeLineColor, drawer.GetState());
    // Single pixels can be set only where there is a bitmap to write to; any other drawer gets the
    // plain line below.
    const auto* const direct = dynamic_cast<const YDrawerToYBitmap*>(&drawer);
    if (direct != nullptr && direct->GetBitmap() != nullptr)
    {
        // Every other pixel has half the alpha, rounded up: 255 becomes 128, and 1 stays 1, so
        // that a very faint line does not lose its second color.
        DrawLineAlternating(*direct->GetBitmap(), from, to, color, color.WithAlpha((color.alpha + 1) / 2));
        return;
    }
    drawer.MoveTo(from);
    drawer.LineTo(to, color);
}

void YTexturedStyle::PaintTab(const YControl& /*control*/, YDrawer& drawer, const YRect& rect, bool selected) const
{
    (selected ? elements_->tabSet.selectedItem : elements_->tabSet.item).Draw(drawer, rect, drawer.GetState());
}

void YTexturedStyle::PaintMenuBarItem(const YControl& /*control*/, YDrawer& drawer, const YRect& rect, bool selected,
                                      bool enabled) const
{
    (selected ? elements_->menuBar.selectedItem : elements_->menuBar.item)
        .Draw(drawer, rect, StateOfItem(drawer, enabled));
}

// The pressed argument decides the clicked flag both ways, so a drawer state that is already
// clicked does not make a released splitter look pressed.
void YTexturedStyle::PaintSplitter(const YControl& /*control*/, YDrawer& drawer, const YRect& rect, YDirection along,
                                   bool pressed) const
{
    const YStyleImageStates& bar = along == YDirection::Down ? elements_->splitterVImage : elements_->splitterHImage;
    bar.Draw(drawer, rect, WithFlags(drawer.GetState(), YDrawState::Clicked, pressed));
}
