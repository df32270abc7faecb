#include "products/equalizer/TolvanetAudioEffectPlugin.h"

#include "core/threads/YLockGuard.h"
#include "plugin/core/parameters/GainParameter.h"
#include "plugin/core/parameters/ParameterText.h"

#include <algorithm>
#include <cmath>
#include <limits>

TolvanetAudioEffectPlugin::TolvanetAudioEffectPlugin()
{
    DescribeParameters();
    bands_ = {.kind = YSpecialParameterKind::OwnAdapter, .name = "Bands", .object = &bandAutomation_};
    description_.parameters = parameters_;
    description_.specialParameters = std::span(&bands_, 1);

    saturation_.Setup(YSaturationCurve::Kind::Sine, 0.0);
    equalizer_.FadeChanges(true);

    analyzer_.settings.enabled = false;
    analyzer_.settings.alpha = 0.5;
    analyzer_.settings.processors[BlockProcessor::kAverage].overrideColor = true;

    // The frequency axis and the first level axis belong to the equalizer's own graphs.
    analyzer_.displayOptions = {.frequencyAxis = false, .secondDecibelAxis = true};
}

void TolvanetAudioEffectPlugin::DescribeParameters()
{
    parameters_[kDryWet].SetReal(
        {.name = "Dry/wet",
         .identifier = "depth",
         .help = "<name>Dry/wet</name> defines ratio between dry and wet signals. 100% means fully processed, 0% means "
                 "no processing at all. In normal mode only peak and shelf filters are affected correctly, other "
                 "filters are left at 100% unless the ratio is set to 0%, in which case the equalizer is bypassed.",
         .defaultValue = 1.0,
         .text = ParameterTextPercent});
    // The three share one row, so that the display keeps the height.
    parameters_[kGain].SetReal(
        GainOptions("Gain", "gain", "<name>Gain</name> defines output gain applied after the equalization."));
    parameters_[kGain].flags.updatesAll = false;
    parameters_[kGain].flags.outputGain = true;
    parameters_[kSoftSaturation].SetReal(
        {.name = "Soft saturation",
         .identifier = "SoftSaturation",
         .help = "<name>Soft saturation</name> defines amount of saturation simulating analog equalizers.",
         .text = ParameterTextPercent});
}

void TolvanetAudioEffectPlugin::Prepare(int channelCount, double sampleRate)
{
    equalizer_.SetSampleRate(sampleRate);
    for (YEqualizerProcessor::ChannelState& state : std::span(channels_).first(channelCount))
        equalizer_.PrepareChannel(state);
    unsettled_ = 0;
    // Nothing has been heard yet: every section holds what it would have held at any settings.
    silentFrames_ = std::numeric_limits<int>::max();

    analyzer_.Prepare(sampleRate);
}

void TolvanetAudioEffectPlugin::OnParameterChanged(int index)
{
    // The depth decides which bands have filters, so it is taken as it changes, as a band's switch is: a band that it
    // brings in is then known to come anew before the bands glide, and starts at its new settings rather than gliding
    // in from those it was left at. The filters are designed once, before the block.
    if (index != kDryWet)
        return;
    const YLockGuard guard(GetLock());
    equalizer_.SetDepth(static_cast<float>(parameters_[kDryWet].GetReal()));
}

void TolvanetAudioEffectPlugin::OnParametersChanged()
{
    const YLockGuard guard(GetLock());
    if (!IsPrepared())
        return;

    equalizer_.SetDepth(static_cast<float>(parameters_[kDryWet].GetReal()));
    bandAutomation_.MarkAllAsSent();
    equalizer_.UpdateFilters();
}

void TolvanetAudioEffectPlugin::SerializeCustom(YXMLArchive archive)
{
    equalizer_.Serialize(archive);
    analyzer_.SerializeSettings(archive.SubItem("Analyzer"));
    if (archive.IsStoring())
        MarkGainsAsWhole(archive.GetItem());
    else
        equalizer_.ConvertOldState(archive.GetItem());
}

void TolvanetAudioEffectPlugin::Randomize(double amount)
{
    YAudioEffectPlugin::Randomize(amount);

    const YLockGuard guard(GetLock());
    equalizer_.RandomizeBands(amount);
    OnParametersChanged();
}

