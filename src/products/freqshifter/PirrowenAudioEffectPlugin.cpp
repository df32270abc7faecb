#include "products/freqshifter/PirrowenAudioEffectPlugin.h"

#include "core/math/Rounding.h"
#include "core/random/YRandomGenerator.h"
#include "core/threads/YLockGuard.h"
#include "data/xml/YXMLItem.h"
#include "plugin/core/parameters/ParameterText.h"
#include "plugin/modulation/OscillatorShape.h"
#include "values/numbers/YValueFrequency.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace
{
constexpr double kLargestShift = 10000.0; // Hz
constexpr double kDefaultDelay = 0.01;    // seconds
constexpr double kLongestDelay = 1.0;     // seconds

/// In samples. A host may report any tempo, however slow.
constexpr double kLongestSyncedDelay = 1 << 24;

/// How long the settings before a switch play on alone at least, in seconds, where what glides beside it would ring:
/// as long as a host's block of 512 frames at 44.1 kHz: in shorter blocks, feedback that came in at once after one of
/// them would still step beyond the tone's own steps.
constexpr double kSettlingSeconds = 0.0116;

constexpr const char* kShapeKey = "Shape";
constexpr std::array kCharacterNames{"Clean", "Soft", "Rough", "Ugly"};

/// The cube gives fine steps around 0.
double ShiftToHertz(double shift) noexcept
{
    return kLargestShift * shift * shift * shift;
}

double HertzToShift(double hertz) noexcept
{
    return std::cbrt(hertz / kLargestShift);
}

YString ShiftText(const YParameterDescription&, double& value, const YString& text)
{
    if (text.IsEmpty())
        return YValueFrequency::FormatHz(ShiftToHertz(value));
    if (const std::optional<double> hertz = YValueFrequency::ParseHz(text))
        value = HertzToShift(*hertz);
    return {};
}

/// Mostly a slow one of up to 20 Hz; one time in five up to 1 kHz.
double DrawShiftInHertz() noexcept
{
    const bool large = YRandomGenerator::NextIndex(5) == 0;
    const double draw = YRandomGenerator::NextFraction();
    const double square = draw * draw;
    const double magnitude = large ? square * square * 1000.0 : square * 20.0;
    return YRandomGenerator::NextCoin() ? -magnitude : magnitude;
}
} // namespace

PirrowenAudioEffectPlugin::PirrowenAudioEffectPlugin()
{
    DescribeShiftParameters();
    DescribeFeedbackParameters();
    DescribeFilterParameters();
    shapeDescription_ = {.name = "Shape", .object = &shape_.GetGenerator()};

    description_.parameters = parameters_;
    description_.specialParameters = {&shapeDescription_, 1};
    description_.followsHostTempo = true;
}

void PirrowenAudioEffectPlugin::DescribeShiftParameters()
{
    parameters_[kDryWet].SetReal({.name = "Dry/wet",
                                  .identifier = "DryWet",
                                  .help = "<name>Depth</name> determines how powerful the effect is, thus this is the "
                                          "ratio between dry and wet signals.",
                                  .defaultValue = 1.0,
                                  .text = ParameterTextPercent,
                                  .flags = {.updatesAll = false}});
    parameters_[kShift].SetReal({.name = "Shift",
                                 .identifier = "Shift",
                                 .help =
                                     "<name>Shift</name> defines the amount each frequency is shifted. The more you "
                                     "move each frequency, the more they will lose harmonic relationship and "
                                     "start sounding dirty and distorted.",
                                 .minimum = -1.0,
                                 .text = ShiftText,
                                 .flags = {.interpolated = true}});
    parameters_[kWidth].SetReal(
        {.name = "Width",
         .identifier = "Width",
         .help = "<name>Width</name> controls frequency shift between channels. It is applied as multiplicative "
                 "coefficient, which means that if first channel is shifted by S, then second channel is shifted by "
                 "S*Width. If you are using multichannel setup, then the next channel S*Width*Width etc. For example, "
                 "if you set shift to 100Hz and width to -100% in stereo setup, then left channel is shifted by +100Hz "
                 "and right one by -100Hz. Any value other than 100% makes each channel shifted by different amount, "
                 "which provides more sound width.",
         .minimum = -2.0,
         .maximum = 2.0,
         .defaultValue = 1.0,
         .text = ParameterTextPercent,
         .flags = {.interpolated = true}});
}

