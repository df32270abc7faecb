/*
 * Builds the settings window of a textured style and picks the window that suits a given style.
 * The base class is constructed without controls, and this constructor adds the style list, the
 * size trackers and the shared colour rows and buttons. A new selection or size goes through
 * OnSettingsChange, which edits a copy of the style's configuration and loads it back. Undoing is
 * left to the base class and its snapshot.
 */
#include "gui/editors/styles/YTexturedStyleConfiguration.h"

#include "core/text/Translation.h"
#include "core/text/YStringList.h"
#include "gui/controls/labels/YStatic.h"
#include "gui/controls/labels/YStaticMultiLine.h"
#include "gui/controls/values/YTracker.h"
#include "gui/lists/listbox/YListBox.h"
#include "gui/styles/YTexturedStyle.h"
#include "gui/window/control/YPanel.h"
#include "gui/window/layouts/YLayoutClient.h"
#include "gui/window/layouts/YLayoutSide.h"
#include "values/numbers/YValueStepPercents.h"

namespace
{
constexpr int kLeastListWidth = 300;
constexpr int kVisibleStyles = 8;
constexpr int kResizeDigits = 12;
constexpr float kWarningAspect = 6.0f; ///< width to height of the warning
} // namespace

YTexturedStyleConfiguration::YTexturedStyleConfiguration(YControl* owner, YTexturedStyle& style)
    : YBaseStyleConfiguration(owner, style, false), style_(style)
{
    // The base constructor passes no owner to the window when it builds no controls, so it is set
    // here.
    SetOwner(owner);
    auto& buttons = AddLayout<YLayoutBottom>();
    auto& column = AddLayout<YLayoutVertical>();

    auto& warning = AddChild<YStaticMultiLine>(
        "warning", YContent::FromSTML(TranslateText(
                       "When you select different style, size of most controls will change. However some of the "
                       "properties cannot be adjusted correctly, so the style will be fully updated after you restart "
                       "the application.")));
    warning.layoutRatio.y = 0;
    // Wraps at the width that the list and the panels need, rather than widening the window.
    warning.plasticAdaptSize = true;
    warning.aspectFactor = kWarningAspect;
    column.AddLoaded(warning);

    styles_ = &AddChild<YListBox>("styles");
    styles_->SetCaption(TranslateText("Available styles"), YCaptionType::Normal);
    styles_->minVisibleRows = kVisibleStyles;
    styles_->minimalClientSize.width = kLeastListWidth;
    const YStringList names = style.GetStyleNames();
    for (int index = 0; index < names.GetCount(); ++index)
    {
        styles_->AddItem(YContent(names[index]));
        // The comparison ignores case. If no name matches, no row is selected here, a case that
        // OnSettingsChange provides for.
        if (names[index].CompareNoCase(style.GetStyleName()) == 0)
            styles_->SetSelected(index);
    }
    // Connected only after the current style has been selected, so filling the list cannot apply
    // settings.
    styles_->onSelect.Connect(this, [this] { OnSettingsChange(); });
    column.AddLoaded(*styles_);

    auto& size = AddChild<YPanel>("size");
    size.SetCaption(TranslateText("Size"), YCaptionType::Normal);
    size.layoutRatio.y = 0;
    column.AddLoaded(size);
    // The trackers below edit these two members through pointers, so they take the style's present
    // factors before the trackers are made.
    resizeX_ = style.GetTables().resizeX;
    resizeY_ = style.GetTables().resizeY;
    for (auto [trackerName, label, value] :
         {std::tuple{"resizex", "X", &resizeX_}, std::tuple{"resizey", "Y", &resizeY_}})
    {
        auto& tracker = size.AddChild<YTracker>(
            trackerName, std::make_unique<YValueStepPercents>(value, YBaseStyle::kMinResize, YBaseStyle::kMaxResize));
        AddLabeledControl(size, YContent(label), tracker);
        tracker.onChange.Connect(this, [this] { OnSettingsChange(); });
    }

    auto& colors = AddChild<YPanel>("colors");
    colors.SetCaption(TranslateText("Color settings"), YCaptionType::Normal);
    colors.layoutRatio.y = 0;
    column.AddLoaded(colors);
    AddColorRows(colors);

    AddConfirmButtons(buttons);
}

// Starts from the style's full current configuration and replaces only the style name and the two
// factors, so everything else in it, whatever the style stores there, is carried over.
void YTexturedStyleConfiguration::OnSettingsChange()
{
    YXMLItem configuration;
    style_.SaveConfiguration(configuration);
    const YListBoxItem* const selected = styles_->GetSelectedItem();
    if (selected != nullptr)
        configuration.SetAttribute("Style", selected->content.GetText());
    const auto text = [](double value) { return YString::FromDouble(value, kResizeDigits); };
    configuration.SetAttribute("ResizeX", text(resizeX_));
    configuration.SetAttribute("ResizeY", text(resizeY_));
    // With no selected row there is no style name to pass on; the qualified call then runs the
    // base class's loading directly, past the textured style's own version.
    if (selected != nullptr)
        style_.LoadConfiguration(configuration);
    else
        style_.YBaseStyle::LoadConfiguration(configuration);
    ApplyDefinition();
    MarkApplied();
    // Another style file may bring other main colours, so the buttons are refreshed after the
    // style has been applied.
    ShowStyleColors();
}

bool ConfigureStyle(YControl* owner, YStyle& style)
{
    // The textured style is also a YBaseStyle, so it must be tested first; in the other order it
    // would get the base window.
    if (auto* const textured = dynamic_cast<YTexturedStyle*>(&style))
    {
        YTexturedStyleConfiguration window(owner, *textured);
        // The modal result is dropped because the caller learns whether anything was applied,
        // which is true even if the change was cancelled afterwards.
        static_cast<void>(window.ShowModal(owner));
        return window.IsApplied();
    }
    if (auto* const base = dynamic_cast<YBaseStyle*>(&style))
    {
        YBaseStyleConfiguration window(owner, *base);
        static_cast<void>(window.ShowModal(owner));
        return window.IsApplied();
    }
    return false;
}
