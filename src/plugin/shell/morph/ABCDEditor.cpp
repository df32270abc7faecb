/*
 * Lets the user blend the plug-in's parameters between four stored slots by dragging a point in a
 * square, then keeps or undoes the result. The constructor loads each corner slot into the plug-in
 * in turn to read its parameter values, and puts the live settings back. After that a mouse event
 * passes through HandleEvent() to MoveTo(), which pins the point and has ApplyMorph() write the
 * mix to the plug-in and tell the host. RunPresetMorph() wraps this in a modal run and acts on its
 * answer.
 */
#include "plugin/shell/morph/ABCDEditor.h"

#include "core/diagnostics/EntryGuard.h"
#include "core/text/Translation.h"
#include "core/text/YStringFormatter.h"
#include "gui/controls/windows/YDialogButtons.h"
#include "gui/dialogs/messages/YMessageDialogWindow.h"
#include "gui/graphics/drawers/YDrawer.h"
#include "gui/richtext/YSTML.h"
#include "gui/window/control/YOwnerWatch.h"
#include "gui/window/input/YSystemEvent.h"
#include "plugin/core/editor/YEditor.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr YSize kLeastClientSize{300, 300};
constexpr double kSmallestChange = 1e-5; ///< of a normalised value; less is not worth telling the host
constexpr int kCornerBox = 16;
constexpr int kCentreRadius = 3;
constexpr int kPointCoreRadius = 2;
constexpr int kFirstSlotAfterCorners = 4; ///< E
constexpr std::array<const char*, 4> kCornerNames = {"A", "B", "C", "D"};

/// Where each slot puts the point at first: its own corner, or the middle.
std::pair<double, double> StartingPoint(int slot)
{
    switch (slot)
    {
    case 0:
        return {0.0, 0.0};
    case 1:
        return {1.0, 0.0};
    case 2:
        return {0.0, 1.0};
    case 3:
        return {1.0, 1.0};
    default:
        return {0.5, 0.5};
    }
}

// Bilinear mix: x blends the left side (A, C) with the right side (B, D), and y blends within each
// side. The four weights add up to 1, so the result stays between the smallest and largest corner.
// With A = 0, B = 1, C = 0.5, D = 1, x = 0.25 and y = 0.5, the left gives 0.25, the right 1, and
// the mix 0.75 * 0.25 + 0.25 * 1 = 0.4375.
double Mix(const std::array<double, 4>& corners, double x, double y)
{
    return (1.0 - x) * ((1.0 - y) * corners[0] + y * corners[2]) + x * ((1.0 - y) * corners[1] + y * corners[3]);
}
} // namespace

YQuillfernAudioEffectPlugin::ABCDEditor::ABCDEditor(YControl* owner, YQuillfernAudioEffectPlugin& plugin)
    : YWindow("ABCDEditor", owner, TranslateText("ABCD morphing")), plugin_(plugin)
{
    YDialogButtons buttons(*this);
    YSettingsSlots& slots = *plugin.GetSlots();
    // Sets only the point. The parameters keep their live values until the first MoveTo(), so the
    // middle shown for slot E is not yet a blend that is heard.
    std::tie(pointX_, pointY_) = StartingPoint(slots.GetCurrent());

    // Must come before the corners are read, since reading them overwrites the live settings. The
    // copy serves the end of this constructor and a caller that cancels.
    plugin.StoreSettings(YXMLArchive::Storing(restore_));
    const int count = plugin.GetParameterCount();
    corners_.resize(static_cast<std::size_t>(std::max(count, 0)));

    // The slots take their lock before the processing lock, so they are read before the processing pauses.
    std::array<YXMLItem, kCornerNames.size()> stored;
    for (std::size_t corner = 0; corner < kCornerNames.size(); ++corner)
        stored[corner] = slots.GetStored(static_cast<int>(corner));
    {
        // The audio thread must not play the corners while they are read.
        const YProcessingPause pause(plugin);
        for (std::size_t corner = 0; corner < kCornerNames.size(); ++corner)
        {
            plugin.StoreSettings(YXMLArchive::Loading(stored[corner]));
            for (int id = 0; id < count; ++id)
                corners_[static_cast<std::size_t>(id)][corner] = plugin.GetParameter(id);
        }
        // Still inside the pause, so processing resumes with the settings it had before.
        plugin.StoreSettings(YXMLArchive::Loading(restore_));
    }
    minimalClientSize = kLeastClientSize;
}

