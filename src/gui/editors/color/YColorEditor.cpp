/*
 * Keeps one colour in two forms, `channels_` for red, green, blue and alpha and `hsv_` for hue,
 * saturation and value, and brings the views into line with them. The trackers write straight into
 * these arrays, while the field, text, palette and clipboard deliver a colour of their own. Each
 * of these paths ends in SetColor(), which recomputes the other form and refreshes the views, and
 * then posts the change event. `hsv_` is state in its own right, because a grey or black colour
 * does not tell its hue.
 */
#include "gui/editors/color/YColorEditor.h"

#include "core/object/YException.h"
#include "data/xml/YXMLItem.h"
#include "gui/controls/buttons/YCheckBox.h"
#include "gui/controls/buttons/YColorButton.h"
#include "gui/controls/edit/YEdit.h"
#include "gui/controls/labels/YStatic.h"
#include "gui/controls/values/YTracker.h"
#include "gui/editors/color/ColorPresetRow.h"
#include "gui/editors/color/YColorEditorField.h"
#include "gui/graphics/colors/ColorText.h"
#include "gui/graphics/drawers/YDrawer.h"
#include "gui/presets/YPresetUI.h"
#include "gui/window/clipboard/YClipboard.h"
#include "gui/window/control/YCaptionButton.h"
#include "gui/window/layouts/YLayoutGrid.h"
#include "gui/window/layouts/YLayoutSide.h"
#include "gui/window/style/YStyle.h"
#include "values/numbers/YValueNumber.h"

namespace
{
// The 16 palette colours fill two rows.
constexpr int kPaletteColumns = 8;
// The label or check box stands on the left, its tracker on the right.
constexpr int kChannelColumns = 2;
constexpr int kTrackerWidth = 64;         ///< least client width of a channel tracker
constexpr std::int32_t kChannelMax = 255; ///< of every channel
constexpr std::int32_t kChannelDefault = 128;
constexpr std::int32_t kChannelPage = 16;
constexpr YSize kSwatchSize{32, 32};

const char* const kClipboardFormat = "QuillfernColor";
const char* const kClipboardItem = "YColor";

// The names follow the order of kRed to kAlpha, and those below the order of kHue to kValue, since
// the same index picks the name and the channel.
constexpr std::array<const char*, 4> kChannelNames{"Red", "Green", "Blue", "Alpha"};
constexpr std::array<const char*, 3> kHSVNames{"Hue", "Saturation", "Value"};

// The value edits `channel` in place through a pointer, so the channel must outlive the tracker
// that owns the value.
std::unique_ptr<YValue> MakeChannelValue(std::int32_t& channel)
{
    auto value = std::make_unique<YValueNumber<std::int32_t>>(&channel, 0, kChannelMax);
    value->SetSteps(1, kChannelPage);
    value->SetDefault(kChannelDefault);
    return value;
}

YClipboard::Format GetClipboardFormat()
{
    // The static registers the format once, at the first copy or paste.
    static const YClipboard::Format format = YClipboard::RegisterFormat(kClipboardFormat);
    return format;
}
} // namespace

YColorEditor::YColorEditor(YControl* parent, YString editorName, const YBinding<YColor>& color)
    : YPanel(parent, std::move(editorName))
{
    color_.Bind(color);
    captionType = YCaptionType::Small;
    standardCaptionButtons = WithFlags(standardCaptionButtons, YStandardButtons::Help, false);
    AddCaptionButtons();
    // LoadPreset() sets the colour without posting anything; listeners hear of a preset through
    // this relay.
    presets_.onChanged.Connect(&onChange, &YEvent<>::Relay);
    BuildPalette();

    // The field must exist before BuildChannels(), which asks it for its slider channel.
    field_ = &AddChild<YColorEditorField>("field");
    field_->onChange.Connect(this, &YColorEditor::OnFieldChanged);
    AddLayout<YLayoutLeft>().Add(*field_);

    BuildChannels();
    hex_ = &AddChild<YEdit>("hex", YString(), false);
    hex_->enterEvent.Connect(this, &YColorEditor::OnHexChanged);
    AddLabeledControl(*this, YString("Hex"), *hex_);
}

YColorEditor::~YColorEditor()
{
    // The trackers read the channels, which go before the children otherwise would.
    DeleteChildren();
}

