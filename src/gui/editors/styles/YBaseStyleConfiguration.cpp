/*
 * Lets the user try out a style live and takes the trial back unless it is confirmed. The
 * constructor first keeps a snapshot of the style's configuration; colour edits, presets and
 * loaded definitions then go straight to the style and are noted by MarkApplied. Cancel, a modal
 * run that ends without Ok and the closing of a modeless window all lead to Restore, which reloads
 * the snapshot. The colour buttons edit a local copy of the main colours, which has to be
 * refreshed whenever the style changes by another way.
 */
#include "gui/editors/styles/YBaseStyleConfiguration.h"

#include "core/text/Translation.h"
#include "core/text/YStringFormatter.h"
#include "data/files/YFile.h"
#include "data/files/YFileFilter.h"
#include "data/files/YFileReplacement.h"
#include "data/files/YStdFileStream.h"
#include "data/streams/YMemoryStream.h"
#include "gui/controls/buttons/YButton.h"
#include "gui/controls/buttons/YColorSelectButton.h"
#include "gui/controls/labels/YStatic.h"
#include "gui/dialogs/files/YFileDialog.h"
#include "gui/dialogs/messages/YMessageDialogWindow.h"
#include "gui/graphics/bitmaps/YBitmap.h"
#include "gui/presets/YPresetUI.h"
#include "gui/styles/MainColorPresets.h"
#include "gui/styles/YTexturedStyle.h"
#include "gui/window/control/YControlPointer.h"
#include "gui/window/layouts/YLayoutClient.h"
#include "gui/window/layouts/YLayoutGrid.h"
#include "gui/window/layouts/YLayoutSide.h"
#include "presets/store/PresetItems.h"

namespace
{
constexpr int kLeastButtonHeight = 32;
// The position counts: entry n labels the button of main colour n, so there must be one entry for
// each of the colour buttons.
constexpr std::array<const char*, 4> kColorRoles = {"General control background", "Control title background",
                                                    "Background of editors", "Highlight of selectors"};

YContent Centered(const YString& text)
{
    return {text, YContent::kCenteredLabelFlags};
}

YFileFilterList DefinitionFilters()
{
    return {YFileFilter(TranslateText("Style definition files"), YTexturedStyle::kFileExtension)};
}

/// The dialogs start in the folder of the style files, which is made if need be.
YString DefinitionFolder(const YStyle& style)
{
    const YString folder = style.GetFolderName();
    YFile::CreatePath(folder);
    return folder;
}
} // namespace

// Without controls the window gets no owner here, and a subclass has to set it. The colours are
// copied at once in either case, because AddColorRows hands out pointers into that copy.
YBaseStyleConfiguration::YBaseStyleConfiguration(YControl* owner, YBaseStyle& style, bool controls)
    : YWindow("YBaseStyleConfiguration", controls ? owner : nullptr, TranslateText("Style configuration")),
      style_(style),
      colors_(style.GetTables().mainColors)
{
    // The window's place is kept, but not what its controls showed: opening it applies nothing.
    saveSubControlState = false;
    try
    {
        // Taken before any control exists, so nothing that a control does can find its way into
        // the state that Restore goes back to.
        style.SaveConfiguration(snapshot_);
    }
    catch (const YException&)
    {
        // A style without a definition yet has no configuration to go back to.
    }
    if (!controls)
        return;

    AddColorRows(*this);
    auto& row = AddLayout<YLayoutHorizontal>();
    const auto addButton = [&](const char* buttonName, const char* text, const char* help) -> YButton& {
        auto& button = AddChild<YButton>(buttonName, Centered(text));
        button.help = TranslateText(help);
        row.AddLoaded(button);
        return button;
    };
    addButton("loaddef", "Load definition", "<name>Load definition button</name> loads style resource from a file.")
        .onClick.Connect(this, [this] { OnLoadDefinition(); });
    addButton("savedef", "Save definition",
              "<name>Save definition button</name> saves current style resource into a file.")
        .onClick.Connect(this, [this] { OnSaveDefinition(); });
    AddConfirmButtons(row);
}