void PirrowenAudioEffectPlugin::DescribeFeedbackParameters()
{
    parameters_[kFeedback].SetReal(
        {.name = "Feedback",
         .identifier = "FeedBack",
         .help = "<name>Feedback</name> controls how much of the output signal is sent back with some delay. As a "
                 "result such signal is shifted once more every time it is fed back. This results in sequences with "
                 "constantly changing spectrum.",
         .maximum = 0.99,
         .text = ParameterTextPercent,
         .flags = {.updatesAll = false}});
    parameters_[kDelay].SetReal({.name = "Delay",
                                 .identifier = "FeedBackDelay",
                                 .help = "<name>Delay</name> determines the feedback delay. You can also use "
                                         "synchronization below to make the delay adjust to song's tempo.",
                                 .maximum = kLongestDelay,
                                 .defaultValue = kDefaultDelay,
                                 .curve = YParameterCurve::Square,
                                 .text = ParameterTextMs});
    hostSync_.Initialize(std::span(parameters_).subspan(kSync, kReserved - kSync));
    parameters_[kReserved].SetReal({.name = "Reserved", .identifier = "Reserved", .help = "Reserved"});
}

void PirrowenAudioEffectPlugin::DescribeFilterParameters()
{
    parameters_[kCharacter].SetList(
        {.name = "Character",
         .identifier = "Character",
         .help = "<name>Character</name> controls a filtering system used in the plugin and determines the output "
                 "sound character. There is no comparison in sound quality, you have to choose the one you like for "
                 "particular audio.",
         .names = kCharacterNames});
    parameters_[kPrefiltering].SetSwitch(
        {.name = "Prefiltering",
         .identifier = "Prefiltering",
         .help = "<name>Prefiltering</name> enables input filter, which removes frequencies which cannot be shifted, "
                 "because they are too high or too low to be represented and reproduced. If these frequencies are not "
                 "removed using this filter, they will present themselves as aliasing, which may or may not be "
                 "desired. For cleaner results you should keep the filter enabled.",
         .defaultValue = true,
         .flags = {.updatesAll = false}});
}

void PirrowenAudioEffectPlugin::Prepare(int, double sampleRate)
{
    feedbackGlide_.Land(parameters_[kFeedback].real.value);
    RememberHeardSettings();
    designedCharacter_.reset();
    networkSettling_ = 0;
    shape_.Prepare(YShapeJoin::GetStandardLength(sampleRate));
    for (ShifterChannel& channel : GetChannels())
        channel.Prepare(TruncateToInt(kLongestDelay * sampleRate), sampleRate);
}

void PirrowenAudioEffectPlugin::OnParametersChanged()
{
    const YLockGuard guard(GetLock());
    if (!IsPrepared())
        return;

    TakeCharacter();

    TakeShifts();

    freeDelay_ = TruncateToInt(parameters_[kDelay].GetReal() * GetSampleRate());
    hostSync_.Refresh();
    SetParameterEnabled(parameters_[kDelay], !hostSync_.IsEnabled());
}

