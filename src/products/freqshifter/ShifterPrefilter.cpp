#include "products/freqshifter/ShifterPrefilter.h"

#include "dsp/filters/DesignFrequency.h"
#include "dsp/filters/iir/BiquadMemory.h"
#include "dsp/primitives/DenormalGuard.h"

#include <algorithm>
#include <cmath>
#include <utility>

using namespace YAudioFilters;

namespace
{
constexpr double kPrefilterQ = 0.7;

bool ShiftsUp(double hertz, double towards) noexcept
{
    return hertz > 0.0 || (hertz == 0.0 && towards >= 0.0);
}
} // namespace

void ShifterPrefilter::Reset() noexcept
{
    for (Chain* chain : {&lagging_, &leading_})
    {
        for (JoinedSection& section : *chain)
            section.Reset();
    }
    heard_ = false;
    running_.Reset();
    mode_ = Mode::Off;
    designed_ = false;
}

void ShifterPrefilter::ContinueFrom(const ShifterPrefilter& other) noexcept
{
    // The sections keep the design that their memory was heard with, and join it to this one's own in the next block.
    lagging_ = other.lagging_;
    leading_ = other.leading_;
    heardHertz_ = other.heardHertz_;
    heard_ = other.heard_;
    running_ = other.running_;
    // An opening goes on from the design that the memory answers.
    design_ = other.design_;
    designed_ = other.designed_;
    designedHertz_ = other.designedHertz_;
    designedUp_ = other.designedUp_;
    mode_ = other.mode_;
    opening_ = other.opening_;
    frames_ = other.frames_;
}

void ShifterPrefilter::SetShift(double hertz, double sampleRate) noexcept
{
    hertz_ = hertz;
    if (sampleRate != sampleRate_)
        designed_ = false;
    sampleRate_ = sampleRate;
}

void ShifterPrefilter::Design(double hertz, double towards) noexcept
{
    const bool up = ShiftsUp(hertz, towards);
    if (designed_ && hertz == designedHertz_ && up == designedUp_)
        return;
    designed_ = true;
    designedHertz_ = hertz;
    designedUp_ = up;
    // A low-pass at half the rate less a shift up, so that nothing is carried past half the rate; a high-pass at a
    // shift down, so that nothing is carried past 0 Hz.
    if (up)
        design_.Design(FilterType::LowPass, 0.0, sampleRate_ * 0.5 - hertz, sampleRate_, kPrefilterQ);
    else
        design_.Design(FilterType::HighPass, 0.0, -hertz, sampleRate_, kPrefilterQ);
}

ShifterPrefilter::Course ShifterPrefilter::PlanCourse(bool heard, double from, int before) const noexcept
{
    // A filter that runs on moves from the design that it has, which lags behind a shift that shrinks, as long as the
    // shift stays on that design's side of 0.
    const bool carries =
        running_.IsRunning() && designed_ && (hertz_ == 0.0 || ShiftsUp(hertz_, hertz_) == designedUp_);
    Course course{.present = carries ? designedHertz_ : from};
    // A shift that grows from one of the same sign or 0 closes the filter; one that shrinks opens it, below the
    // harmless shifts as far as kOpenShift, from where it goes. One that passes 0 does neither.
    course.closes = heard && course.present * hertz_ >= 0.0 && std::abs(hertz_) > std::abs(course.present);
    const double target = std::abs(hertz_) > kHarmlessShift ? hertz_ : std::copysign(kOpenShift, course.present);
    // A step whose join the last block did not finish goes on in this one. A shift that grows again holds the filter
    // where it is until the shift passes it, which the filter then follows, and until that join ends, which a new
    // design would cut short.
    const int due = mode_ == Mode::Opens ? std::max(0, opening_.due - before) : 0;
    const bool grows = heard && from * hertz_ >= 0.0 && std::abs(hertz_) > std::abs(from);
    if (carries && ((course.closes && due > 0) || (!course.closes && grows && mode_ == Mode::Opens)))
    {
        course.closes = false;
        course.opens = true;
        course.opening = {.target = course.present, .side = course.present, .due = due, .reached = true};
        return course;
    }
    course.opens = carries && !course.closes && (std::abs(target) < std::abs(course.present) || due > 0);
    course.opening = {.target = target, .side = course.present, .due = due, .reached = course.present == target};
    return course;
}

