#include "plugin/equalizer/editor/YEqualizerBandEditors.h"

#include "core/diagnostics/EntryGuard.h"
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
} // namespace

void TagBandControl(YControl& control, int band, std::optional<YEqualizerAutomation::Kind> kind)
{
    control.tagTable.Set(kBandTag, YVariant::FromInt(band));
    if (kind)
        control.tagTable.Set(kKindTag, YVariant::FromInt(static_cast<int>(*kind)));
}

YEqualizerBandEditors::YEqualizerBandEditors(YEqualizerBase& equalizer, YValueControlKind kind,
                                             YSpecialParameterHandle* parameter)
    : equalizer_(equalizer), kind_(kind), parameter_(parameter)
{
    equalizer_.onRefreshControls.Connect(this, [this] { RefreshBandEditors(); });
    if (parameter_ != nullptr)
        parameter_->onChange.Connect(this, [this] { RefreshBandEditors(); });
}

YEqualizerBandEditors::~YEqualizerBandEditors()
{
    bandWindow_.reset();
}

int YEqualizerBandEditors::GetBandOf(const YControl& control)
{
    const YVariant* band = control.tagTable.Find(kBandTag);
    return band != nullptr ? static_cast<int>(band->AsInt()) : -1;
}

void YEqualizerBandEditors::OnBandControlChanged(const YControl& sender)
{
    const int band = GetBandOf(sender);
    if (band >= 0 && band < YEqualizerBase::kBandCount)
        OnBandEdited(band);
}

void YEqualizerBandEditors::OnBandEdited(int band)
{
    if (parameter_ != nullptr)
        parameter_->Edit();
    else
        equalizer_.OnBandChanged(band);
}

void YEqualizerBandEditors::OnAllBandsEdited()
{
    if (parameter_ != nullptr)
    {
        parameter_->Edit();
        return;
    }
    for (int band = 0; band < YEqualizerBase::kBandCount; ++band)
        equalizer_.OnBandChanged(band);
}

void YEqualizerBandEditors::AttachGraph(YControl& editor, YBandGraph& bands)
{
    graph = &editor;
    bands.onChange.Connect(this, [this](const YOnItemParams<int>& edit) { OnBandEdited(edit.item); });
    bands.onPointRightClicked.Connect(this, [this](const YOnItemParams<int>& click) {
        GuardEntry("OpenBandWindow", [&] { ShowBandWindow(click.item, true); });
    });
}

void YEqualizerBandEditors::UpdateBandControlStates(int band)
{
    const BandPoint& point = equalizer_.bands.at(static_cast<std::size_t>(band));
    BandControls& slots = bands.at(static_cast<std::size_t>(band));

    // The all-passes have no picture: their button keeps the one it shows.
    if (auto* button = dynamic_cast<YControlContent*>(slots.imageButton.Get()))
    {
        if (const YBitmap* image = ScaleToStyle(GetFilterTypeImage(point.type), *button))
            button->SetContent(YContent(image));
    }

    if (auto* bandEditor = dynamic_cast<YControlContent*>(slots.bandEditor.Get()))
        bandEditor->SetContent(PointContent(band, point.enabled, *bandEditor));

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

void YEqualizerBandEditors::RefreshBandEditors()
{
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

    bandWindow_.reset();
    bandWindowShown_ = false;
    bandWindow_ = std::make_unique<YBandWindow>(*this, band);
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
