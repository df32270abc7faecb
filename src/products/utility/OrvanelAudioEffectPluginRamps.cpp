#include "products/utility/OrvanelAudioEffectPlugin.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

// The ramps of the settings over a block, the detectors' glides, and the levels at the start of the chain, alone or
// moving jointly.

OrvanelAudioEffectPlugin::DetectorRamps OrvanelAudioEffectPlugin::HoldDetectors(const StageSettings& stages) noexcept
{
    DetectorRamps ramps;
    for (const DetectorSource& source : kDetectorSources)
        ramps.*source.ramp = HeldAt(stages.*source.retention);
    return ramps;
}

OrvanelAudioEffectPlugin::DetectorRamps OrvanelAudioEffectPlugin::GlideDetectors(int frames) noexcept
{
    const StageSettings played = std::exchange(playedStages_, stages_);
    DetectorRamps ramps;
    for (std::size_t index = 0; index < kDetectorSources.size(); ++index)
    {
        const DetectorSource& source = kDetectorSources[index];
        DetectorGlide& glide = detectorGlides_[index];
        const double from = played.*source.retention;
        const double to = stages_.*source.retention;
        if (from == to)
        {
            glide = {};
            ramps.*source.ramp = HeldAt(to);
            continue;
        }
        // A glide that a new time starts reaches it at the host block's last sample, wherever the block is cut, or
        // kShortestDetectorGlide on; one under way goes on from where the last block left it.
        if (glide.to != to || glide.framesLeft < 1)
            glide = {.to = to, .framesLeft = std::max(GetFramesLeftInHostBlock(frames), kShortestDetectorGlide)};
        const int left = std::max(glide.framesLeft, frames);
        glide.framesLeft = left - frames;
        const double start = LogOfDetectorTime(from);
        const double step = (LogOfDetectorTime(to) - start) / left;
        ramps.*source.ramp = {.start = start + step, .step = step, .moving = true};
        playedStages_.*source.retention = frames == left ? to : RetentionAt(ramps.*source.ramp, frames - 1);
    }
    return ramps;
}

void OrvanelAudioEffectPlugin::SettleDetectors() noexcept
{
    playedStages_ = stages_;
    detectorGlides_ = {};
}

bool OrvanelAudioEffectPlugin::HasHeardRampMoved(const ChainShape& heard) const noexcept
{
    return std::ranges::any_of(kRampSources, [&](const RampSource& source) {
        const YParameterDescription::Real& real = parameters_[source.parameter].real;
        return real.value != real.rampOrigin && Hears(heard, source);
    });
}

YBlockRamp OrvanelAudioEffectPlugin::TakeRamp(const RampSource& source, int frames)
{
    YParameterDescription& parameter = parameters_[source.parameter];
    return source.gain ? GetGainRamp(parameter, frames) : parameter.real.TakeRamp(frames);
}

YBlockRamp OrvanelAudioEffectPlugin::TakeLevelRamp(const RampSource& source, int frames, LevelWay& way)
{
    YParameterDescription& parameter = parameters_[source.parameter];
    const auto level = [&](double value) { return source.gain ? GetGain(parameter, value) : value; };
    const auto at = [&](const YRampPoint& point) {
        return point.share >= 1.0 ? level(point.to) : point.Between(level(point.from), level(point.to));
    };
    const YParameterDescription::Real::RampEnds ends = parameter.real.TakeRampEnds(frames);
    const double start = at(ends.start);
    if (!ends.moving)
    {
        way = {.from = start, .to = start, .startLevel = start, .endLevel = start};
        return {.start = start};
    }
    const double end = at(ends.end);
    // A piece of a host's block that a glide spans plays its share of the glide's way, up to its end in the last.
    const bool alongAGlide =
        ends.start.to == ends.end.to && (ends.start.from == ends.end.from || ends.end.share >= 1.0);
    way =
        alongAGlide
            ? LevelWay{true, level(ends.start.from), level(ends.start.to), ends.start.share, ends.end.share, start, end}
            : LevelWay{true, start, end, 0.0, 1.0, start, end};
    return {.start = start, .step = (end - start) / frames, .moving = true};
}