void PirrowenAudioEffectPlugin::TakeShifts()
{
    // While automation glides the shift in sub-blocks, the values set stand for where the host's block ends.
    const double width = parameters_[kWidth].GetReal();
    const double endWidth = parameters_[kWidth].real.value;
    double hertz = ShiftToHertz(parameters_[kShift].GetReal());
    double endHertz = ShiftToHertz(parameters_[kShift].real.value);
    const bool prefiltering = parameters_[kPrefiltering].IsOn();
    const double loopGain = std::max(std::abs(parameters_[kFeedback].real.value), std::abs(heardFeedback_));
    const int glideFrames = GetFramesLeftInHostBlock(0);
    const double feedbackSet = parameters_[kFeedback].real.value;
    // A delay that leaps under feedback starts the loop anew, at the shift that the host's block ends on: taken on the
    // way there, the shift that the next block takes up would leave the new loop before it was heard.
    const ShifterChannel& first = channels_.front();
    const bool firstLeaps = first.LeapsTo(endHertz, glideFrames, prefiltering, loopGain) ||
                            (loopGain != 0.0 && first.LeapsDelay(feedbackSet));
    const double shift = parameters_[kShift].GetReal();
    const double endShift = parameters_[kShift].real.value;
    // The farthest from 0 that a channel's shift may come on the way, before the width's share in it.
    const double farthest = std::max(std::abs(hertz), std::abs(endHertz));
    double widest = 1.0; // the most that the width takes of it in the channel
    int power = 0;       // of the width, in the channel's shift
    for (ShifterChannel& channel : GetChannels())
    {
        // A move too far for the filter against aliasing or the loop to follow leaps over the host's block to where it
        // ends. So does one that passes such a shift on its way: the shift times a width that glides beside it may
        // swing out beyond both ends before it comes back. One that stays among the harmless shifts passes none.
        bool passesFar = false;
        const bool swings = power > 0 && width != endWidth && farthest * widest > ShifterPrefilter::kHarmlessShift;
        for (int k = 1; k < kWayChecks && swings && !passesFar; ++k)
        {
            const double share = static_cast<double>(k) / kWayChecks;
            double onTheWay = ShiftToHertz(shift + (endShift - shift) * share);
            for (int times = 0; times < power; ++times)
                onTheWay *= width + (endWidth - width) * share;
            passesFar = channel.LeapsPast(onTheWay, prefiltering, loopGain);
        }
        ++power;
        widest *= std::max(std::abs(width), std::abs(endWidth));
        const bool toEnd = passesFar || channel.TakesEndShift(endHertz, glideFrames, prefiltering, loopGain) ||
                           (loopGain != 0.0 && channel.LeapsDelay(feedbackSet));
        channel.SetShift(toEnd ? endHertz : hertz, GetSampleRate(), passesFar);
        hertz *= width;
        endHertz *= endWidth;

        // Channels that have drifted apart must come together again when they are meant to be the same. They join
        // over the next block, as the shift glides; one that leaps takes the width that the host's block ends on, as
        // its shift, and starts its new shift on the joined phase.
        // One that leaps beside a first channel that glides joins it once the first's glide is over: joined at the
        // pitch on the first's way, its new shift would carry the tone there unfiltered.
        const bool joinsGlide = toEnd && !firstLeaps && channels_.front().MovesShift();
        if ((toEnd ? endWidth : width) == 1.0 && !joinsGlide)
            channel.TakePhaseFrom(channels_.front(), firstLeaps, glideFrames);
    }
}

void PirrowenAudioEffectPlugin::CommitParameterValues()
{
    YAudioEffectPlugin::CommitParameterValues();
    feedbackGlide_.Land(parameters_[kFeedback].real.value);
}

int PirrowenAudioEffectPlugin::GetEchoFallLength() const noexcept
{
    // Feedback that falls within a round of the loop plays each sample of it between what the two settings give: what
    // comes round is the old loop's echo scaled down. One that rises scales it up, beyond both, even within a block.
    // Only a rise glides over the echoes' fall, so that a reset of the feedback beside a dry/wet brought back over the
    // host's block takes the settings on one way.
    const double feedback = parameters_[kFeedback].real.value;
    if (std::abs(feedback) <= std::abs(feedbackGlide_.GetHeard()))
        return 0;
    return LoopGlide::GetEchoFallLength(feedback, std::max(channels_.front().GetDelay(), 1), GetSampleRate());
}

int PirrowenAudioEffectPlugin::GetShapeEchoFallLength(int delay) const noexcept
{
    // Round a long delay, a shape joined over a fixed length that the echoes outlast would meet the old shape's echoes
    // far along its way, and play louder than any shape on the way. Joined over the echoes' fall, it keeps within them.
    const double gain = feedbackGlide_.GetSlowerFalling(parameters_[kFeedback].real);
    if (gain == 0.0)
        return 0;
    const int round = std::max({delay, channels_.front().GetDelay(), 1});
    return LoopGlide::GetEchoFallLength(gain, round, GetSampleRate());
}

void PirrowenAudioEffectPlugin::TakeCharacter()
{
    const auto character = parameters_[kCharacter].GetItem<YAllPassNetwork::Character>();
    if (designedCharacter_ == character || (designedCharacter_ && channels_.front().IsFadingNetwork()))
        return;
    const auto designed = std::exchange(designedCharacter_, character);
    const YAllPassNetwork before = network_;
    YAudioFilters::SetupAllPassNetwork(network_, GetSampleRate(), character);
    // Until they have played, as with a setting that a host makes before the first block, the channels start from
    // silence at the new design.
    if (designed && channels_.front().HasPlayed())
    {
        for (ShifterChannel& channel : GetChannels())
            channel.RetuneNetwork(before, network_, GetSampleRate());
    }
}

double PirrowenAudioEffectPlugin::GetDelaySeconds() const
{
    const YLockGuard guard(GetLock());
    return IsPrepared() ? channels_.front().GetDelay() / GetSampleRate() : 0.0;
}