YBaseStyleConfiguration::~YBaseStyleConfiguration() = default;

void YBaseStyleConfiguration::AddColorRows(YControl& parent)
{
    // A stored preset shows as its four colours side by side.
    presetUI_ = std::make_unique<YPresetUI>(presets_, [this](const YXMLItem& preset) -> std::optional<YContent> {
        const YXMLItem content = ExpandPresetContent(preset);
        // The provider below returns a plain pointer, so the lambda holds a share of the bitmap
        // and keeps it alive for as long as the provider exists.
        auto icon = std::make_shared<YBitmap>(MakeMainColorPresetIcon(style_, content));
        YContent row;
        row.Edit().SetImageProvider([icon](const YContent&) { return icon.get(); });
        return row;
    });
    presetUI_->CreatePresetsButton(parent);

    auto& grid = parent.AddLayout<YLayoutGrid>(4);
    for (std::size_t index = 0; index < colorButtons_.size(); ++index)
    {
        // The button is bound to its element of colors_ and edits it in place. The array must
        // therefore stay where it is; ShowStyleColors overwrites its elements and then tells the
        // buttons to catch up.
        auto& button = parent.AddChild<YColorSelectButton>(
            YString("maincoloreditor") + YString::FromInt(static_cast<int>(index)), &colors_[index]);
        button.SetCaption(FormatText("Main color {0}", static_cast<int>(index)), YCaptionType::Normal);
        button.help = TranslateText("<name>Color button</name> shows a color editor to configure particular color.");
        button.minimalClientSize.height = kLeastButtonHeight;
        button.enableSaveState = false;
        button.onChange.Connect(this, [this] { OnColorChange(); });
        grid.AddLoaded(parent.AddChild<YStatic>("Label", Centered(TranslateText(kColorRoles[index]))));
        grid.AddLoaded(button);
        colorButtons_[index] = &button;
    }
}

void YBaseStyleConfiguration::AddConfirmButtons(YLayout& row)
{
    auto& ok = AddChild<YButton>("ok", YStdIcon::Ok);
    ok.modalValue = YModalValue::Ok;
    ok.help = TranslateText("<name><img icon=ok> button</name> accepts the settings and closes the window.");
    row.AddLoaded(ok);
    // Unlike Ok, this button is given no modal value: its handler has to restore the style before
    // it ends the window itself.
    auto& cancel = AddChild<YButton>("cancel", YStdIcon::Cancel);
    cancel.help = TranslateText("<name><img icon=cancel> button</name> cancels any changes.");
    cancel.onClick.Connect(this, [this] { OnCancel(); });
    row.AddLoaded(cancel);
}

// Needed after the style took its colours from elsewhere, such as a preset or a definition.
// Without it, the next edit of one colour would send the three outdated others back to the style.
// Buttons not yet created are skipped.
void YBaseStyleConfiguration::ShowStyleColors()
{
    colors_ = style_.GetTables().mainColors;
    for (YColorSelectButton* button : colorButtons_)
    {
        if (button != nullptr)
            button->Actualise();
    }
}

// The button has already written its new colour into colors_, so all four are passed on, and the
// buttons need no refresh.
void YBaseStyleConfiguration::OnColorChange()
{
    style_.ApplyMainColors(colors_);
    MarkApplied();
}

// Restores before ending the modal state. ShowModal then sees a result other than Ok and calls
// Restore again, which returns at once because nothing is unconfirmed any more.
void YBaseStyleConfiguration::OnCancel()
{
    Restore();
    EndModal(YModalValue::Cancel);
}