OrvanelAudioEffectPlugin::JointLevels OrvanelAudioEffectPlugin::JoinLevels(
    const std::array<LevelWay, kRampSources.size()>& ways, int frames) const noexcept
{
    const bool stereo = GetChannelCount() == 2;
    const auto moves = [&](Parameter parameter) { return ways[IndexOfRampSource(parameter)].moving; };
    // The placement, the panorama and the gains each scale or mix what the stage before gives: one alone glides on its
    // own. Both positions of the placement mix one input each.
    const int moving = static_cast<int>(stereo && (moves(kPanoramaLeft) || moves(kPanoramaRight))) +
                       static_cast<int>(stereo && moves(kPanorama)) + static_cast<int>(moves(kVolume)) +
                       static_cast<int>(moves(kGain));
    // The panorama's matrix bends where the position crosses the centre: an even sweep of the position would move the
    // gains of one side first and those of the other after, so that most of the change lands in one stretch of the
    // block. Its gains glide evenly between the ends instead.
    const LevelWay& position = ways[IndexOfRampSource(kPanorama)];
    const bool crossesCentre = stereo && position.moving && position.from * position.to < 0.0;
    if ((moving < 2 && !crossesCentre) || frames < 1)
        return {};
    // Where the levels glide across the host's block together, each piece of it plays their common share of the way;
    // otherwise the block's own.
    std::optional<std::pair<double, double>> shares;
    bool alongOneWay = true;
    for (const LevelWay& way : ways)
    {
        if (!way.moving)
            continue;
        const std::pair<double, double> own{way.startShare, way.endShare};
        alongOneWay = alongOneWay && (!shares || *shares == own);
        shares = own;
    }
    if (!alongOneWay)
        shares = {0.0, 1.0};
    JointLevels joint{.moving = true};
    for (std::size_t index = 0; index < kRampSources.size(); ++index)
    {
        const RampSource& source = kRampSources[index];
        if (source.level == nullptr)
            continue;
        const LevelWay& way = ways[index];
        joint.from.*source.level = alongOneWay ? way.from : way.startLevel;
        joint.to.*source.level = alongOneWay ? way.to : way.endLevel;
    }
    joint.share = {.start = shares->first, .step = (shares->second - shares->first) / frames, .moving = true};
    return crossesCentre || PassesBeyondEnds(joint) ? joint : JointLevels();
}

OrvanelAudioEffectPlugin::Ramps OrvanelAudioEffectPlugin::TakeRamps(const ChainShape& shape, int frames)
{
    // While the panel is off its ramps wait.
    Ramps ramps;
    std::array<LevelWay, kRampSources.size()> ways{};
    for (std::size_t index = 0; index < kRampSources.size(); ++index)
    {
        const RampSource& source = kRampSources[index];
        if (!Hears(shape, source))
            ramps.*source.ramp = YBlockRamp();
        else if (source.level != nullptr)
            ramps.*source.ramp = TakeLevelRamp(source, frames, ways[index]);
        else
            ramps.*source.ramp = TakeRamp(source, frames);
    }
    ramps.joint = JoinLevels(ways, frames);
    return ramps;
}

OrvanelAudioEffectPlugin::Ramps OrvanelAudioEffectPlugin::HoldRamps(Held held, int frames)
{
    Ramps ramps;
    for (const RampSource& source : kRampSources)
    {
        YParameterDescription::Real& real = parameters_[source.parameter].real;
        if (held == Held::AtValue)
            real.Settle();
        ramps.*source.ramp = HeldAt(TakeRamp(source, frames).start);
        real.Settle();
    }
    return ramps;
}