ShifterChannel::HeardShifts PirrowenAudioEffectPlugin::GetHeardShifts(int channel) const
{
    const YLockGuard guard(GetLock());
    return channels_.at(static_cast<std::size_t>(channel)).GetHeardShifts();
}

void PirrowenAudioEffectPlugin::SetDelay(int samples, int frames, bool leaps)
{
    // A shorter delay fades in over the rest of the host's block.
    const int glideFrames = GetFramesLeftInHostBlock(frames);
    for (ShifterChannel& channel : GetChannels())
        channel.SetDelay(samples, glideFrames, leaps);
}

bool PirrowenAudioEffectPlugin::SyncSteps() const noexcept
{
    return hostSync_.IsEnabled() != heardSync_ ||
           (hostSync_.IsEnabled() && hostSync_.GetLengthFactor() != heardLengthFactor_);
}

int PirrowenAudioEffectPlugin::GetSyncedDelay(double tempo) const noexcept
{
    // Half the note that the list names: stored settings are tuned to that.
    const double halfNoteLength = hostSync_.GetNoteLengthSamples(tempo, GetSampleRate()) * 0.5;
    if (const int synced = TruncateToInt(std::min(halfNoteLength, kLongestSyncedDelay)); synced > 0)
        return synced;
    const int present = channels_.front().GetDelay();
    return present > 0 ? present : TruncateToInt(GetSampleRate() * kDefaultDelay);
}

void PirrowenAudioEffectPlugin::Store(YXMLItem& item)
{
    const YLockGuard guard(GetLock());
    YAudioEffectPlugin::Store(item);
    shape_.GetGenerator().SaveToXml(item.GetOrAddSubItem(kShapeKey));
}

void PirrowenAudioEffectPlugin::Load(YXMLItem& item)
{
    const YLockGuard guard(GetLock());
    if (const YXMLItem* const settings = item.FindSubItem(kShapeKey))
        shape_.GetGenerator().LoadFromXml(*settings);
    YAudioEffectPlugin::Load(item);
}

void PirrowenAudioEffectPlugin::RandomizeSpecialParameters()
{
    YAudioEffectPlugin::RandomizeSpecialParameters();
    if (YRandomGenerator::NextIndex(5) != 0)
        ResetToBasicShape(shape_.GetGenerator(), DrawBasicShapePosition());

    const YLockGuard guard(GetLock());
    parameters_[kShift].real.value = HertzToShift(DrawShiftInHertz());
}

void PirrowenAudioEffectPlugin::CopyRunningState(const YAudioEffectPlugin& from)
{
    // The network, the shift and the delay are this instance's own settings; the channels' memory is carried onto them.
    const auto& other = static_cast<const PirrowenAudioEffectPlugin&>(from);
    shape_.CopyFrom(other.shape_);
    heldShape_.CopyFrom(other.heldShape_);
    // What the last block played is what the settings go on from, as the effect's own next block would.
    heardFeedback_ = other.heardFeedback_;
    heardMix_ = other.heardMix_;
    heardPrefiltering_ = other.heardPrefiltering_;
    heardCharacter_ = other.heardCharacter_;
    // What synchronisation played is what the delay leaps from.
    heardSync_ = other.heardSync_;
    heardLengthFactor_ = other.heardLengthFactor_;
    for (int channel = 0; channel < GetChannelCount(); ++channel)
        channels_[channel].ContinueFrom(other.channels_[channel], other.network_, network_);
    if (IsPrepared() && parameters_[kWidth].GetReal() == 1.0)
    {
        for (ShifterChannel& channel : GetChannels())
            channel.TakePhaseFrom(channels_.front());
    }
}

void PirrowenAudioEffectPlugin::RememberHeardSettings() noexcept
{
    heardFeedback_ = feedbackGlide_.GetHeard();
    heardMix_ = parameters_[kDryWet].real.value;
    heardPrefiltering_ = parameters_[kPrefiltering].IsOn();
    hostSync_.OnPlayed();
    heardSync_ = hostSync_.IsEnabled();
    heardLengthFactor_ = hostSync_.GetLengthFactor();
    heardCharacter_ = parameters_[kCharacter].GetItem<YAllPassNetwork::Character>();
}

int PirrowenAudioEffectPlugin::GetNextDelay(double tempo) const noexcept
{
    return hostSync_.IsEnabled() ? GetSyncedDelay(tempo) : freeDelay_;
}

