#include "dsp/signal/generator/YHarmonics.h"

#include "data/xml/YXMLArchive.h"
#include "dsp/levels/BlockOperations.h"
#include "dsp/primitives/Vector.h"
#include "dsp/signal/generator/Finite.h"
#include "dsp/signal/generator/FloatTableStorage.h"
#include "dsp/spectrum/YRealFFT.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{

constexpr double kTwoPi = 2.0 * std::numbers::pi;

/// Where the pair of bin 1 lies in a packed spectrum.
constexpr int kFirstBin = 2;

/// From the angle of a cosine to the cycles of a sine, 0 to just below 1.
float ToSinePhase(double angle) noexcept
{
    constexpr double kWholeCycle = 0.99999;
    const double cycles = std::fmod(angle + std::numbers::pi / 2.0 + kTwoPi, kTwoPi) / kTwoPi;
    return cycles < kWholeCycle ? static_cast<float>(cycles) : 0.0f;
}

/// The count, or more where a later harmonic is not as a new wave has it.
int GetKeptCount(const YHarmonics& harmonics) noexcept
{
    static constexpr YHarmonics kNew{};
    int kept = YHarmonics::kMaxCount;
    while (kept > harmonics.count && harmonics.magnitudes[kept - 1] == kNew.magnitudes[kept - 1] &&
           harmonics.phases[kept - 1] == kNew.phases[kept - 1])
        --kept;
    return kept;
}

} // namespace

void YHarmonics::Sanitize() noexcept
{
    count = std::clamp(count, 0, kMaxCount);
    ZeroWhatIsNotFinite(magnitudes);
    ZeroWhatIsNotFinite(phases);
}

void YHarmonics::Synthesize(YWave& wave, YRealFFT& transform) const noexcept
{
    wave.fill(0.0f);
    for (int index = 0; index < count; ++index)
    {
        const double angle = static_cast<double>(phases[index]) * kTwoPi;
        const double amplitude = magnitudes[index] * magnitudes[index];
        wave[kFirstBin + 2 * index] = static_cast<float>(amplitude * std::sin(angle));
        wave[kFirstBin + 2 * index + 1] = static_cast<float>(-amplitude * std::cos(angle));
    }
    transform.Backward(wave);
}

void YHarmonics::Analyze(YWave& wave, YRealFFT& transform) noexcept
{
    transform.Forward(wave);
    VecMagnitudeC32(&wave[kFirstBin], magnitudes.data(), kMaxCount);
    VecPhaseC32(&wave[kFirstBin], phases.data(), kMaxCount);
    for (float& magnitude : magnitudes)
        magnitude = std::sqrt(magnitude);
    NormalizeToUnitRange(magnitudes, magnitudes);

    // The phase of a harmonic this weak is noise.
    constexpr float kInaudible = 0.001f;
    for (int index = 0; index < kMaxCount; ++index)
        phases[index] = magnitudes[index] > kInaudible ? ToSinePhase(phases[index]) : 0.0f;
}

void YHarmonics::Serialize(YXMLArchive archive)
{
    archive.Attribute("Count", count);
    count = std::clamp(count, 0, kMaxCount);

    // Those beyond the count are silent, but hosts see them: the tables go on to the last that a new wave has not.
    // Older states keep the count alone.
    std::int32_t kept = archive.IsStoring() ? GetKeptCount(*this) : count;
    archive.Attribute("KeptCount", kept, count);
    kept = std::clamp(kept, count, kMaxCount);
    if (archive.IsLoading())
    {
        const YHarmonics fresh;
        std::ranges::copy(std::span(fresh.magnitudes).subspan(kept), magnitudes.begin() + kept);
        std::ranges::copy(std::span(fresh.phases).subspan(kept), phases.begin() + kept);
    }

    const auto usedMagnitudes = std::span(magnitudes).first(static_cast<std::size_t>(kept));
    const auto usedPhases = std::span(phases).first(static_cast<std::size_t>(kept));
    if (const auto child = archive.OptionalSubItem("Magnitudes"))
    {
        SerializeFloatTable(*child, usedMagnitudes);
        SerializeFloatTable(archive.SubItem("Phases"), usedPhases);
    }
    else
    {
        // Older settings have a value for each harmonic.
        SerializeIndexedFloats(archive, usedMagnitudes, "X", 0);
        SerializeIndexedFloats(archive, usedPhases, "Y", 0);
    }
}
