#pragma once

/// The highest sample rate, in Hz, at which a plug-in runs and at which an audio file is read. Delay lines, meters and
/// analyses are sized by the rate, so that a wild one would exhaust the memory.
inline constexpr double kHighestSampleRate = 1e7;
