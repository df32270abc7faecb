/*
 * Keeps a group of meter items on the same window of channels and feeds them from one clock.
 * Adding links both ways: the strip stores a pointer it does not own and the item is told its
 * strip, so leaving has to undo both sides. SetChannels fixes the window and the release times and
 * restarts the timing. Each Update then turns the elapsed milliseconds into whole frames, pulls a
 * level per shown channel from an entry's source and lets the item refresh its display.
 */
#include "gui/meters/MeterStrip.h"

#include "core/math/Rounding.h"
#include "core/object/YException.h"
#include "gui/controls/windows/MenuRow.h"
#include "gui/lists/menus/YMenu.h"
#include "gui/window/system/YWindowSystem.h"

#include <algorithm>

MeterStrip::MeterStrip(Clock clock)
    : clock_(clock ? std::move(clock) : Clock([] { return YWindowSystem::Get().GetTime(); }))
{
}

MeterStrip::~MeterStrip()
{
    // Items can outlive the strip, so their pointers back to it are cleared here.
    for (const Entry& entry : entries_)
        entry.item->SetStrip(nullptr);
}

void MeterStrip::Add(YPeakMeter::Item& item)
{
    AddFed(item, {});
}

void MeterStrip::AddFed(YPeakMeter::Item& item, Source source)
{
    // Leaving first frees the item's place, so adding a member again replaces its source and moves
    // it to the end.
    if (item.GetStrip() == this)
        Remove(item);
    // Checked before the item leaves another strip, so a throw here keeps it there.
    if (GetItemCount() >= GetOptions().groupCapacity)
        throw YException("The meter strip is full.");
    if (item.GetStrip() != nullptr)
        item.GetStrip()->Remove(item);
    entries_.push_back({&item, std::move(source)});
    item.SetStrip(this);
    item.SetChannelCount(shownChannels_);
    // Until SetChannels gives a rate, the item keeps the release time it was made with.
    if (sampleRate_ > 0.0)
        item.SetReleaseTime(sampleRate_ * kReleaseSeconds);
}

void MeterStrip::Remove(YPeakMeter::Item& item) noexcept
{
    std::erase_if(entries_, [&](const Entry& entry) { return entry.item == &item; });
    if (item.GetStrip() == this)
        item.SetStrip(nullptr);
}

const YMeterOptions& MeterStrip::GetOptions() const noexcept
{
    return entries_.empty() ? kEditorMeters : entries_.front().item->GetOptions();
}

int MeterStrip::GetWindowLimit() const noexcept
{
    return std::max(channelCount_ - shownChannels_, 0);
}

void MeterStrip::SetChannels(int count, double sampleRate)
{
    const int capacity = GetOptions().channelCapacity;
    channelCount_ = std::max(count, 0);
    // The inner bound can be negative, hence the outer 0: with 2 bars, 5 channels pull a first
    // channel of 4 back to 3, while 1 channel gives -1, which becomes 0.
    firstChannel_ = std::max(std::min(firstChannel_, channelCount_ - capacity), 0);
    shownChannels_ = std::min(channelCount_, capacity);
    for (const Entry& entry : entries_)
    {
        entry.item->SetChannelCount(shownChannels_);
        entry.item->UpdateChannelBars();
    }
    if (std::abs(sampleRate - sampleRate_) >= 1e-50)
        sampleRate_ = sampleRate;
    for (const Entry& entry : entries_)
    {
        entry.item->SetReleaseTime(sampleRate_ * kReleaseSeconds);
        entry.item->ResetLevels();
        entry.item->UpdateDisplay();
    }
    // The next update counts no elapsed time, so the pause before it does not age fresh levels.
    updatedBefore_ = false;
}

void MeterStrip::SetFirstChannel(int channel)
{
    // An unchanged channel returns too, or a repeated scroll position would wipe the levels.
    if (channel < 0 || channel > GetWindowLimit() || channel == firstChannel_)
        return;
    firstChannel_ = channel;
    for (const Entry& entry : entries_)
    {
        entry.item->ResetLevels();
        entry.item->UpdateDisplay();
    }
}

void MeterStrip::OnScroll(int position)
{
    SetFirstChannel(position);
}

int MeterStrip::TakeElapsedFrames()
{
    const std::uint32_t now = clock_();
    // Unsigned subtraction survives the wrap of the clock: from 4294967290 to 4 gives 10.
    const std::uint32_t elapsed = updatedBefore_ ? now - lastUpdate_ : 0;
    lastUpdate_ = now;
    updatedBefore_ = true;
    pendingFrames_ += elapsed * sampleRate_ / 1000.0;
    // At 44100 Hz, 15 ms are 661.5 frames: 661 are returned and 0.5 waits, so the next 15 ms
    // return 662.
    const int frames = TruncateToInt(pendingFrames_);
    pendingFrames_ -= frames;
    return frames;
}

void MeterStrip::Update()
{
    // Taken once for all items, because a second call would find the time already used up.
    const int frames = TakeElapsedFrames();
    for (const Entry& entry : entries_)
    {
        if (entry.source)
        {
            for (int channel = 0; channel < entry.item->GetChannelCount(); ++channel)
            {
                const double published = entry.source(firstChannel_ + channel);
                entry.item->SetLevel(channel, entry.item->FromPublished(published), frames);
            }
        }
        entry.item->UpdateDisplay();
    }
}

void MeterStrip::ResetPeaks(YPeakMeter::Item* only)
{
    for (const Entry& entry : entries_)
    {
        if (only != nullptr && entry.item != only)
            continue;
        entry.item->ResetPeak();
        entry.item->UpdateDisplay();
        entry.item->Invalidate();
    }
}

void MeterStrip::FillChannelMenu(YMenu& menu) const
{
    if (channelCount_ <= shownChannels_)
        return;
    // With 4 channels and 2 shown, the limit is 2 and the windows start at 0, 1 and 2.
    for (int first = 0; first <= GetWindowLimit(); ++first)
    {
        const YStdIcon icon = first == firstChannel_ ? YStdIcon::CheckBoxOn : YStdIcon::CheckBoxOff;
        menu.AddItem(YPlainText{GetWindowText(first, shownChannels_)}, icon, first);
    }
}

YString MeterStrip::GetWindowText(int first, int count)
{
    YString text = "Show channels ";
    for (int channel = first; channel < first + count; ++channel)
    {
        if (channel > first)
            text += " & ";
        text += YString::FromInt(channel + 1);
    }
    return text;
}

void MeterStrip::OnChannelChoice(std::int64_t value)
{
    // Tested in 64 bits before the cast, which could otherwise fold a large value onto a valid
    // channel.
    if (value >= 0 && value <= GetWindowLimit())
        SetFirstChannel(static_cast<int>(value));
}