bool PirrowenAudioEffectPlugin::Prefilters() const noexcept
{
    const double width = parameters_[kWidth].GetReal();
    double hertz = ShiftToHertz(parameters_[kShift].GetReal());
    for (const ShifterChannel& channel : GetChannels())
    {
        if (channel.IsPrefiltering() || std::abs(hertz) > ShifterPrefilter::kHarmlessShift)
            return true;
        hertz *= width;
    }
    return false;
}

YEffectShape::BesideSwitch PirrowenAudioEffectPlugin::ShapeBesideSwitch(int delay) const noexcept
{
    // Taken at once with the rest, the fade lies between the two settings. Joined, the old shape would play at the
    // other new settings, where neither does, and louder than both: at a shift of 0 Hz the oscillator stands where the
    // old shift left it, and an old shape's values there would weigh the split signal louder after a reset. But a loop
    // that feeds back takes the new shape's step round again, to come back a delay later, where the fade has all but
    // passed into the effect, stepping far beyond the two settings and the switch by themselves. And where nothing but
    // the shape is heard to change, the fade over the host's block would carry the whole move that the shape joins over
    // a second alone, beyond its step. There it joins.
    const double feedback = parameters_[kFeedback].real.value;
    if (feedback != 0.0)
        return YEffectShape::BesideSwitch::Joined;
    const bool delayHeard = heardFeedback_ != 0.0 && std::max(delay, 1) != channels_.front().GetDelay();
    const bool playsAlike = heardFeedback_ == feedback && !delayHeard && heardMix_ == parameters_[kDryWet].real.value &&
                            heardCharacter_ == parameters_[kCharacter].GetItem<YAllPassNetwork::Character>() &&
                            (heardPrefiltering_ == parameters_[kPrefiltering].IsOn() || !HearsStepOf(kPrefiltering)) &&
                            std::ranges::none_of(GetChannels(), &ShifterChannel::MovesShift);
    return playsAlike ? YEffectShape::BesideSwitch::Joined : YEffectShape::BesideSwitch::TakenAtOnce;
}

bool PirrowenAudioEffectPlugin::HearsStepOf(int index) const noexcept
{
    const bool loops = heardFeedback_ != 0.0 || parameters_[kFeedback].real.value != 0.0;
    switch (index)
    {
    case kPrefiltering:
        return Prefilters();
    case kSync + int{YAudioPluginHostSync::kSwitch}:
        return loops;
    case kSync + int{YAudioPluginHostSync::kLength}:
    case kSync + int{YAudioPluginHostSync::kType}:
        return loops && hostSync_.HearsStepOf(index - kSync);
    default:
        return true;
    }
}

int PirrowenAudioEffectPlugin::StartAnewUnheard()
{
    if (networkTakenAtOnce_.Take() && parameters_[kFeedback].real.value == 0.0)
    {
        // A design that waits for a fade under way comes once that has been taken at once too.
        const auto takeAtOnce = [this] {
            for (ShifterChannel& channel : GetChannels())
                networkSettling_ = std::max(networkSettling_, channel.TakeNetworkAtOnce());
        };
        takeAtOnce();
        TakeCharacter();
        takeAtOnce();
    }
    const bool shiftMoves = std::ranges::any_of(GetChannels(), &ShifterChannel::MovesShift);
    const bool feedbackMoves = parameters_[kFeedback].real.value != heardFeedback_;
    if (!shiftMoves && !feedbackMoves)
        return networkSettling_;
    const int settling = static_cast<int>(std::ceil(kSettlingSeconds * GetSampleRate()));
    return std::max({GetFramesLeftInHostBlock(0), settling, networkSettling_});
}

double PirrowenAudioEffectPlugin::GetLongestUnheardStart() const noexcept
{
    // A design of the quadrature network taken at once rings on as long as the slowest of them warms up.
    const double rate = GetSampleRate();
    double longest = kSettlingSeconds;
    for (int character = 0; rate > 0.0 && character < std::ssize(kCharacterNames); ++character)
    {
        YAllPassNetwork network;
        YAudioFilters::SetupAllPassNetwork(network, rate, static_cast<YAllPassNetwork::Character>(character));
        longest =
            std::max(longest, ShifterChannel::kNetworkWarmUp * YAudioFilters::GetNetworkTimeConstant(network) / rate);
    }
    return longest;
}

