#pragma once

#include "dsp/primitives/Scaling.h"

#include <algorithm>
#include <cstdint>
#include <span>

/// Turns an LFO into the read offset of a modulated delay line. Its depth glides to a new setting, since a jump of
/// the delay would click. To sweep several channels alike, run a copy for each and keep the last.
class YDelaySweep
{
public:
    /// In samples; held between 1 and `maximum`. A new sweep jumps to its first target.
    void SetTargetDepth(double depth, double maximum) noexcept
    {
        target_ = std::max(1.0, std::min(depth, maximum));
        if (depth_ == 0.0)
            depth_ = target_;
        step_ = std::clamp(target_ - depth_, -kFastestGlide, kFastestGlide);
    }

    /// Goes on from where another sweep's depth stands, gliding from there to this one's target; one that has heard
    /// nothing yet keeps its own.
    void GoOnFrom(const YDelaySweep& other) noexcept
    {
        if (other.depth_ == 0.0)
            return;
        depth_ = other.depth_;
        step_ = std::clamp(target_ - depth_, -kFastestGlide, kFastestGlide);
    }

    /// Ends a glide at its target, as where nothing has been heard yet.
    void Land() noexcept
    {
        depth_ = target_;
        step_ = 0.0;
    }

    /// Where the glide stands, and where it goes, in samples.
    double GetDepth() const noexcept { return depth_; }
    double GetTargetDepth() const noexcept { return target_; }
    /// Where the glide will stand `frames` from now.
    double GetDepthAfter(int frames) const noexcept
    {
        const double moved = depth_ + step_ * frames;
        return step_ > 0.0 ? std::min(moved, target_) : std::max(moved, target_);
    }

    bool IsGliding() const noexcept { return step_ != 0.0; }

    /// GetNextOffset() for a block in which the sweep is not gliding.
    double GetOffset(double lfo) const noexcept { return (lfo - 1.0) * depth_; }

    /// The offset for one frame: 0 where the LFO is at +1, and -2 * depth where it is at -1.
    double GetNextOffset(double lfo) noexcept
    {
        const double offset = GetOffset(lfo);
        if (IsGliding())
            Glide();
        return offset;
    }

    /// Replaces each LFO value of a block in which the sweep is not gliding with GetOffset().
    void TurnIntoOffsets(std::span<double> lfo) const noexcept
    {
        ScaleShiftedF64InPlace(lfo.data(), static_cast<std::int32_t>(lfo.size()), -1.0, depth_);
    }

    /// Replaces each LFO value of a block with GetNextOffset(), in turn.
    void TurnIntoNextOffsets(std::span<double> lfo) noexcept
    {
        std::size_t i = 0;
        for (; i < lfo.size() && IsGliding(); ++i)
            lfo[i] = GetNextOffset(lfo[i]);
        TurnIntoOffsets(lfo.subspan(i));
    }

private:
    static constexpr double kFastestGlide = 0.01; ///< samples per sample

    void Glide() noexcept
    {
        depth_ += step_;
        if (step_ > 0.0 ? depth_ >= target_ : depth_ < target_)
        {
            depth_ = target_;
            step_ = 0.0;
        }
    }

    double depth_ = 0.0;
    double target_ = 0.0;
    double step_ = 0.0;
};
