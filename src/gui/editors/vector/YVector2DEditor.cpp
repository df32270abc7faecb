/*
 * Edits a direction by pointing from the centre of a circle towards the mouse. Vectors that arrive
 * by binding, attribute, saved state or mouse are scaled before they are drawn, and the access to
 * the bound pair is guarded by the control's read and write locks. Painting and mouse input share
 * GetCenter and the same flip of y, so the line ends up pointing at the click. Only the mouse
 * path, through SetFromPoint, posts a change event.
 */
#include "gui/editors/vector/YVector2DEditor.h"

#include "core/text/YStringScanner.h"
#include "data/xml/YXMLItem.h"
#include "gui/controls/ControlHelp.h"
#include "gui/graphics/drawers/YDrawer.h"
#include "gui/window/input/YSystemEvent.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr int kSide = 64;                  ///< of the content, unscaled
constexpr int kHubRadius = 3;              ///< of the dot at the centre
constexpr int kRingAlpha = 120;            ///< of the circle and the dot, as a share of 256 of the colour's alpha
constexpr double kLeastDifference = 1e-50; ///< a copy closer than this in both components changes nothing
constexpr int kStateDecimals = 6;          ///< of the defaults when a saved state lacks a component

// Scales to length 1: (3, 4) has length 5 and becomes (0.6, 0.8). A zero vector has no direction
// and is returned as it is, which also avoids a division by zero. If the length is infinite or not
// a number, the result is the zero vector.
YVector2D Normalized(YVector2D vector) noexcept
{
    const double length = std::sqrt(vector.x * vector.x + vector.y * vector.y);
    if (length == 0.0)
        return vector;
    if (!std::isfinite(length))
        return {};
    return {vector.x / length, vector.y / length};
}
} // namespace

YVector2D ParseVector2DText(const YString& text)
{
    YVector2D vector;
    for (const char* pattern : {"{0},{1}", "{0};{1}"})
    {
        // Cleared before each attempt, so a number read by the failed first pattern does not
        // linger. For "0.5;1" the comma pattern yields one number and the semicolon pattern both;
        // for "0.5" neither yields two, and y stays 0.
        vector = {};
        YStringScanner scanner(pattern, text);
        if (scanner.ReadDouble(vector.x).ReadDouble(vector.y).GetCount() == 2)
            break;
    }
    return vector;
}

YVector2DEditor::YVector2DEditor(YControl* parent, YString editorName, const YBinding<YVector2D>& vector)
    : YControl(parent, std::move(editorName))
{
    vector_.Bind(vector);
    // A pair bound from outside is rescaled in place right away, so its owner sees the scaled
    // values too.
    Normalize();
    tabStop = true;
    controlType = YControlType::Control;
    layoutRatio = {0, 0};
    placement = YAlignment::Left;
}

// Tells three kinds of argument apart: a binding to an outside pair replaces the present one, a
// plain value is written into the pair now bound, and an empty binding returns to the editor's own
// pair.
void YVector2DEditor::SetVector(const YBinding<YVector2D>& binding)
{
    const auto lock = LockForWriting();
    YBinding<YVector2D> argument = binding;
    bool isChanged = false;
    if (argument.IsOutside())
    {
        isChanged = vector_.Bind(argument);
    }
    else if (argument.IsChanged())
    {
        const YVector2D current = vector_.Get();
        const YVector2D wanted = argument.Get();
        // The wanted vector is compared before scaling. With (1, 0) stored, (2, 0) counts as a
        // change and is then scaled back to (1, 0), which costs no more than a repaint.
        isChanged =
            std::abs(wanted.x - current.x) >= kLeastDifference || std::abs(wanted.y - current.y) >= kLeastDifference;
        if (isChanged)
            vector_.Set(wanted);
    }
    else
    {
        isChanged = vector_.Bind({});
    }

    if (!isChanged)
        return;
    Normalize();
    Invalidate();
}

YVector2D YVector2DEditor::GetVector() const
{
    const auto lock = LockForReading();
    return vector_.Get();
}

// Takes no lock of its own; SetVector calls it while holding the write lock.
void YVector2DEditor::Normalize() noexcept
{
    vector_.SetUnmarked(Normalized(vector_.Get()));
}

YPoint YVector2DEditor::GetCenter() const
{
    const YRect content = GetContentRect();
    return {(content.left + content.right) / 2, (content.top + content.bottom) / 2};
}