YModalValue YBaseStyleConfiguration::ShowModal(YControl* owner)
{
    // The window may be destroyed while its modal loop runs. The pointer is tested before any
    // member is used, and the result is a local, so it can be returned even then.
    const YControlPointer self(this);
    const YModalValue result = YWindow::ShowModal(owner);
    if (self && result != YModalValue::Ok)
        Restore();
    return result;
}

void YBaseStyleConfiguration::NotifyClosed()
{
    // A modal use is settled in ShowModal after the loop has ended; only a modeless one has to be
    // undone here.
    if (modeless && modalResult != YModalValue::Ok)
        Restore();
    YWindow::NotifyClosed();
}

void YBaseStyleConfiguration::Restore()
{
    // Clearing the flag while reading it makes repeated calls harmless: after one change the first
    // call reloads the snapshot and the second does nothing. The other flag, applied_, stays set,
    // so IsApplied still reports true after a cancelled change.
    if (!std::exchange(unconfirmed_, false))
        return;
    style_.LoadConfiguration(snapshot_);
    style_.ApplyDefinition();
}

void YBaseStyleConfiguration::ApplyDefinition()
{
    // The former value is put back rather than simply true, so a window that did not have the flag
    // set does not gain it.
    const bool cancels = std::exchange(cancelOnDeactivate, false);
    style_.ApplyDefinition();
    cancelOnDeactivate = cancels;
}

void YBaseStyleConfiguration::OnLoadDefinition()
{
    // The dialog receives a pointer to the filters, so they are declared before it and outlive it.
    const YFileFilterList filters = DefinitionFilters();
    YFileDialog dialog("BaseStyleLoadDialog", YFileDialog::Mode::Open, TranslateText("Load style definition"), &filters,
                       DefinitionFolder(style_));
    if (dialog.ShowModal(this) != YModalValue::Ok)
        return;
    try
    {
        YStdFileStream file(dialog.GetFilePath(), YFileMode::Read);
        style_.LoadResources(file);
        ApplyDefinition();
        MarkApplied();
        // Comes after the definition has been applied, since the buttons must show the colours
        // that the style now has.
        ShowStyleColors();
    }
    catch (const YException&)
    {
        static_cast<void>(YMessageDialogWindow::ShowError(
            Centered(TranslateText("Error loading specified style definition.")), this));
    }
}

// Writes the style as it stands, unconfirmed changes included. The style itself is not altered, so
// nothing is marked as applied.
void YBaseStyleConfiguration::OnSaveDefinition()
{
    const YFileFilterList filters = DefinitionFilters();
    YFileDialog dialog("BaseStyleLoadDialog", YFileDialog::Mode::Save, TranslateText("Save style definition"), &filters,
                       DefinitionFolder(style_));
    if (dialog.ShowModal(this) != YModalValue::Ok)
        return;
    try
    {
        // The whole definition is written before the file is touched, and then takes the old file's place.
        YMemoryStream definition;
        style_.SaveDefinition(definition);
        YFileReplacement file(dialog.GetFilePath());
        const std::span<const std::uint8_t> bytes = definition.GetBytes();
        file.Write(bytes.data(), static_cast<std::int32_t>(bytes.size()));
        // An exception in any step above skips this call, and the handler can then say that the
        // old file was left as it was.
        file.Commit();
    }
    catch (const YException&)
    {
        static_cast<void>(YMessageDialogWindow::ShowError(
            Centered(TranslateText("The style definition could not be saved. The file has been left as it was.")),
            this));
    }
}

// Reads the colours from the style and not from colors_; each edit reaches the style at once, so
// the preset holds what the user sees.
void YBaseStyleConfiguration::StorePreset(YXMLItem& preset)
{
    SaveMainColorPreset(style_, preset);
}

// A preset goes directly to the style, so it has to be marked for Cancel to undo it, and the local
// colours have to be fetched again.
bool YBaseStyleConfiguration::LoadPreset(YXMLItem& preset)
{
    LoadMainColorPreset(style_, preset);
    MarkApplied();
    ShowStyleColors();
    return true;
}
