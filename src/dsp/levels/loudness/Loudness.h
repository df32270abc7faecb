#pragma once

// What all loudness measurements after ITU-R BS.1770 share. They give their results as powers:
// the weighted sum over the channels of the mean square of the K-weighted samples.

inline constexpr double kMomentarySeconds = 0.4;
inline constexpr double kShortTermSeconds = 3.0;

/// The power of -70 LUFS. Blocks that are not above it count for neither integrated loudness nor loudness range.
inline constexpr double kAbsoluteGatePower = 1.1724653045822964e-7;

/// Every channel after the third counts as a surround channel, whatever the layout.
constexpr double GetLoudnessChannelWeight(int channel) noexcept
{
    return channel < 3 ? 1.0 : 1.41;
}

/// A power in LUFS; -200.691 for silence.
double PowerToLUFS(double power) noexcept;

/// A power in LU, which are relative to -23 LUFS.
double PowerToLU(double power) noexcept;
