#pragma once

#include <span>

/// A meter with a bar for each of some channels, as its feed sees it. Every call comes under the processing lock,
/// mostly from the audio thread: the display copies what it is told and paints it later.
class YLevelDisplay
{
public:
    /// Also clears what is shown.
    virtual void SetFormat(int barCount, double sampleRate) = 0;

    /// A linear level that has held for `frames`.
    virtual void ShowLevel(int bar, double level, int frames) = 0;
    virtual void ShowBuffer(int bar, std::span<const float> samples) = 0;

    /// One of the host's blocks has ended.
    virtual void Refresh() = 0;

protected:
    ~YLevelDisplay() = default;
};
