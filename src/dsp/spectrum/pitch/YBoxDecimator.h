#pragma once

#include <array>
#include <span>

/// Lowers the rate of a stream by a whole factor behind three box filters of that length in series. Their response
/// has zeros of the third order on every multiple of the lowered rate, around which lies all that would fold onto
/// the low frequencies; at a twentieth of the lowered rate it has fallen by 0.1 dB. Allocates nothing.
class YBoxDecimator
{
public:
    static constexpr int kMaxFactor = 16;

    /// From 1, which passes every sample unchanged, to kMaxFactor. Starts from silence.
    void SetFactor(int factor) noexcept;
    int GetFactor() const noexcept { return factor_; }

    /// Writes the lowered samples that `input` completes to the start of `output`, and returns them. `output` holds
    /// at least input.size() / factor + 1 samples.
    std::span<const float> Process(std::span<const float> input, std::span<float> output) noexcept;

private:
    static constexpr int kMaxTaps = 3 * kMaxFactor - 2;

    std::array<float, kMaxTaps> kernel_{};      ///< symmetric, summing to 1
    std::array<float, 2 * kMaxTaps> history_{}; ///< the last `taps_` inputs, each twice, so that they lie together
    int factor_ = 1;
    int taps_ = 1;
    int written_ = 0; ///< where the next input goes
    int phase_ = 0;   ///< inputs since the last output
};