void YVector2DEditor::SetFromPoint(YPoint inWindow)
{
    {
        // The inner block releases the lock before the event is posted, so handlers do not run
        // under the lock taken here.
        const auto lock = LockForWriting();
        const YPoint center = GetCenter();
        const YPoint local = ToLocal(inWindow);
        const double dx = local.x - center.x;
        // Rows grow downwards, so the difference is reversed for an upward y. A point 30 right of
        // and 40 below the centre gives (0.6, 0.8) by default and (0.6, -0.8) when upward; the
        // centre itself gives the zero vector.
        const double dy = upward_ ? center.y - local.y : local.y - center.y;
        vector_.Set(Normalized({dx, dy}));
        Invalidate();
    }
    PostChangeEvent();
}

// Changes only how y is drawn and read from the mouse. The stored vector stays the same, so its
// line is mirrored on the screen.
void YVector2DEditor::SetUpward(bool isUpward)
{
    const auto lock = LockForWriting();
    if (std::exchange(upward_, isUpward) != isUpward)
        Invalidate();
}

bool YVector2DEditor::IsUpward() const
{
    const auto lock = LockForReading();
    return upward_;
}

void YVector2DEditor::LoadAttributes(const YXMLItem& element)
{
    YControl::LoadAttributes(element);
    if (const YString* const text = element.FindAttribute("value"))
        SetVector(ParseVector2DText(*text));
}

YSize YVector2DEditor::GetContentSize() const
{
    return {ScaleWidth(kSide), ScaleHeight(kSide)};
}

void YVector2DEditor::PaintContent(YDrawer& drawer)
{
    const auto lock = LockForReading();
    const YColor color = drawer.GetStdColor(YStdColor::Shape);
    const YColor faint = color.WithAlpha(((color.alpha + 1) * kRingAlpha) >> 8);
    const YRect content = GetContentRect();
    const YPoint center = GetCenter();
    // Half the shorter side, so the circle fits a content area that is not square.
    const int radius = std::min(content.GetWidth(), content.GetHeight()) / 2;

    drawer.FillCircle(center, kHubRadius, faint);
    drawer.Circle(center, radius, faint);
    const YVector2D vector = vector_.Get();
    const double dy = upward_ ? -vector.y : vector.y;
    drawer.MoveTo(center);
    // The casts cut towards zero: with radius 32, the vector (0.6, 0.8) ends 19 columns and 25
    // rows from the centre. A zero vector ends at the centre.
    drawer.LineTo({center.x + static_cast<int>(radius * vector.x), center.y + static_cast<int>(radius * dy)}, color);
}

bool YVector2DEditor::HandleEvent(const YSystemEvent& event)
{
    if (event.kind != YEventKind::LeftButtonDown && event.kind != YEventKind::MouseMove)
        return YControl::HandleEvent(event);
    Invalidate();
    // Neither event is passed on to YControl::HandleEvent, so a click sets the vector only if
    // leftPressed is already true when the event arrives. A move without the button is consumed as
    // well, but only repaints.
    if (leftPressed)
        SetFromPoint(event.position);
    return true;
}

void YVector2DEditor::GetHelp(YXMLItem& document) const
{
    YControl::GetHelp(document);
    DescribeControl(document, "Vector editor", "Vector editor is a simple control used to specify a 2D vector.");
    AddHelpItem(document, "<control>Click/drag using left mouse button</control> to set the vector direction.");
}

bool YVector2DEditor::SaveState(YXMLItem& item) const
{
    YControl::SaveState(item);
    const YVector2D vector = GetVector();
    item.SetAttributeDouble("x", vector.x);
    item.SetAttributeDouble("y", vector.y);
    return true;
}

void YVector2DEditor::LoadState(const YXMLItem& item)
{
    YControl::LoadState(item);
    // A missing component falls back to the current one, written with kStateDecimals, and the pair
    // is then scaled as a whole. With (0.6, 0.8) stored and only x = 0 in the item, (0, 0.8)
    // becomes (0, 1).
    const YVector2D current = GetVector();
    const double y = YString::ParseDouble(item.GetAttribute("y", YString::FromDouble(current.y, kStateDecimals)));
    const double x = YString::ParseDouble(item.GetAttribute("x", YString::FromDouble(current.x, kStateDecimals)));
    SetVector(YVector2D{x, y});
}
