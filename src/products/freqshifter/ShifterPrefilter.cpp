#include "products/freqshifter/ShifterPrefilter.h"

#include "dsp/delay/InputHistory.h"
#include "dsp/filters/DesignFrequency.h"
#include "dsp/filters/iir/BiquadMemory.h"
#include "dsp/primitives/DenormalGuard.h"
#include "products/freqshifter/QuadratureFade.h"

#include <algorithm>
#include <cmath>
#include <utility>

using namespace YAudioFilters;
using QuadratureFade::Blend;
using QuadratureFade::Eased;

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
    next_.warms = false;
    fades_ = false;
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
    next_ = other.next_;
    fades_ = other.fades_;
    fade_ = other.fade_;
    frames_ = other.frames_;
}

void ShifterPrefilter::SetShift(double hertz, double sampleRate) noexcept
{
    hertz_ = hertz;
    if (sampleRate != sampleRate_)
        designed_ = false;
    sampleRate_ = sampleRate;
}

bool ShifterPrefilter::IsFarMoveTo(double hertz) const noexcept
{
    if (!heard_ || hertz == heardHertz_ || std::abs(hertz) <= kHarmlessShift)
        return false;
    const bool up = ShiftsUp(hertz, hertz);
    if (std::abs(heardHertz_) > kHarmlessShift && ShiftsUp(heardHertz_, heardHertz_) != up)
        return true;
    // A filter that still opens from beyond the harmless shifts on the other side of 0, lagging behind a shift that
    // has passed 0 since, would start anew as the other type and drop at once what it lags with, in a step far beyond
    // the signal's own.
    if (IsRunning() && lagging_.front().HasDesign() &&
        lagging_.front().GetType() != (up ? FilterType::LowPass : FilterType::HighPass))
        return true;
    // From a harmless shift on the other side, the move closes from 0.
    const double from = up ? std::max(heardHertz_, 0.0) : std::min(heardHertz_, 0.0);
    if (std::abs(hertz) <= std::abs(from))
        return false;
    const double ratio = GetLevel(hertz, hertz) / GetLevel(from, hertz);
    return std::max(ratio, 1.0 / ratio) > kFarMoveRatio;
}

void ShifterPrefilter::Restart(bool on) noexcept
{
    Reset();
    heard_ = true;
    heardHertz_ = hertz_;
    joinsIn_ = false;
    if (!on || std::abs(hertz_) <= kHarmlessShift)
        return;
    Design(hertz_, hertz_);
    for (Chain* chain : {&lagging_, &leading_})
    {
        for (JoinedSection& section : *chain)
            (void)section.StartFromConstant(design_, 0.0);
    }
    (void)running_.TurnsOn(true);
    mode_ = Mode::Held;
}

void ShifterPrefilter::KeepHeardShift() noexcept
{
    if (heard_)
        hertz_ = heardHertz_;
}

void ShifterPrefilter::Settle(const InputHistory& history) noexcept
{
    Design(hertz_, hertz_);
    const int settling = static_cast<int>(std::ceil(kSettlingDecays * design_.GetDecayFrames())) * kSections;
    const int frames = std::min(history.GetKept(), settling);
    std::array<std::array<float, kSettlingPiece>, 2> piece{};
    if (frames > 0)
    {
        history.CopyLast(kLaggingPart, frames, 0, std::span(piece[kLaggingPart]).first(1));
        history.CopyLast(kLeadingPart, frames, 0, std::span(piece[kLeadingPart]).first(1));
    }
    QuadratureSample level{.lagging = piece[kLaggingPart][0], .leading = piece[kLeadingPart][0]};
    for (int k = 0; k < kSections; ++k)
    {
        level.lagging = lagging_[k].StartFromConstant(design_, level.lagging);
        level.leading = leading_[k].StartFromConstant(design_, level.leading);
    }
    for (int start = 0; start < frames; start += kSettlingPiece)
    {
        const auto length = static_cast<std::size_t>(std::min(kSettlingPiece, frames - start));
        history.CopyLast(kLaggingPart, frames, start, std::span(piece[kLaggingPart]).first(length));
        history.CopyLast(kLeadingPart, frames, start, std::span(piece[kLeadingPart]).first(length));
        for (std::size_t i = 0; i < length; ++i)
        {
            double laggingSample = piece[kLaggingPart][i];
            double leadingSample = piece[kLeadingPart][i];
            for (int k = 0; k < kSections; ++k)
            {
                laggingSample = lagging_[k].Process(laggingSample);
                leadingSample = leading_[k].Process(leadingSample);
            }
        }
    }
    // The next block holds this design from its memory.
    heard_ = true;
    heardHertz_ = hertz_;
    (void)running_.TurnsOn(true);
    mode_ = Mode::Held;
    joinsIn_ = false;
    fades_ = false;
    next_.warms = false;
}

