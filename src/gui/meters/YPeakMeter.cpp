/*
 * Builds a meter item from a caption, a set of channel bars and either one read-out or a caption
 * on each bar, and answers its clicks and menus. The constructor only takes the options;
 * CreateControls() has to follow before there are bars to show. SetLevel() does nothing in the
 * base class, so a derived kind fills overallPeak_ and channelPeaks_, and UpdateCaption() turns
 * these into text. Resets and channel choices go through the strip when the item has one.
 */
#include "gui/meters/YPeakMeter.h"

#include "core/object/YException.h"
#include "dsp/primitives/FloatArrays.h"
#include "gui/controls/buttons/YButton.h"
#include "gui/controls/labels/YStatic.h"
#include "gui/lists/menus/YMenu.h"
#include "gui/meters/MeterStrip.h"
#include "gui/meters/YBarMeter.h"
#include "gui/window/layouts/YLayoutClient.h"
#include "gui/window/layouts/YLayoutSide.h"
#include "values/numbers/YValueVolume.h"

#include <algorithm>

namespace
{
/// The read-out below the bars, in style units: wide enough for its longest text, "silence".
constexpr YSize kReadOutSize{44, 16};

/// The least length of a bar, in style units: enough for a scale's labels beside it.
constexpr int kColumnLength = 100;
constexpr int kRowLength = 200;
} // namespace

YPeakMeter::Item::Item(YControl* parent, YString itemName, const YMeterOptions& options)
    : YContainer(parent, std::move(itemName)), options_(options)
{
    useParentHelp = true;
    layoutRatio.x = options_.orientation == YMeterOrientation::Vertical ? 0 : 100;
    layoutRatio.y = options_.orientation == YMeterOrientation::Vertical ? 100 : 0;
    // Replaces the default of 8 before any bar exists, since CreateBars() shows only the bars
    // below this count: the stereo options give 2.
    channelCount_ = options_.channelCapacity;
}

YPeakMeter::Item::~Item()
{
    if (strip_ != nullptr)
        strip_->Remove(*this);
}

void YPeakMeter::Item::CreateControls(const YString& caption, int barCount)
{
    CreateCaption(caption);
    if (!options_.barCaptions)
    {
        readOut_ = &AddChild<YButton>("Content", YContent(" ", YContent::kLabelFlags));
        readOut_->SetShowBackground(false);
        readOut_->font = options_.contentFont;
        readOut_->minimalClientSize = kReadOutSize;
        readOut_->layoutRatio = {100, 0};
        readOut_->shrinkToMinimal = true;
        readOut_->useParentHelp = true;
        readOut_->onClick.Connect(this, [this] { OnContentClick(); });
        readOut_->onRightClick.Connect(this, &Item::OnContextClick);
        AddLayout<YLayoutBottom>().Add(*readOut_);
    }
    CreateBars(barCount);
    shrinkToMinimal = true;
}

void YPeakMeter::Item::CreateCaption(const YString& text)
{
    const bool isRow = options_.orientation == YMeterOrientation::Horizontal;
    // A vertical item without a caption gets no name control, so name_ stays null; a row gets one
    // even for an empty text, to keep its name column.
    if (text.IsEmpty() && !isRow)
        return;
    YContent content(text, YContent::kCenteredLabelFlags);
    content.Edit().fontId = options_.nameFont;
    name_ = &AddChild<YStatic>("name", content);
    name_->useParentHelp = true;
    name_->shrinkToMinimal = true;
    if (isRow)
    {
        name_->minimalClientSize.width = options_.nameWidth;
        AddLayout<YLayoutLeft>().Add(*name_);
    }
    else
    {
        name_->layoutRatio.x = 100; // as wide as the bars, so that its centred text stands in their middle
        AddLayout<YLayoutTop>().Add(*name_);
    }
}

void YPeakMeter::Item::CreateBars(int barCount)
{
    // An item asked for 10 bars with a capacity of 8 makes 8. The capacity must not exceed
    // kMaxChannels, the size of bars_.
    barCount_ = std::clamp(barCount, 0, options_.channelCapacity);
    const bool isRow = options_.orientation == YMeterOrientation::Horizontal;
    YLayout& layout = isRow ? static_cast<YLayout&>(AddLayout<YLayoutVertical>())
                            : static_cast<YLayout&>(AddLayout<YLayoutHorizontal>());
    for (int index = 0; index < barCount_; ++index)
    {
        YBarMeter& bar = AddChild<YBarMeter>("Channel" + YString::FromInt(index), options_.barCaptions, true,
                                             options_.barTextFont, options_.barTextWidth, kReadOutSize.height);
        bar.shrinkToMinimal = true;
        bar.useParentHelp = true;
        if (isRow)
            bar.minimalClientSize.width = kRowLength;
        else
            bar.minimalClientSize.height = kColumnLength;
        bar.visible = index < channelCount_;
        bar.onRightClick.Connect(this, &Item::OnContextClick);
        if (options_.barCaptions)
        {
            // Such an item has no read-out to click, so the bar and its text take over the reset.
            bar.onClick.Connect(this, [this] { OnContentClick(); });
            bar.onTextClick.Connect(this, [this] { OnContentClick(); });
            bar.GetTextButton()->onRightClick.Connect(this, &Item::OnContextClick);
        }
        layout.Add(bar);
        bars_[static_cast<size_t>(index)] = &bar;
    }
}

