/*
 * Draws a scrollable piano keyboard and turns mouse presses into a selected note or toggled marks.
 * The key outlines come from one table for a single octave, which both KeyAt and PaintKey scale
 * and repeat, so hit testing and painting agree. The scroll position lives in the scroll bar if
 * there is one and otherwise in ownScroll_, and the code reaches it through GetScrollPosition and
 * SetScrollPosition. A press goes through ClickNote, which changes the mark or the note, posts the
 * events and asks for a repaint.
 */
#include "gui/controls/piano/YPiano.h"

#include "gui/controls/ControlHelp.h"
#include "gui/controls/buttons/YRepeaterButton.h"
#include "gui/controls/scrolling/YScrollBar.h"
#include "gui/graphics/drawers/YDrawerClipSaver.h"
#include "gui/window/layouts/YLayoutSide.h"

#include <algorithm>
#include <array>

namespace
{

/// The right edges of a key from the start of its octave: beside the black keys, and below them. Down there a black
/// key is the line between its neighbours.
struct KeyShape
{
    // Both edges must grow from key to key within the octave, because KeyAt stops at the first
    // edge to the right of the point.
    int upperEdge;
    int lowerEdge;
    bool isBlack;
};

constexpr int kKeysPerOctave = 12;
constexpr std::array<KeyShape, kKeysPerOctave> kKeyShapes{{
    {9, 13, false},
    {19, 15, true},
    {28, 29, false},
    {38, 31, true},
    {46, 46, false},
    {55, 61, false},
    {65, 63, true},
    {73, 77, false},
    {83, 79, true},
    {91, 92, false},
    {101, 94, true},
    {109, 109, false},
}};

// Pixels
constexpr int kHeight = 56;
constexpr int kLabelHeight = 14;
constexpr int kBarStep = 16;
constexpr int kWheelStep = 22;
constexpr int kButtonStep = YPiano::kOctaveWidth / 2;

// Steps of a colour channel
constexpr int kHoverLight = 20;
constexpr int kTopLight = 20;
constexpr int kBottomShade = 40;

const KeyShape& ShapeOf(int note)
{
    // The note must not be negative, as its remainder would then index outside the table. Note 25
    // gives entry 1.
    return kKeyShapes[static_cast<std::size_t>(note % kKeysPerOctave)];
}

/// An edge of a key shape in an octave `octaveWidth` pixels wide.
int ScaledEdge(int edge, int octaveWidth)
{
    // Multiplying first keeps the precision of the integer division: edge 19 in an octave of 165
    // pixels gives 3135 / 110 = 28.
    return edge * octaveWidth / YPiano::kOctaveWidth;
}

bool IsSet(std::span<const bool> flags, int index)
{
    // A negative index becomes a huge unsigned number, so kNoNote and notes past the end of a
    // short span both count as not set.
    return static_cast<std::size_t>(index) < flags.size() && flags[static_cast<std::size_t>(index)];
}

/// Moves the largest channel, and the others in proportion.
YColor Brightened(YColor color, int amount)
{
    const int largest = std::max({color.red, color.green, color.blue});
    const int target = std::clamp(largest + amount, 0, 255);
    // The colour (200, 100, 0) brightened by 20 has the target 220 and becomes (220, 110, 0).
    // Black has no proportions to keep and would divide by zero, so it becomes a grey of the
    // target value.
    const auto scaled = [=](int channel) { return largest == 0 ? target : channel * target / largest; };
    return YColor::FromRGB(scaled(color.red), scaled(color.green), scaled(color.blue), color.alpha);
}

YColor Halved(YColor color)
{
    return YColor::FromRGB(color.red / 2, color.green / 2, color.blue / 2, color.alpha);
}

} // namespace

// The colours of one paint pass, worked out once in PaintContent and handed to each key and label.
struct YPiano::Palette
{
    int alpha = 0;
    YColor white;
    YColor black;
    YColor mark;
    YColor play;
};