void ShifterPrefilter::Design(double hertz, double towards) noexcept
{
    const bool up = ShiftsUp(hertz, towards);
    if (designed_ && hertz == designedHertz_ && up == designedUp_)
        return;
    designed_ = true;
    designedHertz_ = hertz;
    designedUp_ = up;
    Design(design_, hertz, towards);
}

void ShifterPrefilter::Design(Filter<double>& design, double hertz, double towards) const noexcept
{
    // A low-pass at half the rate less a shift up, so that nothing is carried past half the rate; a high-pass at a
    // shift down, so that nothing is carried past 0 Hz.
    if (ShiftsUp(hertz, towards))
        design.Design(FilterType::LowPass, 0.0, sampleRate_ * 0.5 - hertz, sampleRate_, kPrefilterQ);
    else
        design.Design(FilterType::HighPass, 0.0, -hertz, sampleRate_, kPrefilterQ);
}

ShifterPrefilter::Course ShifterPrefilter::PlanCourse(bool heard, double from, int before) const noexcept
{
    // A filter that runs on moves from the design that it has, which lags behind a shift that shrinks, as long as the
    // shift stays on that design's side of 0, or passes it to a harmless one, which needs no filter on either side:
    // the filter opens on from where it lags rather than go over the block, which would let in what it still removes
    // at once.
    const bool carries = running_.IsRunning() && designed_ &&
                         (std::abs(hertz_) <= kHarmlessShift || ShiftsUp(hertz_, hertz_) == designedUp_);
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
    // A filter at a harmless shift opens on, and fades out once it is open.
    const bool goes = std::abs(hertz_) <= kHarmlessShift;
    course.opens = carries && !course.closes && (std::abs(target) < std::abs(course.present) || due > 0 || goes);
    course.opening = {
        .target = target, .side = course.present, .due = due, .reached = course.present == target, .goes = goes};
    return course;
}

bool ShifterPrefilter::Begin(bool on, int frames, QuadratureSample first) noexcept
{
    const bool heard = std::exchange(heard_, true);
    const double from = heard ? heardHertz_ : hertz_;
    heardHertz_ = hertz_;
    const int before = std::exchange(frames_, std::max(frames, 1));
    // A fade that ended with the last block has its chains take over before this one plans its course.
    if (fades_ && opening_.due <= before)
        EndFade();
    next_.ready = std::max(0, next_.ready - before);
    const bool ran = running_.IsRunning();
    const Course course = PlanCourse(heard, from, before);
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
        KeepNextStep();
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
        KeepNextStep();
        return true;
    }
    if (course.opens)
    {
        mode_ = Mode::Opens;
        opening_ = course.opening;
        KeepNextStep();
        return true;
    }
    mode_ = Mode::Held;
    KeepNextStep();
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

void ShifterPrefilter::KeepNextStep() noexcept
{
    if (mode_ == Mode::Opens)
    {
        // A warm-up that no longer leads where the opening goes starts anew; one that fades in goes on.
        if (next_.warms && !fades_ && (opening_.reached || PlanNextStep().hertz != next_.hertz))
            next_.warms = false;
        return;
    }
    // A filter that goes fades on from the step under way; any other takes up a design of its own.
    if (mode_ != Mode::JoinsOut || !fades_)
    {
        fades_ = false;
        next_.warms = false;
    }
}

