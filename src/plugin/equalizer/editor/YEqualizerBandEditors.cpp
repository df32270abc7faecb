/*
 * Keeps the band controls, the graph and the band window in step with the equalizer's bands, and
 * carries edits back. The controls work on a shown copy, beside which stands a second copy of what
 * was read at the same moment. A commit compares the two and writes just the settings that differ,
 * inside an edit of the parameter handle, so that changes made elsewhere since the read survive.
 * The handle's change signal leads to RefreshControls(), which reads both copies anew and updates
 * what is on screen.
 */
#include "plugin/equalizer/editor/YEqualizerBandEditors.h"

#include "core/diagnostics/EntryGuard.h"
#include "core/threads/YLockGuard.h"
#include "gui/controls/YControlContent.h"
#include "gui/graphics/bitmaps/YBitmap.h"
#include "gui/window/control/YControl.h"
#include "plugin/core/editor/YSpecialParameterHandle.h"
#include "plugin/equalizer/editor/EqualizerImages.h"
#include "plugin/equalizer/editor/YBandWindow.h"
#include "plugin/equalizer/graphs/BandPointImages.h"
#include "plugin/equalizer/graphs/YBandGraph.h"

namespace
{
constexpr std::uint8_t kOffOpacity = 60; ///< of a band point's picture while the band is off

YContent PointContent(int band, bool enabled, const YControl& shownOn)
{
    LoadBandPointImages();
    const YBitmap& image = GetBandPointImage(band);
    if (image.IsEmpty())
        return YContent("");
    YContent content(ScaleToStyle(&image, shownOn));
    if (!enabled)
    {
        content.Edit().imageAlpha = kOffOpacity;
        content.Edit().textAlpha = kOffOpacity;
    }
    return content;
}

void SetEnabled(const YControlPointer& control, bool enabled)
{
    if (control)
        control->SetEnabled(enabled);
}

// Decides one setting from three values. With 3 read, 3 shown and 5 in the band, the 5 stays; with
// 3 read and 4 shown, the band gets 4 whatever it held.
template <typename T>
void TakeEdit(const T& read, const T& shown, T& band)
{
    if (shown != read)
        band = shown;
}

/// Carries each setting that differs between `shown` and `read`, what the band was when `shown` was read from it,
/// over to `band`, and leaves the others as they are now.
void TakeEdits(const BandPoint& read, const BandPoint& shown, BandPoint& band)
{
    // A setting missing from this list would not reach the equalizer through a commit, so a new
    // field of the band that controls can edit has to be added here.
    TakeEdit(read.x, shown.x, band.x);
    TakeEdit(read.y, shown.y, band.y);
    TakeEdit(read.enabled, shown.enabled, band.enabled);
    TakeEdit(read.width, shown.width, band.width);
    TakeEdit(read.type, shown.type, band.type);
    TakeEdit(read.order, shown.order, band.order);
    TakeEdit(read.left, shown.left, band.left);
    TakeEdit(read.right, shown.right, band.right);
    TakeEdit(read.dynamicGain, shown.dynamicGain, band.dynamicGain);
    TakeEdit(read.harmonics.depth, shown.harmonics.depth, band.harmonics.depth);
    TakeEdit(read.harmonics.maxCount, shown.harmonics.maxCount, band.harmonics.maxCount);
    TakeEdit(read.harmonics.semitones, shown.harmonics.semitones, band.harmonics.semitones);
    TakeEdit(read.harmonics.linear, shown.harmonics.linear, band.harmonics.linear);
    for (std::size_t harmonic = 0; harmonic < shown.harmonics.switches.size(); ++harmonic)
        TakeEdit(read.harmonics.switches[harmonic], shown.harmonics.switches[harmonic],
                 band.harmonics.switches[harmonic]);
}
} // namespace

void TagBandControl(YControl& control, int band, std::optional<YEqualizerAutomation::Kind> kind)
{
    control.tagTable.Set(kBandTag, YVariant::FromInt(band));
    if (kind)
        control.tagTable.Set(kKindTag, YVariant::FromInt(static_cast<int>(*kind)));
}

YEqualizerBandEditors::YEqualizerBandEditors(YEqualizerBase& equalizer, YValueControlKind kind,
                                             YSpecialParameterHandle& handle)
    : equalizer_(equalizer), kind_(kind), handle_(handle)
{
    ReadBands();
    handle_.onChange.Connect(this, [this] { RefreshControls(); });
}

YEqualizerBandEditors::~YEqualizerBandEditors()
{
    // The window holds references to this object and to the shown copy, so it has to go while both
    // still exist.
    bandWindow_.reset();
}

int YEqualizerBandEditors::GetBandOf(const YControl& control)
{
    const YVariant* band = control.tagTable.Find(kBandTag);
    // A control without the tag gives -1, which OnBandControlChanged() passes over.
    return band != nullptr ? static_cast<int>(band->AsInt()) : -1;
}

void YEqualizerBandEditors::OnBandControlChanged(const YControl& sender)
{
    const int band = GetBandOf(sender);
    if (band >= 0 && band < YEqualizerBase::kBandCount)
        CommitShownBand(band);
}