void YQuillfernAudioEffectPlugin::ABCDEditor::MoveTo(double x, double y)
{
    // A drag may leave the square: 1.3 becomes 1.0. Pinning keeps the weights in Mix() from going
    // negative.
    pointX_ = std::clamp(x, 0.0, 1.0);
    pointY_ = std::clamp(y, 0.0, 1.0);
    Invalidate();
    ApplyMorph();
}

void YQuillfernAudioEffectPlugin::ABCDEditor::ApplyMorph()
{
    {
        // One lock spans the whole loop, so code that takes it sees the old blend or the new one,
        // not a mixture. The editor's layout waits until it is released.
        const YLockGuard guard(plugin_.GetProcessingLock());
        for (std::size_t id = 0; id < corners_.size(); ++id)
        {
            const int parameter = static_cast<int>(id);
            const double value = Mix(corners_[id], pointX_, pointY_);
            // Compares with the plug-in's present value, so a parameter that already has the mixed
            // value sends the host nothing. Skipped steps are not lost: the mix is computed afresh
            // from the corners, so tiny moves add up until they pass the threshold.
            if (std::abs(value - plugin_.GetParameter(parameter)) <= kSmallestChange)
                continue;
            // The host gets the value read back, which is what the plug-in made of the mix.
            plugin_.SetParameter(parameter, value);
            // The host hears of it once the lock is released.
            plugin_.SendAutomationToHost(parameter, plugin_.GetParameter(parameter));
        }
    }
    if (YControl* const editor = plugin_.GetEditor())
        editor->UpdateLayout();
}

YRect YQuillfernAudioEffectPlugin::ABCDEditor::GetSquare() const
{
    return clientRect.Inset(ScaleWidth(kMargin), ScaleHeight(kMargin));
}

YPoint YQuillfernAudioEffectPlugin::ABCDEditor::GetPointPosition() const
{
    const YRect square = GetSquare();
    // Reverses the division in HandleEvent(): with the square's left at 8 and a width of 200, 0.5
    // gives 108. The cast drops the fraction.
    return {square.left + static_cast<int>(square.GetWidth() * pointX_),
            square.top + static_cast<int>(square.GetHeight() * pointY_)};
}

bool YQuillfernAudioEffectPlugin::ABCDEditor::IsOnPoint(YPoint localPoint) const
{
    const YPoint point = GetPointPosition();
    return std::abs(localPoint.x - point.x) <= ScaleWidth(kPointRadius) &&
           std::abs(localPoint.y - point.y) <= ScaleHeight(kPointRadius);
}

bool YQuillfernAudioEffectPlugin::ABCDEditor::HandleEvent(const YSystemEvent& event)
{
    const YPoint local = ToLocal(event.position);
    const YRect square = GetSquare();
    const auto follow = [&](YPoint pointer) {
        MoveTo(static_cast<double>(pointer.x - square.left) / square.GetWidth(),
               static_cast<double>(pointer.y - square.top) / square.GetHeight());
    };

    switch (event.kind)
    {
    case YEventKind::LeftButtonDown:
        if (!clientRect.Contains(local))
            break;
        if (!IsOnPoint(local))
            follow(local);
        dragging_ = true;
        // Taken after any jump. A press 5 pixels right of the point keeps that 5, and each move
        // subtracts it, so the point does not leap to the pointer when a drag starts.
        grabOffset_ = local - GetPointPosition();
        return true;
    case YEventKind::MouseMove:
        if (!dragging_)
            break;
        follow(local - grabOffset_);
        return true;
    case YEventKind::LeftButtonUp:
        if (!dragging_)
            break;
        dragging_ = false;
        return true;
    default:
        break;
    }
    return YWindow::HandleEvent(event);
}

YStdCursor YQuillfernAudioEffectPlugin::ABCDEditor::GetCursor(YPoint localPoint, const YCursor*& ownCursor) const
{
    if (dragging_)
        return YStdCursor::Hollow;
    if (IsOnPoint(localPoint))
        return YStdCursor::Move;
    return YWindow::GetCursor(localPoint, ownCursor);
}