void OrvanelAudioEffectPlugin::ApplyLevels(const Ramps& ramps, const float* const* inputs, float* const* outputs,
                                           int frames) const
{
    if (ramps.joint.moving)
        return ApplyJointLevels(ramps.joint, inputs, outputs, frames);
    const bool stereo = GetChannelCount() == 2;
    const YBlockRamp& left = ramps.left;
    const YBlockRamp& right = ramps.right;
    if (stereo && (left.moving || right.moving || left.start != -1.0 || right.start != 1.0))
        PlaceChannels(left, right, inputs, outputs, frames);
    else
        CopyInputsToOutputs(inputs, outputs, frames);

    const YBlockRamp& position = ramps.position;
    if (stereo && (position.moving || position.start != 0.0))
        PanInPlace(ramps.volume, position, outputs, frames);
    else
        ApplyRamp(ramps.volume, outputs, outputs, frames);

    ApplyRamp(ramps.gain, outputs, outputs, frames);
}

PanMatrix<double> OrvanelAudioEffectPlugin::LevelMatrixOf(const Levels& levels) const noexcept
{
    const double common = levels.volume * levels.gain;
    if (GetChannelCount() != 2)
        return {common, 0.0, 0.0, common};
    return Product(PanMatrixOf(common, levels.position), PlacementOf(levels.left, levels.right));
}

bool OrvanelAudioEffectPlugin::PassesBeyondEnds(const JointLevels& joint) const noexcept
{
    const PanMatrix<double> from = LevelMatrixOf(joint.from);
    const PanMatrix<double> to = LevelMatrixOf(joint.to);
    const auto beyond = [](double at, double first, double second) {
        const auto [lowest, highest] = std::minmax(first, second);
        const double leeway = kLevelsLeeway * std::max(std::abs(first), std::abs(second));
        return at < lowest - leeway || at > highest + leeway;
    };
    // What a row makes of each input alone, of both alike and of both opposed: each share may stay between its ends
    // while one falls behind as the other rises ahead, so that inputs that hold the same pass both ends.
    const auto rowBeyond = [&beyond](double atFirst, double atSecond, double fromFirst, double fromSecond,
                                     double toFirst, double toSecond) {
        return beyond(atFirst, fromFirst, toFirst) || beyond(atSecond, fromSecond, toSecond) ||
               beyond(atFirst + atSecond, fromFirst + fromSecond, toFirst + toSecond) ||
               beyond(atFirst - atSecond, fromFirst - fromSecond, toFirst - toSecond);
    };
    for (int place = 1; place < kPlacesOnTheLevelsWay; ++place)
    {
        const double share = static_cast<double>(place) / kPlacesOnTheLevelsWay;
        Levels way;
        for (const RampSource& source : kRampSources)
        {
            if (source.level != nullptr)
                way.*source.level =
                    joint.from.*source.level + (joint.to.*source.level - joint.from.*source.level) * share;
        }
        const PanMatrix<double> at = LevelMatrixOf(way);
        if (rowBeyond(at.a, at.b, from.a, from.b, to.a, to.b) || rowBeyond(at.c, at.d, from.c, from.d, to.c, to.d))
            return true;
    }
    return false;
}

void OrvanelAudioEffectPlugin::ApplyJointLevels(const JointLevels& joint, const float* const* inputs,
                                                float* const* outputs, int frames) const noexcept
{
    if (GetChannelCount() != 2)
    {
        const double from = joint.from.volume * joint.from.gain;
        const double to = joint.to.volume * joint.to.gain;
        for (int channel = 0; channel < GetChannelCount(); ++channel)
        {
            for (int i = 0; i < frames; ++i)
                outputs[channel][i] = static_cast<float>(inputs[channel][i] * (from + (to - from) * joint.share.At(i)));
        }
        return;
    }
    const PanMatrix<double> from = LevelMatrixOf(joint.from);
    const PanMatrix<double> to = LevelMatrixOf(joint.to);
    for (int i = 0; i < frames; ++i)
    {
        const PanMatrix<double> at = Between(from, to, joint.share.At(i));
        const double left = inputs[0][i];
        const double right = inputs[1][i];
        outputs[0][i] = static_cast<float>(at.a * left + at.b * right);
        outputs[1][i] = static_cast<float>(at.c * left + at.d * right);
    }
}