bool ShifterPrefilter::Begin(bool on, int frames, QuadratureSample first) noexcept
{
    const bool heard = std::exchange(heard_, true);
    const double from = heard ? heardHertz_ : hertz_;
    heardHertz_ = hertz_;
    const bool ran = running_.IsRunning();
    const Course course = PlanCourse(heard, from, std::exchange(frames_, std::max(frames, 1)));
    const bool closes = course.closes;
    const bool filtering = on && (std::abs(hertz_) > kHarmlessShift || closes || course.opens);
    (void)running_.TurnsOn(filtering);
    joinsIn_ = false;

    if (!filtering)
    {
        // A filter that goes keeps the design that it had.
        mode_ = ran ? Mode::JoinsOut : Mode::Off;
        join_ = StageJoin(frames);
        if (ran)
            TakeDesign(frames, Start::Joined, first);
        return IsRunning();
    }
    if (!ran)
    {
        // Before the first block there was silence, from which a filter at rest starts. Otherwise it comes in from the
        // signal as it passes, at the shift that a growing one leaves.
        joinsIn_ = heard;
        join_ = StageJoin(frames);
        Design(closes ? from : hertz_, hertz_);
        TakeDesign(frames, heard ? Start::FromSignal : Start::FromRest, first);
    }
    if (closes)
    {
        mode_ = Mode::Follows;
        glide_ = PlanGlide(course.present, hertz_, frames);
        return true;
    }
    if (course.opens)
    {
        mode_ = Mode::Opens;
        opening_ = course.opening;
        return true;
    }
    mode_ = Mode::Held;
    if (ran)
    {
        Design(hertz_, hertz_);
        TakeDesign(frames, Start::Joined, first);
    }
    return true;
}

ShifterPrefilter::Glide ShifterPrefilter::PlanGlide(double from, double to, int frames) const noexcept
{
    Glide glide{.from = from, .to = to, .frames = std::max(frames, 1)};
    const double distance = std::abs(std::log(GetLevel(to, to) / GetLevel(from, to)));
    const double steps = std::ceil(distance / std::log(kLargestStepRatio));
    const int most = std::max(1, glide.frames / kShortestStep);
    glide.steps = static_cast<int>(std::clamp(steps, 1.0, static_cast<double>(most)));
    return glide;
}

double ShifterPrefilter::GetLevel(double hertz, double side) const noexcept
{
    return LimitDesignFrequency(ShiftsUp(hertz, side) ? sampleRate_ * 0.5 - hertz : -hertz, sampleRate_) +
           kHarmlessShift;
}

int ShifterPrefilter::Opening::GetNextStep(int frames) const noexcept
{
    return reached ? frames : std::min(due, frames);
}

void ShifterPrefilter::TakeOpeningStep(int frame, QuadratureSample first) noexcept
{
    const double side = opening_.side;
    const bool up = ShiftsUp(designedHertz_, side);
    const double level = GetLevel(designedHertz_, side);
    const double targetLevel = GetLevel(opening_.target, side);
    // A low-pass opens upwards, a high-pass downwards.
    const double next =
        up ? std::min(level * kLargestStepRatio, targetLevel) : std::max(level / kLargestStepRatio, targetLevel);
    const double corner = next - kHarmlessShift;
    const double hertz = next == targetLevel ? opening_.target : (up ? sampleRate_ * 0.5 - corner : -corner);
    const int frames =
        std::max(kShortestStep, static_cast<int>(std::ceil(kOpeningPace * sampleRate_ / std::min(level, next))));
    Design(hertz, side);
    TakeDesign(frames, Start::Joined, first);
    opening_.reached = next == targetLevel;
    opening_.due = frame + frames;
}

int ShifterPrefilter::Glide::GetNextStart() const noexcept
{
    return taken < steps ? static_cast<int>(static_cast<long long>(taken) * frames / steps) : frames;
}

void ShifterPrefilter::TakeStep(QuadratureSample first) noexcept
{
    ++glide_.taken;
    const double share = static_cast<double>(glide_.taken) / glide_.steps;
    Design(glide_.from + (glide_.to - glide_.from) * share, glide_.to);
    // A step this small moves the output less than a fade between the two designs would: it carries the memory over
    // at once.
    TakeDesign(1, Start::Joined, first);
}