void YEqualizerBandEditors::CommitShownBand(int band)
{
    const auto slot = static_cast<std::size_t>(band);
    // Local copies keep what the controls held at this moment, even if read_ and shown_ are read
    // again in the course of the edit.
    const BandPoint read = read_.at(slot);
    const BandPoint shown = shown_.at(slot);
    EditBand(band, [&] { TakeEdits(read, shown, equalizer_.bands[slot]); });
}

void YEqualizerBandEditors::EditBand(int band, const std::function<void()>& change)
{
    if (band >= 0 && band < YEqualizerBase::kBandCount)
        handle_.Edit(change);
}

void YEqualizerBandEditors::EditAllBands(const std::function<void()>& change)
{
    handle_.Edit(change);
}

void YEqualizerBandEditors::ReadBands()
{
    // Both copies are taken under one lock and so are equal afterwards: a commit without an edit
    // in between changes nothing. The shown copy is overwritten in place, because the band
    // window's controls are bound to it.
    const YLockGuard guard(equalizer_.GetLock());
    shown_ = equalizer_.bands;
    read_ = equalizer_.bands;
}

void YEqualizerBandEditors::AttachGraph(YControl& editor, YBandGraph& bands)
{
    graph = &editor;
    bands.onChange.Connect(this, [this](const YOnItemParams<int>& edit) { OnBandChanged(edit.item); });
    bands.onPointRightClicked.Connect(this, [this](const YOnItemParams<int>& click) {
        GuardEntry("OpenBandWindow", [&] { ShowBandWindow(click.item, true); });
    });
}

void YEqualizerBandEditors::UpdateBandControlStates(int band)
{
    const BandPoint& point = shown_.at(static_cast<std::size_t>(band));
    BandControls& slots = bands.at(static_cast<std::size_t>(band));

    // The all-passes have no picture: their button keeps the one it shows.
    if (auto* button = dynamic_cast<YControlContent*>(slots.imageButton.Get()))
    {
        if (const YBitmap* image = ScaleToStyle(GetFilterTypeImage(point.type), *button))
            button->SetContent(YContent(image));
    }

    if (auto* bandEditor = dynamic_cast<YControlContent*>(slots.bandEditor.Get()))
        bandEditor->SetContent(PointContent(band, point.enabled, *bandEditor));

    // The order of these steps counts. The band's own state is applied first, and only for a band
    // that is on does the filter type then decide about gain and Q; otherwise a control could be
    // enabled in a band that is off.
    for (const YControlPointer& control : slots.controls)
        SetEnabled(control, point.enabled);
    if (!point.enabled)
        return;

    const auto& properties = YAudioFilters::GetFilterTypeProperties(point.type);
    for (const YControlPointer& control : slots.gainControls)
        SetEnabled(control, properties.usesGain);
    if (slots.qControl)
    {
        slots.qControl->SetEnabled(properties.usesQ);
        slots.qControl->Actualise();
    }
}

void YEqualizerBandEditors::UpdateAllBandControls()
{
    for (int band = 0; band < YEqualizerBase::kBandCount; ++band)
        UpdateBandControlStates(band);
}

// Reads the bands first, because the controls and the window take their values from the copies.
// The window comes last and refreshes from the same reading.
void YEqualizerBandEditors::RefreshControls()
{
    ReadBands();
    for (int band = 0; band < YEqualizerBase::kBandCount; ++band)
    {
        BandControls& slots = bands[static_cast<std::size_t>(band)];
        for (const YControlPointer& control : slots.controls)
        {
            if (control)
                control->Actualise();
        }
        if (slots.bandEditor)
            slots.bandEditor->Actualise();
        UpdateBandControlStates(band);
    }
    if (graph)
        graph->Invalidate();
    if (YBandWindow* window = GetBandWindow())
        window->Refresh();
}

void YEqualizerBandEditors::ShowBandWindow(int band, bool toolWindow)
{
    if (band < 0 || band >= YEqualizerBase::kBandCount)
        return;

    // The old window goes first, since its controls are bound to the copies read next. Asking for
    // the band already shown builds a new window too.
    bandWindow_.reset();
    // Stays false until the new window is complete, so a refresh that arrives during its
    // construction, which may commit a corrected order, finds no window to update.
    bandWindowShown_ = false;
    ReadBands();
    bandWindow_ = std::make_unique<YBandWindow>(*this, band);
    // Closing just clears the flag. The object lives on until the next window or the destructor,
    // so it is not destroyed inside its own signal, and GetBandWindow() gives null for it
    // meanwhile.
    bandWindow_->onClose.Connect(this, [this] { bandWindowShown_ = false; });
    bandWindowShown_ = true;
    if (toolWindow && graph)
    {
        bandWindow_->ShowModeless(&graph->GetWindow());
        return;
    }
    bandWindow_->ShowWindow();
    bandWindow_->ActivateWindow();
}

YBandWindow* YEqualizerBandEditors::GetBandWindow() const noexcept
{
    return bandWindowShown_ ? bandWindow_.get() : nullptr;
}