ShifterPrefilter::StepPlan ShifterPrefilter::PlanNextStep() const noexcept
{
    const double side = opening_.side;
    const double corner = GetLevel(designedHertz_, side) - kHarmlessShift;
    const double target = GetLevel(opening_.target, side) - kHarmlessShift;
    // A low-pass opens upwards, a high-pass downwards.
    const bool up = ShiftsUp(designedHertz_, side);
    const double next =
        up ? std::min(corner * kOpeningStepRatio, target) : std::max(corner / kOpeningStepRatio, target);
    StepPlan plan{.last = next == target};
    plan.hertz = plan.last ? opening_.target : (up ? sampleRate_ * 0.5 - next : -next);
    plan.fade = GetFrames(kOpeningFade, std::min(corner, next) + kHarmlessShift);
    plan.warmUp = GetFrames(kOpeningWarmUp, next);
    return plan;
}

int ShifterPrefilter::GetFrames(double periods, double hertz) const noexcept
{
    return std::max(kShortestStep, static_cast<int>(std::ceil(periods * sampleRate_ / hertz)));
}

void ShifterPrefilter::WarmNextStep(int frame) noexcept
{
    const StepPlan plan = PlanNextStep();
    next_.hertz = plan.hertz;
    next_.dry = false;
    next_.last = plan.last;
    next_.fade = plan.fade;
    Design(next_.design, next_.hertz, opening_.side);
    next_.lagging = lagging_;
    next_.leading = leading_;
    const BiquadMemoryMap map(next_.design.GetCoefficients());
    for (Chain* chain : {&next_.lagging, &next_.leading})
    {
        for (JoinedSection& section : *chain)
            section.Take(next_.design, map, 1);
    }
    next_.warms = true;
    next_.ready = frame + plan.warmUp;
}

void ShifterPrefilter::AdvanceOpening(int frame) noexcept
{
    if (fades_ && frame >= opening_.due)
        EndFade();
    if (mode_ != Mode::Opens || fades_)
        return;
    if (!next_.warms && !opening_.reached)
        WarmNextStep(frame);
    if (next_.warms && frame >= next_.ready)
    {
        // The step is taken: the filter's design is the one that it fades into.
        design_ = next_.design;
        designed_ = true;
        designedHertz_ = next_.hertz;
        designedUp_ = ShiftsUp(next_.hertz, opening_.side);
        Fade(frame, next_.fade);
        opening_.reached = next_.last;
    }
    else if (!next_.warms && opening_.goes)
    {
        // Open, the filter fades out.
        next_.dry = true;
        Fade(frame, GetFrames(kGoingFade, GetLevel(designedHertz_, opening_.side)));
    }
}

void ShifterPrefilter::EndFade() noexcept
{
    fades_ = false;
    next_.warms = false;
    if (next_.dry)
    {
        mode_ = Mode::Off;
        running_.Reset();
        return;
    }
    lagging_ = next_.lagging;
    leading_ = next_.leading;
}

void ShifterPrefilter::Fade(int frame, int frames) noexcept
{
    fades_ = true;
    fade_ = StageJoin(frames);
    opening_.due = frame + frames;
}

int ShifterPrefilter::GetNextOpeningEvent(int frames) const noexcept
{
    if (fades_)
        return std::min(opening_.due, frames);
    if (next_.warms)
        return std::min(next_.ready, frames);
    return frames;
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
    const auto run = [&split](Chain& laggingChain, Chain& leadingChain) {
        QuadratureSample filtered = split;
        for (int k = 0; k < kSections; ++k)
        {
            filtered.lagging = laggingChain[k].Process(filtered.lagging);
            filtered.leading = leadingChain[k].Process(filtered.leading);
        }
        return filtered;
    };
    QuadratureSample filtered = run(lagging_, leading_);
    if (fades_ && next_.dry)
    {
        filtered = Blend(filtered, split, Eased(fade_.TakeShare()));
    }
    else if (next_.warms)
    {
        const QuadratureSample next = run(next_.lagging, next_.leading);
        if (fades_)
            filtered = Blend(filtered, next, Eased(fade_.TakeShare()));
    }
    if (mode_ == Mode::JoinsOut)
        return Blend(filtered, split, join_.TakeShare());
    if (joinsIn_)
        return Blend(split, filtered, join_.TakeShare());
    return filtered;
}