void PirrowenAudioEffectPlugin::HoldShapeForOldLoops(ShifterChannel::Block& block, bool joinsShape) noexcept
{
    // Under feedback a new shape joins over as long as the echoes take to fall (GetShapeEchoFallLength()). But where
    // every channel's loop starts anew in this very block, what the new loops replay comes round from silence, and the
    // old loops play on as the settings before did: joined over the echoes' fall, the new loops would play the shape
    // before at the new settings, where neither setting plays it, and under strong feedback round a short delay they
    // would ring up to the loop's ceiling. So the new loops take the new shape at once, and the old ones play on the
    // one heard before.
    if (joinsShape && std::ranges::all_of(GetChannels(),
                                          [&](const ShifterChannel& channel) { return channel.StartsLoopAnew(block); }))
    {
        heldShape_.HoldJoinedFrom(shape_.GetHeard());
        shape_.Land();
        block.holdsShape = true;
    }
    // An old loop that played on the held shape and goes on as a channel's own joins the shape heard from there, as
    // does one that plays on it already where a new shape comes.
    else if (std::ranges::any_of(GetChannels(), &ShifterChannel::GoesBackOnHeldShape) ||
             (joinsShape && std::ranges::any_of(GetChannels(), &ShifterChannel::PlaysHeldShape)))
        heldShape_.JoinInto(shape_.GetHeard());
}

void PirrowenAudioEffectPlugin::Process(const YBlockTime& time, const float* const* inputs, float* const* outputs,
                                        int frames)
{
    // A new length is taken here, so that the lines fade to it from where they were heard: a twin that plays the
    // settings before a change goes on from the lines as they were. A block can come between switching the
    // synchronisation off and the update that sets the free delay.
    const int delay = GetNextDelay(time.tempo);
    shape_.LastsAtLeast(GetShapeEchoFallLength(delay));
    const bool joinsShape = shape_.TakeUp(YEffectShape::Joins::Automation, ShapeBesideSwitch(delay));
    SetDelay(delay, frames, SyncSteps());
    // Whether a move leaps turns on the loop's round, which is the delay that this block plays.
    TakeShifts();
    TakeCharacter();

    const int hostFrames = GetFramesLeftInHostBlock(frames);
    const auto work = [&](int pair) {
        return ShifterChannel::WorkSpace{.lagging = lagging_[pair].Get(frames),
                                         .leading = leading_[pair].Get(frames),
                                         .loopLagging = loopLagging_[pair].Get(frames),
                                         .loopLeading = loopLeading_[pair].Get(frames)};
    };
    ShifterChannel::Block block{
        .network = network_,
        .shape = shape_.GetHeard(),
        .heldShape = heldShape_,
        .shapeReach = shapeReach_,
        .feedback = feedbackGlide_.Take(parameters_[kFeedback].real, frames, hostFrames, GetEchoFallLength()),
        .feedbackSet = parameters_[kFeedback].real.value,
        .mix = parameters_[kDryWet].real.TakeRamp(frames),
        .heardFeedback = heardFeedback_,
        .heardMix = heardMix_,
        .heardPrefiltering = heardPrefiltering_,
        .prefiltering = parameters_[kPrefiltering].IsOn(),
        .hostFrames = hostFrames,
        .startsHostBlock = GetHostBlock().done == 0,
        .work = {work(0), work(1)}};
    const auto signal = [&](int channel) {
        return ShifterChannel::Signal{.input = inputs[channel], .output = std::span(outputs[channel], frames)};
    };
    for (ShifterChannel& channel : GetChannels())
        channel.BeginBlock(block);
    HoldShapeForOldLoops(block, joinsShape);
    // Channels that take whole blocks go through the quadrature network two at a time, which is faster.
    for (int channel = 0; channel < GetChannelCount();)
    {
        const bool twoWhole = channel + 1 < GetChannelCount() && channels_[channel].TakesWholeBlock(block) &&
                              channels_[channel + 1].TakesWholeBlock(block);
        if (twoWhole)
        {
            ShifterChannel::ProcessTwo(block, std::span(channels_).subspan(channel).first<2>(),
                                       std::array{signal(channel), signal(channel + 1)});
            channel += 2;
        }
        else
        {
            channels_[channel].Process(block, signal(channel));
            ++channel;
        }
    }
    shape_.Advance(frames);
    heldShape_.Advance(frames);
    networkSettling_ = std::max(networkSettling_ - frames, 0);
    RememberHeardSettings();
}
