/*
 * Forwards both oscillator reads to the kernels of the processor level in force, which the
 * dispatch row looks up anew on each call.
 */
#include "dsp/primitives/WaveOscillator.h"

#include "dsp/primitives/dispatch/DispatchTable.h"
#include "dsp/primitives/wave/WaveOscillatorBodies.h"

void WaveOscillatorRead(WaveOscillator& oscillator, float* dst, std::int32_t len) noexcept
{
    prim::kWaveOscillatorRow->read(oscillator, dst, len);
}

void WaveOscillatorReadF64(WaveOscillator& oscillator, double* dst, std::int32_t len) noexcept
{
    prim::kWaveOscillatorRow->readF64(oscillator, dst, len);
}