void ShifterPrefilter::TakeDesign(int frames, Start start, QuadratureSample first) noexcept
{
    const JoinedSection& front = lagging_.front();
    if (start != Start::Joined || !front.HasDesign() || front.GetType() != design_.GetType())
    {
        // A low-pass, and a high-pass above the harmless shifts, start from where the signal held still would have
        // left them: they lie far above what they pass, or remove it. A high-pass below lies under what it passes,
        // which moves too fast for that, and starts from silence, through which so low a corner passes it nearly as
        // it is.
        const bool fromRest = start == Start::FromRest ||
                              (design_.GetType() == FilterType::HighPass && design_.GetFrequency() <= kHarmlessShift);
        const auto begin = [&](Chain& chain, double level) {
            for (JoinedSection& section : chain)
            {
                if (fromRest)
                {
                    section.Reset();
                    section.Take(design_, frames);
                }
                else
                {
                    level = section.StartFromConstant(design_, level);
                }
            }
        };
        begin(lagging_, first.lagging);
        begin(leading_, first.leading);
        return;
    }
    // The sections share their design, and so its memory map.
    if (!front.Changes(design_))
    {
        for (Chain* chain : {&lagging_, &leading_})
        {
            for (JoinedSection& section : *chain)
                section.Take(design_, frames);
        }
        return;
    }
    const BiquadMemoryMap map(design_.GetCoefficients());
    for (Chain* chain : {&lagging_, &leading_})
    {
        for (JoinedSection& section : *chain)
            section.Take(design_, map, frames);
    }
}

QuadratureSample ShifterPrefilter::FilterFrame(QuadratureSample split) noexcept
{
    QuadratureSample filtered = split;
    for (int k = 0; k < kSections; ++k)
    {
        filtered.lagging = lagging_[k].Process(filtered.lagging);
        filtered.leading = leading_[k].Process(filtered.leading);
    }
    if (mode_ == Mode::JoinsOut)
    {
        const double share = join_.TakeShare();
        return {.lagging = filtered.lagging + (split.lagging - filtered.lagging) * share,
                .leading = filtered.leading + (split.leading - filtered.leading) * share};
    }
    if (joinsIn_)
    {
        const double share = join_.TakeShare();
        return {.lagging = split.lagging + (filtered.lagging - split.lagging) * share,
                .leading = split.leading + (filtered.leading - split.leading) * share};
    }
    return filtered;
}

QuadratureSample ShifterPrefilter::Process(QuadratureSample split, int frame) noexcept
{
    if (mode_ == Mode::Off)
        return split;
    if (mode_ == Mode::Follows && frame == glide_.GetNextStart())
        TakeStep(split);
    if (mode_ == Mode::Opens && !opening_.reached && frame >= opening_.due)
        TakeOpeningStep(frame, split);
    return FilterFrame(split);
}

void ShifterPrefilter::Process(std::span<float> lagging, std::span<float> leading) noexcept
{
    if (mode_ == Mode::Off)
        return;
    if (mode_ == Mode::JoinsOut || joinsIn_)
    {
        for (int i = 0; i < std::ssize(lagging); ++i)
        {
            const QuadratureSample filtered = Process({.lagging = lagging[i], .leading = leading[i]}, i);
            lagging[i] = static_cast<float>(filtered.lagging) + kDenormalGuard;
            leading[i] = static_cast<float>(filtered.leading) + kDenormalGuard;
        }
        return;
    }
    if (mode_ == Mode::Held)
    {
        Run(lagging, leading);
        return;
    }
    const auto frames = static_cast<int>(std::ssize(lagging));
    if (mode_ == Mode::Opens)
    {
        for (int start = 0; start < frames;)
        {
            if (!opening_.reached && start >= opening_.due)
                TakeOpeningStep(start, {.lagging = lagging[start], .leading = leading[start]});
            const int length = std::max(opening_.GetNextStep(frames), start + 1) - start;
            Run(lagging.subspan(start, length), leading.subspan(start, length));
            start += length;
        }
        return;
    }
    for (int start = 0; start < std::ssize(lagging);)
    {
        TakeStep({.lagging = lagging[start], .leading = leading[start]});
        const int length = glide_.GetNextStart() - start;
        Run(lagging.subspan(start, length), leading.subspan(start, length));
        start += length;
    }
}

void ShifterPrefilter::Run(std::span<float> lagging, std::span<float> leading) noexcept
{
    for (int k = 0; k < kSections; ++k)
    {
        // On copies, which the loop keeps in registers. The two parts run side by side, each waiting on its own
        // memory only.
        JoinedSection first = lagging_[k];
        JoinedSection second = leading_[k];
        if (first.IsJoining() || second.IsJoining())
        {
            for (size_t i = 0; i < lagging.size(); ++i)
            {
                lagging[i] = static_cast<float>(first.Process(lagging[i])) + kDenormalGuard;
                leading[i] = static_cast<float>(second.Process(leading[i])) + kDenormalGuard;
            }
        }
        else
        {
            for (size_t i = 0; i < lagging.size(); ++i)
            {
                lagging[i] = static_cast<float>(first.ProcessHeld(lagging[i])) + kDenormalGuard;
                leading[i] = static_cast<float>(second.ProcessHeld(leading[i])) + kDenormalGuard;
            }
        }
        lagging_[k] = first;
        leading_[k] = second;
    }
}
