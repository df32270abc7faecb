#include "dsp/signal/envelope/YADSR.h"

#include "core/math/Negligible.h"
#include "core/threads/YLockGuard.h"
#include "data/xml/YXMLArchive.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace
{

using Point = YEnvelope::Point;

constexpr double kShownSustainSeconds = 0.05;
constexpr double kShortestHold = 1e-20;
constexpr int kMaxStagePoints = 7;

void StretchInTime(YEnvelope& curve, double start, double duration) noexcept
{
    for (Point& point : curve.points)
        point.x = point.x * duration + start;
}

/// Where a position among the stages `from` lies among the stages `to`: at the same share of the stage that it stands
/// in, which the curve gives the same level. A position before the start, where a note waits to begin, stays; one
/// after the release, at rest, stays as far after it.
double MoveToTimes(double position, const YADSR::SegmentTimes& from, const YADSR::SegmentTimes& to) noexcept
{
    const auto ends = [](const YADSR::SegmentTimes& times) {
        return std::array{0.0, times.delay, times.attack, times.hold, times.decay, times.sustain, times.release};
    };
    const std::array fromEnds = ends(from);
    const std::array toEnds = ends(to);
    if (position < 0.0)
        return position;
    for (std::size_t stage = 1; stage < fromEnds.size(); ++stage)
    {
        // A stage of no length holds no position, as the first end above it is found first.
        if (position < fromEnds[stage])
        {
            const double share = (position - fromEnds[stage - 1]) / (fromEnds[stage] - fromEnds[stage - 1]);
            return std::lerp(toEnds[stage - 1], toEnds[stage], share);
        }
    }
    return to.release + (position - from.release);
}

void ScaleValues(YEnvelope& curve, double factor) noexcept
{
    curve.minY *= factor;
    curve.maxY *= factor;
    for (Point& point : curve.points)
        point.y *= factor;
}

} // namespace

YADSR::YADSR()
{
    envelopeAttack.SetLine(0.0, 0.5);
    envelopeAttack.InsertPoint(1, {.x = 0.5, .y = 1.0});
    envelopeRelease.SetLine(1.0, 0.0);

    // Automation updates the envelope on the audio thread, so it gets room for every stage now.
    envelope_.points.Assign(std::array<Point, kMaxStagePoints>());
    envelope_.points.Assign({});
    computer_.Reserve(kMaxStagePoints);
    UpdateEnvelope();
}

void YADSR::UpdateEnvelope()
{
    const YLockGuard guard(lock);
    UpdateSegmentTimes();
    if (customShape)
        DeriveFromCustomShapes();
    else
        DeriveFromStages();
    computer_.Build(envelope_);
}

void YADSR::UpdateSegmentTimes() noexcept
{
    const auto samples = [this](double seconds) { return timeScale * std::max(0.0, seconds); };
    const auto stageSamples = [&](double seconds) { return customShape ? 0.0 : samples(seconds); };
    times_.delay = stageSamples(delay);
    times_.attack = times_.delay + samples(attack);
    times_.hold = times_.attack + stageSamples(hold);
    times_.decay = times_.hold + stageSamples(decay);
    times_.sustain = times_.decay + samples(kShownSustainSeconds);
    times_.release = times_.sustain + samples(release);
}

void YADSR::DeriveFromStages()
{
    std::array<Point, kMaxStagePoints> stages;
    std::size_t count = 0;
    const auto add = [&](double x, double y, double curvature, double before = 0.0, double after = 0.0) {
        stages[count++] = {.x = x, .y = y, .flags = 0, .c = curvature, .smoothX1 = before, .smoothX2 = after};
    };

    add(0.0, 0.0, -attackShape);
    if (times_.delay > 0.0)
        add(times_.delay, 0.0, -attackShape, smoothing, smoothing);
    add(times_.attack, 1.0, decayShape, smoothing, smoothing);
    if (times_.attack < times_.hold - kShortestHold)
        add(times_.hold, 1.0, decayShape, smoothing, smoothing);
    if (!IsNegligible(sustain - 1.0))
        add(times_.decay, sustain, 0.0, smoothing);
    add(times_.sustain, sustain, releaseShape);
    add(times_.release, 0.0, 0.0);

    envelope_.points.Assign(std::span(stages).first(count));
    envelope_.minX = 0.0;
    envelope_.maxX = times_.release;
}

