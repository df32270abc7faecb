/*
 * Plays a stored wave into a float or double buffer from the oscillator's phase, and leaves the
 * phase where the next call carries on.
 */
#include "dsp/primitives/dispatch/DispatchTable.h"
#include "dsp/primitives/wave/WaveOscillatorBodies.h"
#include "dsp/primitives/wave/WaveReading.h"

namespace prim::PRIM_LEVEL_NAMESPACE
{
namespace
{
template <class T>
void Read(WaveOscillator& oscillator, T* dst, std::int32_t len) noexcept
{
    const Wave wave(oscillator);
    const double increment = oscillator.increment;
    double phase = oscillator.phase;
    Walk<kWaveLanes>(0, len, [&]<int N>(Width<N>, Index i) {
        Store(dst + i, Convert<T>(ReadWave(wave, NextPhases<N>(phase, increment))));
    });
    // The phase goes back as a plain running sum, since FindPosition() wraps it on each read.
    oscillator.phase = phase;
}
} // namespace

constinit const WaveOscillatorBodies kWaveOscillatorBodies{
    .read = Read<float>,
    .readF64 = Read<double>,
};
} // namespace prim::PRIM_LEVEL_NAMESPACE