void YColorEditor::AddCaptionButtons()
{
    YCaptionButton& copy =
        AddCaptionButton(std::make_unique<YCaptionButton>("copy", YContent(YStdIcon::ClipboardCopy)));
    copy.onClick.Connect(this, [this] { CopyColor(); });
    YCaptionButton& paste =
        AddCaptionButton(std::make_unique<YCaptionButton>("paste", YContent(YStdIcon::ClipboardPaste)));
    paste.onClick.Connect(this, [this] { PasteColor(); });
    paste.separated = true;
    presetUI_ = std::make_unique<YPresetUI>(
        presets_, [this](const YXMLItem& preset) { return MakeColorPresetRow(preset, *this); });
    presetUI_->CreateRandomButton(*this);
    presetUI_->CreatePresetsButton(*this);
}

void YColorEditor::BuildPalette()
{
    auto& grid = AddLayout<YLayoutGrid>(kPaletteColumns);
    for (const YColor color : kPalette)
    {
        auto& swatch = AddChild<YColorButton>(YString(), color);
        swatch.onClick.Connect(this, [this, color] { OnPaletteClicked(color); });
        grid.AddLoaded(swatch);
    }
}

void YColorEditor::BuildChannels()
{
    auto& grid = AddLayout<YLayoutGrid>(kChannelColumns);
    const auto addTracker = [this, &grid](const char* channelName, std::int32_t& channel) -> YTracker& {
        auto& tracker = AddChild<YTracker>(channelName, MakeChannelValue(channel));
        tracker.minimalClientSize.width = kTrackerWidth;
        tracker.layoutRatio.x = 100;
        grid.AddLoaded(tracker);
        return tracker;
    };

    for (std::size_t channel = kRed; channel < kChannelCount; ++channel)
    {
        grid.AddLoaded(AddChild<YStatic>(YString("label") + kChannelNames[channel], YString(kChannelNames[channel])));
        // The tracker holds the address of the array element, so a move changes `channels_` before
        // OnChannelChanged() runs.
        trackers_[channel] = &addTracker(kChannelNames[channel], channels_[channel]);
        trackers_[channel]->onChange.Connect(this, &YColorEditor::OnChannelChanged);
    }

    // The field's channel is used as a position among hue, saturation and value, so both must keep
    // the same order.
    const auto mode = static_cast<std::size_t>(field_->GetSliderChannel());
    for (std::size_t channel = kHue; channel < kHSVCount; ++channel)
    {
        auto& box =
            AddChild<YCheckBox>(YString("label") + kHSVNames[channel], YString(kHSVNames[channel]), channel == mode);
        // Boxes join the group in channel order; OnFieldModeChanged() casts the selected index
        // back to a channel and relies on this.
        fieldModes_.Add(box);
        box.onChange.Connect(this, &YColorEditor::OnFieldModeChanged);
        grid.AddLoaded(box);
        modeBoxes_[channel] = &box;

        YTracker& tracker = addTracker(kHSVNames[channel], hsv_[channel]);
        tracker.onChange.Connect(this, &YColorEditor::OnHSVChanged);
        // The HSV trackers come after the four colour channels: hue is at 4, saturation at 5 and
        // value at 6.
        trackers_[kChannelCount + channel] = &tracker;
    }
}

// The one place where the views are brought together. It posts no event, so handlers can call it
// without setting off another round; they post the change themselves afterwards.
void YColorEditor::SetColor(const YBinding<YColor>& binding, bool updateField)
{
    const auto lock = LockForWriting();
    color_.Bind(binding);
    const YColor color = color_.Get();
    channels_ = {color.red, color.green, color.blue, color.alpha};

    // Starts from the present HSV instead of a blank one, so that FollowColor() can keep what the
    // new colour leaves open. With value at 0, a hue tracker moved from 10 to 90 still gives
    // black, yet `hsv_` keeps 90.
    YHSV hsv{static_cast<std::uint8_t>(hsv_[kHue]), static_cast<std::uint8_t>(hsv_[kSaturation]),
             static_cast<std::uint8_t>(hsv_[kValue])};
    FollowColor(hsv, color);
    hsv_ = {hsv.hue, hsv.saturation, hsv.value};

    for (YTracker* tracker : trackers_)
        tracker->Actualise();
    if (updateField)
    {
        // The field gets the HSV first and the colour second. SetColor() on the field runs
        // FollowColor() from its present point, so without the first call a grey would leave it at
        // its own older hue.
        field_->SetHSV(hsv);
        field_->SetColor(color);
    }

    // The text is replaced only if it differs by more than case, so "ff8000" typed by the user is
    // not rewritten as "FF8000".
    const YString text = ColorToHexText(color);
    if (hex_->GetText().CompareNoCase(text) != 0)
        hex_->SetText(text);
    Invalidate();
}