namespace
{
constexpr double kNoSaturation = 1e-20;

bool Saturates(const YBlockRamp& amount) noexcept
{
    return amount.moving || amount.start > kNoSaturation;
}
} // namespace

void TolvanetAudioEffectPlugin::Process(const YBlockTime&, const float* const* inputs, float* const* outputs,
                                        int frames)
{
    const int channelCount = GetChannelCount();
    const bool analyzes = GetRampSet().editorShown || analyzer_.GetApplied().enableWhenHidden;
    const bool pre = analyzer_.GetApplied().pre;
    if (analyzes && pre)
        analyzer_.ProcessInput(std::span(inputs, channelCount), frames);

    CountSilentInput(inputs, frames);
    // Where the equalizer fades into a new design over the host's block, the design that fades out goes on at the
    // gain and saturation that it was last heard at, while the new one takes theirs where the host's block ends: at
    // the new gain, the old design may play far louder than either setting, and the new one, gliding from the old
    // gain as the fade rises, would leave the old sound faster than the fade at its end.
    if (GetHostBlock().done == 0)
        fadedInHostBlock_ = false;
    const HeardFinish blockEnd{GetGain(parameters_[kGain]), parameters_[kSoftSaturation].real.value};
    const FinishAfterBands finish{GetGainRamp(parameters_[kGain], frames),
                                  parameters_[kSoftSaturation].real.TakeRamp(frames), blockEnd, frames, *this};
    if (equalizer_.ProcessChannels(std::span(channels_).first(channelCount), inputs, outputs, frames, GetHostBlock(),
                                   &finish))
    {
        fadedInHostBlock_ = true;
    }
    else
    {
        for (float* output : std::span(outputs, channelCount))
            finish.FinishUnfaded(std::span(output, frames));
    }
    if (!equalizer_.IsFading() && frames > 0)
    {
        heardFinish_ =
            fadedInHostBlock_ ? finish.end : HeardFinish{finish.gain.At(frames - 1), finish.amount.At(frames - 1)};
    }
    unsettled_ = std::max(0, unsettled_ - frames);

    if (analyzes && !pre)
        analyzer_.ProcessInput(std::span(outputs, channelCount), frames);
}

int TolvanetAudioEffectPlugin::StartAnewUnheard()
{
    // A section that ran on all along would have let what it heard before a silence die away over it as one started
    // from silence now lets its start die away: the silence counts towards the wait, and after a silence as long as
    // the wait, or before anything was heard, the new sections play at once what they would have played. What an
    // earlier block started anew may not have settled yet.
    const int wait = std::max(0, equalizer_.GetWarmUpFrames() - silentFrames_);
    unsettled_ = std::max(unsettled_, wait);
    return unsettled_;
}

double TolvanetAudioEffectPlugin::GetLoudestGainDb() const
{
    // The soft saturation holds what it shapes within full scale and mixes it with what it is given, so it adds
    // nothing to the loudest.
    const YLockGuard guard(GetLock());
    return equalizer_.GetLoudestDb() + parameters_[kGain].real.maximum;
}

void TolvanetAudioEffectPlugin::CountSilentInput(const float* const* inputs, int frames) noexcept
{
    // Below -200 dBFS: what such a signal leaves in a section started from silence lies far below any difference
    // that is heard.
    constexpr float kSilent = 1e-10f;
    int loudAt = -1; ///< the last frame at which any channel is heard
    for (const float* input : std::span(inputs, GetChannelCount()))
    {
        for (int i = frames - 1; i > loudAt; --i)
        {
            if (!(std::abs(input[i]) <= kSilent))
            {
                loudAt = i;
                break;
            }
        }
    }
    if (loudAt >= 0)
        silentFrames_ = frames - 1 - loudAt;
    else
        PassSilence(frames);
}

void TolvanetAudioEffectPlugin::PassSilence(int frames) noexcept
{
    silentFrames_ = std::min(silentFrames_, std::numeric_limits<int>::max() - frames) + frames;
}

void TolvanetAudioEffectPlugin::FinishAfterBands::FinishOld(std::span<float> samples, int) const noexcept
{
    Finish(samples, {.start = effect.heardFinish_.gain}, {.start = effect.heardFinish_.amount});
}