QuadratureSample ShifterPrefilter::Process(QuadratureSample split, int frame) noexcept
{
    if (mode_ == Mode::Opens || fades_)
        AdvanceOpening(frame);
    if (mode_ == Mode::Off)
        return split;
    if (mode_ == Mode::Follows && frame == glide_.GetNextStart())
        TakeStep(split);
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
        Run(lagging_, leading_, lagging, leading);
        return;
    }
    const auto frames = static_cast<int>(std::ssize(lagging));
    if (mode_ == Mode::Opens)
    {
        for (int start = 0; start < frames;)
        {
            AdvanceOpening(start);
            if (mode_ == Mode::Off)
                return;
            const int length = std::max(GetNextOpeningEvent(frames), start + 1) - start;
            RunOpening(lagging.subspan(start, length), leading.subspan(start, length));
            start += length;
        }
        return;
    }
    for (int start = 0; start < std::ssize(lagging);)
    {
        TakeStep({.lagging = lagging[start], .leading = leading[start]});
        const int length = glide_.GetNextStart() - start;
        Run(lagging_, leading_, lagging.subspan(start, length), leading.subspan(start, length));
        start += length;
    }
}

void ShifterPrefilter::RunOpening(std::span<float> lagging, std::span<float> leading) noexcept
{
    if (fades_ && next_.dry)
    {
        for (size_t i = 0; i < lagging.size(); ++i)
        {
            const QuadratureSample filtered = FilterFrame({.lagging = lagging[i], .leading = leading[i]});
            lagging[i] = static_cast<float>(filtered.lagging) + kDenormalGuard;
            leading[i] = static_cast<float>(filtered.leading) + kDenormalGuard;
        }
        return;
    }
    if (!next_.warms)
    {
        Run(lagging_, leading_, lagging, leading);
        return;
    }
    constexpr size_t kPiece = 64;
    for (size_t start = 0; start < lagging.size(); start += kPiece)
    {
        const size_t length = std::min(kPiece, lagging.size() - start);
        std::array<float, kPiece> nextLagging;
        std::array<float, kPiece> nextLeading;
        const std::span<float> heardLagging = lagging.subspan(start, length);
        const std::span<float> heardLeading = leading.subspan(start, length);
        std::ranges::copy(heardLagging, nextLagging.begin());
        std::ranges::copy(heardLeading, nextLeading.begin());
        Run(next_.lagging, next_.leading, std::span(nextLagging).first(length), std::span(nextLeading).first(length));
        Run(lagging_, leading_, heardLagging, heardLeading);
        if (!fades_)
            continue;
        for (size_t i = 0; i < length; ++i)
        {
            const QuadratureSample faded =
                Blend({.lagging = heardLagging[i], .leading = heardLeading[i]},
                      {.lagging = nextLagging[i], .leading = nextLeading[i]}, Eased(fade_.TakeShare()));
            heardLagging[i] = static_cast<float>(faded.lagging);
            heardLeading[i] = static_cast<float>(faded.leading);
        }
    }
}

void ShifterPrefilter::Run(Chain& laggingChain, Chain& leadingChain, std::span<float> lagging,
                           std::span<float> leading) noexcept
{
    for (int k = 0; k < kSections; ++k)
    {
        // On copies, which the loop keeps in registers. The two parts run side by side, each waiting on its own
        // memory only.
        JoinedSection first = laggingChain[k];
        JoinedSection second = leadingChain[k];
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
        laggingChain[k] = first;
        leadingChain[k] = second;
    }
}