// Reads `channels_`, not the binding: after a tracker's move they already hold the new colour,
// which the binding does not get until SetColor().
YColor YColorEditor::GetColor() const
{
    const auto lock = LockForReading();
    return YColor::FromRGB(channels_[kRed], channels_[kGreen], channels_[kBlue], channels_[kAlpha]);
}

void YColorEditor::CopyColor() const
{
    YXMLItem item(kClipboardItem);
    item.SetText(ColorToHexText(GetColor()));
    YClipboard::SetXML(GetClipboardFormat(), item);
}

void YColorEditor::PasteColor()
{
    YXMLItem item;
    try
    {
        YClipboard::GetXML(GetClipboardFormat(), item);
    }
    catch (const YException&)
    {
        // Nothing that was copied as a colour: the paste does nothing, as for any other clipboard content.
        return;
    }
    SetColor(ColorFromHexText(item.GetText()));
    PostChangeEvent();
}

// The tracker has already written its channel, so passing the colour through SetColor() serves to
// update the binding, the HSV and the other views.
void YColorEditor::OnChannelChanged()
{
    SetColor(GetColor());
    PostChangeEvent();
}

void YColorEditor::OnHSVChanged()
{
    // Held from reading the HSV until the colour is set. SetColor() and GetColor() lock again
    // inside it, so the lock must allow nesting.
    const auto lock = LockForWriting();
    const YHSV hsv{static_cast<std::uint8_t>(hsv_[kHue]), static_cast<std::uint8_t>(hsv_[kSaturation]),
                   static_cast<std::uint8_t>(hsv_[kValue])};
    // HSV carries no alpha, so it is taken from the present colour; otherwise a change of hue
    // would lose the transparency.
    SetColor(HSVToBGR(hsv, GetColor().alpha));
    PostChangeEvent();
}

void YColorEditor::OnFieldChanged()
{
    const auto lock = LockForWriting();
    const YHSV hsv = field_->GetHSV();
    hsv_ = {hsv.hue, hsv.saturation, hsv.value};
    // The field is where the change came from, so it is left alone: its point stays where the user
    // dragged it and is not moved by a rounded trip through RGB.
    SetColor(HSVToBGR(hsv, GetColor().alpha), false);
    PostChangeEvent();
}

void YColorEditor::OnFieldModeChanged()
{
    const int selected = fieldModes_.GetSelectedIndex();
    // A negative index means that no box is selected; the field then keeps its channel.
    if (selected >= 0)
        field_->SetSliderChannel(static_cast<YColorEditorField::Channel>(selected));
}

void YColorEditor::OnHexChanged()
{
    SetColor(ColorFromHexText(hex_->GetText()));
    PostChangeEvent();
}

void YColorEditor::OnPaletteClicked(YColor color)
{
    SetColor(color);
    PostChangeEvent();
}

void YColorEditor::StorePreset(YXMLItem& preset)
{
    preset.SetAttribute("value", ColorToHexText(GetColor()));
}

bool YColorEditor::LoadPreset(YXMLItem& preset)
{
    SetColor(ColorFromHexText(preset.GetAttribute("value")));
    return true;
}

void YColorEditor::LoadAttributes(const YXMLItem& element)
{
    YPanel::LoadAttributes(element);
    // Without the attribute the colour stays as it was.
    if (const YString* const text = element.FindAttribute("color"))
        SetColor(ColorFromHexText(*text));
}

// The content is the swatch alone, in the control's scale; the trackers, field and text are
// children placed by the layouts.
YSize YColorEditor::GetContentSize() const
{
    return {ScaleWidth(kSwatchSize.width), ScaleHeight(kSwatchSize.height)};
}

void YColorEditor::PaintContent(YDrawer& drawer)
{
    drawer.FillRectangle(GetContentRect(), GetColor());
}

bool YColorEditor::SaveState(YXMLItem& item) const
{
    YPanel::SaveState(item);
    item.SetAttribute("color", ColorToHexText(GetColor()));
    return true;
}

void YColorEditor::LoadState(const YXMLItem& item)
{
    YPanel::LoadState(item);
    if (!saveSubControlState)
        return;
    // The present colour is the fallback, so a saved state without "color" changes nothing.
    SetColor(ColorFromHexText(item.GetAttribute("color", ColorToHexText(GetColor()))));
    // Takes the slider channel from the box that is selected once the base class has loaded its
    // state, so that field and boxes agree.
    OnFieldModeChanged();
}
