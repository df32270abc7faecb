/*
 * Carries a section's memory from one design to the next and sets up the crossfade between them.
 * Take() compares the new design with the one held, then keeps, converts or clears the memory;
 * Process() afterwards runs the old copy beside the new design while a join lasts. Reset() and
 * StartFromConstant() both end any join.
 */
#include "dsp/filters/iir/JoinedSection.h"

#include "dsp/filters/iir/BiquadMemory.h"

#include <cmath>

namespace
{
bool IsFinite(const JoinedSection::Memory& memory) noexcept
{
    return std::isfinite(memory.nextSample) && std::isfinite(memory.sampleAfterNext);
}
} // namespace

bool JoinedSection::Retunes(const YAudioFilters::Filter<double>& design) const noexcept
{
    return heard_ && design.GetCoefficients() != design_ && design.GetType() == type_ && IsFinite(memory_);
}

bool JoinedSection::Take(const YAudioFilters::Filter<double>& design, int frames) noexcept
{
    return Take(design, Changes(design) ? YAudioFilters::BiquadMemoryMap(design.GetCoefficients()) : map_, frames);
}

bool JoinedSection::Take(const YAudioFilters::Filter<double>& design, const YAudioFilters::BiquadMemoryMap& map,
                         int frames) noexcept
{
    const Coefficients& next = design.GetCoefficients();
    const bool retunes = Retunes(design);
    // A join of one frame gives its first sample the new design's alone, as no join does.
    joining_ = retunes && frames > 1;
    // The copies must be taken before the memory and design are overwritten below, since the old
    // design runs on from them.
    if (joining_)
    {
        oldDesign_ = design_;
        oldMemory_ = memory_;
        join_ = StageJoin(frames);
    }
    // Unchanged coefficients take neither branch, so the memory simply runs on, even under another
    // type.
    if (retunes)
    {
        // Here map_ still belongs to the old design and map to the new one.
        const YAudioFilters::BiquadMemory retuned = YAudioFilters::RetuneMemory(
            map_, map, {.next = memory_.nextSample, .afterNext = memory_.sampleAfterNext}, heardInput_,
            joining_ ? YAudioFilters::Takeover::Faded : YAudioFilters::Takeover::AtOnce);
        memory_ = {.nextSample = retuned.next, .sampleAfterNext = retuned.afterNext};
    }
    else if (heard_ && next != design_)
    {
        // Another type, or memory that overflowed.
        memory_ = {};
    }
    // Must come before design_ is replaced, as Changes() compares against it.
    if (Changes(design))
        map_ = map;
    design_ = next;
    type_ = design.GetType();
    heard_ = true;
    return joining_;
}

void JoinedSection::Reset() noexcept
{
    // The design and its map may stay: with heard_ false, Changes() is true and the next Take()
    // replaces both.
    memory_ = {};
    heardInput_.Clear();
    heard_ = false;
    joining_ = false;
}

double JoinedSection::StartFromConstant(const YAudioFilters::Filter<double>& design, double input) noexcept
{
    const std::optional<YAudioFilters::SettledSection> settled =
        YAudioFilters::SettleOnConstant<double>(design.GetCoefficients(), input);
    design_ = design.GetCoefficients();
    map_ = YAudioFilters::BiquadMemoryMap(design_);
    heardInput_.Hold(input);
    type_ = design.GetType();
    heard_ = true;
    joining_ = false;
    // Without a settled state the section starts from zero memory and reports level 0.
    memory_ =
        settled ? Memory{.nextSample = settled->memory.next, .sampleAfterNext = settled->memory.afterNext} : Memory{};
    return settled ? settled->output : 0.0;
}