YBarMeter& YPeakMeter::Item::GetChannelBar(int channel) const
{
    // Checked against the bars made, not the channels shown, so a hidden bar can be fetched too.
    if (channel < 0 || channel >= barCount_)
        throw YException("Index out of range.");
    return *bars_[static_cast<size_t>(channel)];
}

void YPeakMeter::Item::SetChannelCount(int count)
{
    channelCount_ = std::clamp(count, 0, options_.channelCapacity);
}

void YPeakMeter::Item::UpdateChannelBars()
{
    // Visibility comes first, so that the measuring and the layout below work with the new set of
    // bars.
    for (int index = 0; index < barCount_; ++index)
        bars_[static_cast<size_t>(index)]->visible = index < channelCount_;
    CalculateMinimalSize();
    UpdateLayout();
}

void YPeakMeter::Item::ProcessSamples(int channel, std::span<const float> samples)
{
    // A block of -0.8 and 0.5 passes on 0.8 for 2 frames; an empty one passes on 0 for 0 frames
    // without calling MaxAbs().
    const float largest = samples.empty() ? 0.0f : MaxAbs(samples.data(), static_cast<int>(samples.size()));
    SetLevel(channel, largest, static_cast<int>(samples.size()));
}

void YPeakMeter::Item::ResetPeak()
{
    overallPeak_ = 0.0;
    channelPeaks_ = {};
}

YString YPeakMeter::Item::GetValueText(double value) const
{
    // Only one value is held: bars with peaks of 0.5 and 0.7 replace each other's text, while a
    // lone read-out formats an unchanged peak once.
    if (!lastValueText_ || lastValueText_->first != value)
        lastValueText_.emplace(value, YValueVolume::FormatDbNumber(value));
    return lastValueText_->second;
}

void YPeakMeter::Item::UpdateCaption(TextLayoutFlags flags)
{
    if (readOut_ != nullptr)
    {
        const YString text = GetValueText(overallPeak_);
        // A change of the flags alone also needs new content.
        if (readOut_->GetContent().GetText() != text || readOut_->GetContent()->textFlags != flags)
            readOut_->SetContent(YContent(text, flags));
        return;
    }
    for (int index = 0; index < barCount_; ++index)
    {
        YBarMeter& bar = *bars_[static_cast<size_t>(index)];
        if (bar.visible)
            bar.SetTextContent(YContent(GetValueText(channelPeaks_[static_cast<size_t>(index)]), flags));
    }
}

void YPeakMeter::Item::OnContentClick()
{
    // Ctrl limits the reset to this item; an item without a strip resets only itself either way.
    const bool ctrlHeld = HasFlags(GetMouseKeyState(), YModifiers::Ctrl);
    if (strip_ != nullptr && !ctrlHeld)
        strip_->ResetPeaks();
    else
    {
        ResetPeak();
        UpdateDisplay();
    }
}

void YPeakMeter::Item::OnContextClick(const YOnClickParams& params)
{
    auto* const sender = dynamic_cast<YControl*>(params.sender);
    ShowContextMenu(sender != nullptr ? *sender : *this);
}

YMenu& YPeakMeter::Item::ReplaceMenu()
{
    menu_ = std::make_unique<YMenu>();
    return *menu_;
}

void YPeakMeter::Item::ShowMenu(YControl& owner, std::function<void(std::int64_t)> onChoice)
{
    YMenu* const menu = menu_.get();
    if (menu == nullptr || menu->GetCount() == 0)
        return;
    // The pointers are compared before the result is read, as ReplaceMenu() may have deleted this
    // menu since. Assigning a std::unique_ptr stores the new pointer before it deletes the old
    // object, so a close raised by that deletion finds another menu in menu_ and is ignored.
    menu->onClose.Connect(this, [this, menu, onChoice = std::move(onChoice)] {
        if (menu_.get() == menu && menu->GetResult() != YMenu::kNoResult)
            onChoice(menu->GetResult());
    });
    menu->ShowModeless(&owner);
}

void YPeakMeter::Item::ShowContextMenu(YControl& owner)
{
    if (strip_ == nullptr)
        return;
    strip_->FillChannelMenu(ReplaceMenu());
    // The item may have lost its strip while the menu was open.
    ShowMenu(owner, [this](std::int64_t value) {
        if (strip_ != nullptr)
            strip_->OnChannelChoice(value);
    });
}