void TolvanetAudioEffectPlugin::FinishAfterBands::FinishNew(std::span<float> samples, int) const noexcept
{
    Finish(samples, {.start = end.gain}, {.start = end.amount});
}

void TolvanetAudioEffectPlugin::FinishAfterBands::FinishUnfaded(std::span<float> samples) const noexcept
{
    if (effect.fadedInHostBlock_)
        Finish(samples, {.start = end.gain}, {.start = end.amount});
    else if (gain.moving && Saturates(amount))
        effect.FadeGainIntoSaturation(samples, frames, gain, amount);
    else
        Finish(samples, gain, amount);
}

void TolvanetAudioEffectPlugin::FinishAfterBands::Finish(std::span<float> samples, const YBlockRamp& gainFrom,
                                                         const YBlockRamp& amountFrom) const noexcept
{
    if (gainFrom.moving || gainFrom.start != 1.0)
    {
        for (int i = 0; i < std::ssize(samples); ++i)
            samples[i] = static_cast<float>(samples[i] * gainFrom.At(i));
    }
    if (Saturates(amountFrom))
        effect.Saturate(samples, amountFrom);
}

double TolvanetAudioEffectPlugin::Saturated(double sample, double share) const noexcept
{
    constexpr double kEvenHarmonics = 0.8;

    return saturation_.EvaluateWithEvenHarmonics(sample, kEvenHarmonics) * share + sample * (1.0 - share);
}

void TolvanetAudioEffectPlugin::Saturate(std::span<float> samples, const YBlockRamp& amount) const noexcept
{
    for (int i = 0; i < std::ssize(samples); ++i)
        samples[i] = static_cast<float>(Saturated(samples[i], amount.At(i)));
}

void TolvanetAudioEffectPlugin::FadeGainIntoSaturation(std::span<float> samples, int frames, const YBlockRamp& gain,
                                                       const YBlockRamp& amount) const noexcept
{
    // A gain that glides into the curve carries the sound through the curve's steep part as fast as the gain moves,
    // and through its flat part slower: where a loud gain falls, the sound leaves full scale faster than either
    // setting moves, or a fade between them, twice as fast in blocks of 32 frames at 192 kHz. A fade moves as evenly
    // as the two ends, and the saturation's amount, of which the sound is a mix, glides within it as it would alone.
    const double from = gain.At(0);
    const double to = gain.At(frames);
    for (int i = 0; i < std::ssize(samples); ++i)
    {
        const double share = amount.At(i);
        const double sample = samples[i];
        const double old = Saturated(static_cast<float>(sample * from), share);
        const double now = Saturated(static_cast<float>(sample * to), share);
        samples[i] = static_cast<float>(old + (now - old) * i / frames);
    }
}

void TolvanetAudioEffectPlugin::ProcessSilence(int frames)
{
    // Time passes in silence for the sections that wait to be heard as it does in a block of silence.
    unsettled_ = std::max(0, unsettled_ - frames);
    PassSilence(frames);
    analyzer_.ProcessSilence(frames);
}

int TolvanetAudioEffectPlugin::GetTailLength()
{
    constexpr int kSamplesPerSection = 1024;

    const YLockGuard guard(GetLock());
    return (static_cast<int>(equalizer_.GetSections().size()) + 1) * kSamplesPerSection;
}

void TolvanetAudioEffectPlugin::CopyRunningState(const YAudioEffectPlugin& from)
{
    // The effect designs its filters as a host moves a band, so only what they heard is taken over, and the gain and
    // saturation that it was last heard at, at which a design that it still plays on while a new one settles goes on.
    // The analyzer shows the effect's own sound and is left out.
    // The design first, which the channels are then heard with.
    const auto& other = static_cast<const TolvanetAudioEffectPlugin&>(from);
    equalizer_.TakeDesignAsHeard(other.equalizer_);
    for (std::size_t channel = 0; channel < channels_.size(); ++channel)
        equalizer_.AdoptChannel(channels_[channel], other.channels_[channel]);
    heardFinish_ = other.heardFinish_;
    fadedInHostBlock_ = other.fadedInHostBlock_;
}