YPiano::YPiano(YControl* parent, YString pianoName, bool scrollButtons) : YControl(parent, std::move(pianoName))
{
    controlType = YControlType::NoBackground;
    if (scrollButtons)
    {
        AddScrollButton("Left", YStdIcon::Left, -kButtonStep, AddLayout<YLayoutLeft>());
        AddScrollButton("Right", YStdIcon::Right, kButtonStep, AddLayout<YLayoutRight>());
        return;
    }
    // Only a piano without buttons gets here. With buttons scrollBar_ stays null, which is what
    // the scroll methods test to choose ownScroll_.
    scrollBar_ = &AddChild<YScrollBar>("ScrollBar", YDirection::Across);
    scrollBar_->step = kBarStep;
    scrollBar_->onChange.Connect(this, &YPiano::Actualise);
    AddLayout<YLayoutBottom>().Add(*scrollBar_);
    scrollControls_.Add(scrollBar_);
}

void YPiano::AddScrollButton(const YString& buttonName, YStdIcon icon, int pixels, YLayout& layout)
{
    auto& button = AddChild<YRepeaterButton>(buttonName, icon);
    button.useParentHelp = true;
    // A step past either end stops there, because SetScrollPosition clamps.
    button.onClick.Connect(this, [this, pixels] { SetScrollPosition(GetScrollPosition() + pixels); });
    layout.Add(button);
    scrollControls_.Add(&button);
}

int YPiano::GetNote() const
{
    const auto lock = LockForReading();
    return note_.Get();
}

void YPiano::BindNote(const YBinding<int>& note)
{
    const auto lock = LockForWriting();
    // If Bind reports no change, the view stays where the user has scrolled it.
    if (!note_.Bind(note))
        return;
    Invalidate();
    ShowNote(note_.Get());
}

int YPiano::GetScrollPosition() const
{
    const auto lock = LockForReading();
    return scrollBar_ != nullptr ? scrollBar_->GetPosition() : ownScroll_;
}

void YPiano::SetScrollPosition(int pixels)
{
    const auto lock = LockForWriting();
    const int fullWidth = octaves * GetOctaveWidth();
    // Both branches keep the view within the keys. With 10 octaves of 110 pixels and a view of 400
    // the last position is 700. The lower bound is applied last, so a view wider than the keyboard
    // gives 0 and not a negative offset.
    if (scrollBar_ != nullptr)
        scrollBar_->SetRange(0, fullWidth, pixels, contentRect.GetWidth());
    else
        ownScroll_ = std::max(std::min(pixels, fullWidth - contentRect.GetWidth()), 0);
    Invalidate();
}

void YPiano::ShowNote(int note)
{
    const int width = clientRect.GetWidth();
    // Takes the keys as evenly spaced, which is close enough to bring one into view. With octaves
    // of 110 pixels note 30 is at 275; in a view 200 wide that is scrolled to 0 it is out of
    // sight, so the view moves to 175.
    const auto x =
        static_cast<int>(std::clamp(note, 0, octaves * kKeysPerOctave) * (1.0 / kKeysPerOctave) * GetOctaveWidth());
    const int offset = x - GetScrollPosition();
    if (width > 0 && (offset < 0 || offset >= width))
        SetScrollPosition(x - width / 2);
}

void YPiano::SetScrollControlsVisible(bool isVisible)
{
    const auto lock = LockForWriting();
    scrollControlsVisible_ = isVisible;
    for (YControl* control : scrollControls_)
        control->SetVisible(isVisible);
}

YSize YPiano::GetContentSize() const
{
    // While the scroll controls are shown, one pixel of width is enough to ask for, since the rest
    // can be scrolled to.
    return {scrollControlsVisible_ ? 1 : octaves * GetOctaveWidth(), kHeight};
}