void YQuillfernAudioEffectPlugin::ABCDEditor::PaintContent(YDrawer& drawer)
{
    const YRect area = clientRect;
    const YColor lines = GetColor(YStdColor::Blue);
    const YColor point = GetColor(YStdColor::Shape);
    // About 5/16 of the line colour's opacity: an alpha of 255 gives 1280 >> 4 = 80.
    const YColor faint = lines.WithAlpha((lines.alpha * 5 + 5) >> 4);
    const YPoint centre{(area.left + area.right) / 2, (area.top + area.bottom) / 2};

    const auto line = [&](YPoint from, YPoint to) {
        drawer.MoveTo(from);
        drawer.LineTo(to, faint);
    };
    line(area.GetTopLeft(), area.GetBottomRight());
    line({area.left, area.bottom}, {area.right, area.top});
    line({centre.x, area.top}, {centre.x, area.bottom});
    line({area.left, centre.y}, {area.right, centre.y});
    drawer.FillCircle(centre, ScaleWidth(kCentreRadius), lines);

    // The sizes are those of the style's scale.
    const YSize box{ScaleWidth(kCornerBox), ScaleHeight(kCornerBox)};
    // In the order of kCornerNames, because one index below picks both the place and the letter.
    const std::array<YPoint, 4> cornerPoints = {
        area.GetTopLeft(),
        YPoint{area.right - box.width + 1, area.top},
        YPoint{area.left, area.bottom - box.height + 1},
        YPoint{area.right - box.width + 1, area.bottom - box.height + 1},
    };
    const YFont& font = drawer.GetStdFont(this->font);
    for (std::size_t corner = 0; corner < cornerPoints.size(); ++corner)
    {
        const YRect cornerBox = YRect::FromSize(cornerPoints[corner], box);
        drawer.FillRectangle(cornerBox, lines);
        drawer.AlignedTextOut(font, cornerBox, kCornerNames[corner],
                              TextLayoutFlags::HCenter | TextLayoutFlags::VCenter, kOpaqueBlack);
    }

    const YPoint at = GetPointPosition();
    const int radius = ScaleWidth(kPointRadius);
    drawer.FillCircle(at, radius, point.WithAlpha(((point.alpha + 1) * 60) >> 8));
    drawer.Circle(at, radius, point);
    drawer.FillCircle(at, ScaleWidth(kPointCoreRadius), point);
}

YModalValue RunPresetMorph(YQuillfernAudioEffectPlugin& plugin, YControl* editor)
{
    YSettingsSlots* const slots = plugin.GetSlots();
    if (slots == nullptr)
        return YModalValue::Cancel;

    // Both watches are taken before a window opens, since its modal loop may let the host destroy
    // the plug-in or the editor.
    const YLifetime::Watch pluginAlive(plugin.GetLifetime());
    const YOwnerWatch editorAlive(editor);
    return GuardEntry("OnPresetMorph", YModalValue::Cancel, [&] {
        try
        {
            // Before the window is built, because its constructor reads the stored slots, the
            // current one among them.
            slots->KeepLive();
            YQuillfernAudioEffectPlugin::ABCDEditor morphing(editor, plugin);
            if (const YModalValue morphed = morphing.ShowModal(editor); morphed != YModalValue::Ok)
            {
                // A host that closed the plug-in meanwhile, with its editor and this window, leaves nothing to
                // restore; an editor closed alone leaves the plug-in as the morph found it.
                if (!pluginAlive)
                    return YModalValue::Gone;
                YXMLItem before = morphing.GetRestoreItem();
                plugin.StoreSettings(YXMLArchive::Loading(before));
                // The drag told the host of the blended values, so it must hear of the old ones
                // too.
                plugin.SendAllParametersToHost();
                return morphed;
            }

            // From 4 on, the current slot is not a corner and no question is needed. Below that
            // the number picks the letter: 1 gives B.
            const int current = slots->GetCurrent();
            if (current >= kFirstSlotAfterCorners)
                return YModalValue::Ok;
            const YString text = FormatText(
                "Preset {0} is currently selected, which means that the changes you have made using ABCD morphing "
                "will replace it. ABCD morphing uses presets A,B,C and D, so next time you use it you would be "
                "morphing different presets, because you are going to change one of them.<p><p><b>Would you like to "
                "select preset E, so that the ABCD settings will be preserved?",
                YString(kCornerNames[static_cast<std::size_t>(current)]));
            // No for an editor that went, which may have taken the plug-in with it.
            if (YMessageDialogWindow::AskQuestion(YContent::FromSTML(text), editor, true))
                slots->Adopt(kFirstSlotAfterCorners);
            return editorAlive.Answer(YModalValue::Ok);
        }
        catch (const YException&)
        {
            // The user sees no message: what was done stays done.
            return pluginAlive ? editorAlive.Answer(YModalValue::Cancel) : YModalValue::Gone;
        }
    });
}