void YADSR::DeriveFromCustomShapes()
{
    envelope_ = envelopeAttack;
    StretchInTime(envelope_, 0.0, times_.attack);
    envelope_.minX = 0.0;
    envelope_.maxX = times_.release;

    scaledRelease_ = envelopeRelease;
    StretchInTime(scaledRelease_, times_.sustain, times_.release - times_.sustain);

    // The release starts at the level at which the attack ends.
    const YEnvelope::PointList& tail = scaledRelease_.points;
    if (!envelope_.points.IsEmpty() && !tail.IsEmpty() && !IsNegligible(tail.First().y))
        ScaleValues(scaledRelease_, envelope_.points.Last().y / tail.First().y);
    scaledRelease_.NormalizeValues();

    for (const Point& point : tail)
        envelope_.points.Append(point);
    envelope_.Validate();
}

void YADSR::Follow(State& state) const noexcept
{
    if (state.times == times_)
        return;
    if (state.times.has_value())
        state.position = MoveToTimes(state.position, *state.times, times_);
    state.times = times_;
}

void YADSR::NoteOn(State& state, double time) noexcept
{
    Follow(state);
    const bool isAtRest = state.position >= times_.release;
    state.position = isAtRest ? -time : FindInAttack(computer_.GetValue(state.position));
    state.sustainCount = State::kForever;
}

/// The first position at which the attack reaches a level; if it never does, that of its highest value.
double YADSR::FindInAttack(double level) noexcept
{
    constexpr int kProbes = 256;
    constexpr int kHalvings = 32;

    if (computer_.GetValue(0.0) >= level)
        return 0.0;

    // A drawn attack may rise and fall, so halving alone could settle on a later slope.
    double below = 0.0;
    double reached = 0.0;
    double highest = computer_.GetValue(0.0);
    for (int probe = 0; probe <= kProbes && highest < level; ++probe)
    {
        const double position = std::lerp(times_.delay, times_.attack, static_cast<double>(probe) / kProbes);
        const double value = computer_.GetValue(position);
        if (value < level)
            below = position;
        if (value > highest)
        {
            highest = value;
            reached = position;
        }
    }

    for (int halving = 0; halving < kHalvings && highest >= level; ++halving)
    {
        const double middle = (below + reached) / 2.0;
        (computer_.GetValue(middle) < level ? below : reached) = middle;
    }
    return reached;
}

void YADSR::NoteOff(State& state, double time) const noexcept
{
    Follow(state);
    if (state.position < times_.release)
        state.sustainCount = time - std::max(0.0, times_.decay - state.position);
}

double YADSR::Step(State& state, double step) noexcept
{
    Follow(state);
    const double level = computer_.GetValue(state.position);
    if (state.position < times_.decay || state.position >= times_.sustain)
        state.position += step;
    else if (state.sustainCount >= 1.0)
        state.sustainCount -= step; // NoteOff() counts in samples, so a late release waits a block, not `time` blocks
    else
        state.position = times_.sustain;
    return level;
}

void YADSR::Serialize(YXMLArchive archive)
{
    archive.Attribute("Attack", attack);
    archive.Attribute("Release", release);
    archive.Attribute("CustomShape", customShape, false);
    if (customShape)
    {
        envelopeAttack.Serialize(archive.SubItem("EnvelopeAttack"));
        envelopeRelease.Serialize(archive.SubItem("EnvelopeRelease"));
    }

    // Kept while the drawn curves play too, as hosts see them all along. Older states left them out then.
    archive.Attribute("Delay", delay);
    archive.Attribute("Hold", hold);
    archive.Attribute("Decay", decay);
    archive.Attribute("AttackShape", attackShape);
    archive.Attribute("DecayShape", decayShape);
    archive.Attribute("ReleaseShape", releaseShape);
    archive.Attribute("Sustain", sustain);
    archive.Attribute("Smoothing", smoothing);
    archive.Attribute("Reserved", reserved, 0.5);
    if (archive.IsLoading())
        reserved = std::clamp(reserved, 0.0, 1.0);

    if (archive.IsLoading())
        UpdateEnvelope();
}