void YPiano::UpdatePlacement()
{
    YControl::UpdatePlacement();
    // Setting the same position again clamps it to the new width, and gives the bar its new page
    // size.
    SetScrollPosition(GetScrollPosition());
}

int YPiano::GetKeyBottom() const noexcept
{
    // The label strip lies below the keys. A height of 56 with an unscaled label puts the last key
    // row at 42, and that of the black keys at 28.
    return contentRect.GetHeight() - ScaleHeight(kLabelHeight);
}

int YPiano::KeyAt(YPoint point) const
{
    const auto lock = LockForReading();
    if (point.y < contentRect.top || point.y > GetKeyBottom())
        return kNoNote;

    // The row decides which of the two outlines counts. With octaves of 110 pixels x = 120 is note
    // 13 beside the black keys, where note 12 ends at 119, but note 12 below them, where it ends
    // at 123.
    const auto edge = point.y <= GetBlackKeyBottom() ? &KeyShape::upperEdge : &KeyShape::lowerEdge;
    const int x = point.x - contentRect.left + GetScrollPosition();
    const int octaveWidth = GetOctaveWidth();
    for (int note = 0; note < octaves * kKeysPerOctave; ++note)
    {
        if (x < note / kKeysPerOctave * octaveWidth + ScaledEdge(ShapeOf(note).*edge, octaveWidth))
            return note;
    }
    return kNoNote;
}

bool YPiano::HandleEvent(const YSystemEvent& event)
{
    switch (event.kind)
    {
    case YEventKind::LeftButtonDown:
        ClickNote(ToLocal(event.position));
        return true;
    case YEventKind::MouseMove:
        SetHoverNote(KeyAt(ToLocal(event.position)));
        return true;
    case YEventKind::MouseLeave:
        SetHoverNote(kNoNote);
        return true;
    case YEventKind::MouseWheel:
        SetScrollPosition(GetScrollPosition() + kWheelStep * event.GetWheelSteps());
        return true;
    default:
        return YControl::HandleEvent(event);
    }
}

void YPiano::ClickNote(YPoint point)
{
    const auto lock = LockForWriting();
    const int note = KeyAt(point);
    // If there are marks but too few for this key, the press changes neither a mark nor the note.
    const bool togglesMark = note != kNoNote && note < std::ssize(marks);
    if (togglesMark)
        marks[static_cast<std::size_t>(note)] = !IsSet(marks, note);
    if (togglesMark || (note != kNoNote && marks.empty() && note_.Set(note)))
    {
        PostChangeEvent();
        Invalidate();
    }
    clickEvent.Post({this});
}

void YPiano::SetHoverNote(int note)
{
    // Moves within one key cause no repaint.
    if (std::exchange(hoverNote_, note) != note)
        Invalidate();
}

void YPiano::PaintContent(YDrawer& drawer)
{
    const int opacity = drawer.GetMetric(IsEnabledInTree() ? YStdMetric::AlphaEnabled : YStdMetric::AlphaDisabled);
    // Adding 1 lets the shift stand in for a division by 255: an opacity of 255 leaves the alpha
    // as it is, and 127 turns 255 into 127.
    const int alpha = ((opacity + 1) * GetColor(YStdColor::Shape).alpha) >> 8;
    const Palette palette{
        .alpha = alpha,
        .white = YColor::FromRGB(240, 240, 240, alpha),
        .black = YColor::FromRGB(20, 20, 20, alpha),
        .mark = markColor.alpha > 0 ? markColor : GetColor(markColorIndex),
        .play = playColor.alpha > 0 ? playColor : GetColor(playColorIndex),
    };

    // A scrolled keyboard starts left of the content and may end right of it, so the octaves that
    // stick out must be cut off.
    const YDrawerClipSaver clip(drawer, contentRect);
    for (int octave = 0; octave < octaves; ++octave)
    {
        const int left = contentRect.left - GetScrollPosition() + octave * GetOctaveWidth();
        for (int key = 0; key < kKeysPerOctave; ++key)
            PaintKey(drawer, palette, octave * kKeysPerOctave + key, left);
        PaintLabel(drawer, palette, octave, left);
    }
}

void YPiano::PaintKey(YDrawer& drawer, const Palette& palette, int note, int octaveLeft) const
{
    const KeyShape& shape = ShapeOf(note);
    // Without marks the selected note is painted as the marked one. A mark takes precedence over a
    // played note.
    const bool isMarked = marks.empty() ? note == note_.Get() : IsSet(marks, note);
    YColor face = shape.isBlack ? palette.black : palette.white;
    if (isMarked || IsSet(played, note))
    {
        const YColor tint = isMarked ? palette.mark : palette.play;
        face = shape.isBlack ? Halved(tint) : tint;
    }
    // The foot is taken before the hover light is added, so only the face lightens. A marked black
    // key keeps a black foot, which remains a dark line between its neighbours.
    YColor foot = shape.isBlack && isMarked ? palette.black : face;
    if (note == hoverNote_)
        face = Brightened(face, kHoverLight).WithAlpha(std::min(face.alpha + kHoverLight, 255));
    face = face.WithScaledAlpha(palette.alpha);
    foot = foot.WithScaledAlpha(palette.alpha);

    // Two white keys that touch need a gap between them.
    const int gap = !shape.isBlack && !ShapeOf(note + 1).isBlack ? 1 : 0;
    const int octaveWidth = GetOctaveWidth();
    const auto part = [&](int KeyShape::*edge, int top, int bottom) {
        // A key starts one pixel after the edge of the one before it, so D runs from 16 to 29 at
        // its foot. The first key starts at 0, as the table would give it the edge of B at the far
        // end of the octave.
        const int left = note % kKeysPerOctave == 0 ? 0 : ScaledEdge(ShapeOf(note - 1).*edge, octaveWidth) + 1;
        return YRect{octaveLeft + left, top, octaveLeft + ScaledEdge(shape.*edge, octaveWidth) - gap, bottom};
    };
    // The two gradients meet in the face colour, so that no seam shows between the halves.
    drawer.FillRectangleGradient(part(&KeyShape::upperEdge, contentRect.top, GetBlackKeyBottom()),
                                 Brightened(face, kTopLight), face, YGradientDirection::Vertical);
    drawer.FillRectangleGradient(part(&KeyShape::lowerEdge, GetBlackKeyBottom() + 1, GetKeyBottom()), face,
                                 Brightened(foot, -kBottomShade), YGradientDirection::Vertical);
}

void YPiano::PaintLabel(YDrawer& drawer, const Palette& palette, int octave, int octaveLeft) const
{
    // The strip starts just below the last key row, and ends early to leave a gap before the next
    // octave's label.
    const YRect strip{octaveLeft, contentRect.bottom - ScaleHeight(kLabelHeight) + 1, octaveLeft + GetOctaveWidth() - 2,
                      contentRect.bottom};
    // Octaves without a name fall back to their number: with a firstOctave of -2 the third one
    // shows 0.
    const YString label = octave < std::ssize(octaveNames) ? YString(octaveNames[static_cast<std::size_t>(octave)])
                                                           : YString::FromInt(firstOctave + octave);
    drawer.FillRectangle(strip, palette.black);
    drawer.AlignedTextOut(drawer.GetStdFont(), strip, label, TextLayoutFlags::HCenter | TextLayoutFlags::VCenter,
                          palette.white);
}

void YPiano::GetHelp(YXMLItem& document) const
{
    YControl::GetHelp(document);
    DescribeControl(document, "Piano", "Piano provides easy way to mark a set of keys for some purpose.");
    AddHelpItem(document, "<control>Left mouse button</control> marks or unmarks particular key.");
    AddHelpItem(document, "<control>Mouse-wheel</control> or <control>border buttons</control> scroll the piano if it "
                          "cannot fit.");
}
