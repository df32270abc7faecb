// YAudioEffectPluginToAudioPluginAdapter: setting up for a format, and the way of a block.

#include "plugin/effect/YAudioEffectPluginToAudioPluginAdapter.h"

#include "core/diagnostics/EntryGuard.h"
#include "core/object/YException.h"
#include "plugin/effect/YEffectTwin.h"
#include "plugin/effect/midi/YMIDIControllers.h"
#include "plugin/effect/presets/YPresetStepper.h"
#include "plugin/modulators/YModulatorSet.h"
#include "plugin/modulators/YMultiParameterSet.h"

#include <algorithm>
#include <span>
#include <utility>
#include <vector>

bool YAudioEffectPluginToAudioPluginAdapter::InitProcessing()
{
    return GuardEntry("YAudioEffectPluginToAudioPluginAdapter::InitProcessing", false, [this] {
        bool prepared = false;
        {
            const YProcessingPause pause(*this);
            prepared = InitProcessing_LockedPart();
        }
        UpdateLatency();
        PostEditorUpdate();
        return prepared;
    });
}

bool YAudioEffectPluginToAudioPluginAdapter::InitProcessing_LockedPart()
{
    effectPrepared_ = false;
    const int oldLatency = effect_.GetLatency();
    if (!YAudioPlugin::InitProcessing())
        return false;

    const int channelCount = GetChannelCounts().inputsForMode;
    rampSet_.monoOrStereo = IsMidSideMode(processing.channelMode);
    effect_.PrepareForProcessing(channelCount, transport.sampleRate);
    if (twin_)
        twin_->Prepare(channelCount, transport.sampleRate);

    // The effect knows its latency only now, and the channels that pass it by must be delayed by just as much.
    if (effect_.GetLatency() != oldLatency && !YAudioPlugin::InitProcessing())
        return false;

    modulators_->Prepare(transport.sampleRate);
    multiParameters_->SetSampleRate(transport.sampleRate);
    meters_.SetFormat(channelCount, transport.sampleRate);
    effectPrepared_ = true;
    atRest_ = true;
    preparedFor_ = processing;
    return true;
}

void YAudioEffectPluginToAudioPluginAdapter::RestartProcessing()
{
    const YProcessingPause pause(*this);
    InitProcessing();
    RestartInterpolation();
}

namespace
{
/// Whether an effect prepared for `one` is prepared for `other`: every option alike, the oversampling factor as it is
/// used, within its limits. The options are bound one by one, so that one added to the settings stops this from
/// building until it is compared here too.
bool PreparesAlike(const YProcessingSettings& one, const YProcessingSettings& other) noexcept
{
    const auto& [factor, highQuality, compensates, difference, channelMode, surround] = one;
    return one.GetOversamplingFactor() == other.GetOversamplingFactor() &&
           highQuality == other.highQualityOversampling && compensates == other.automaticGainCompensation &&
           difference == other.differenceOutput && channelMode == other.channelMode &&
           surround == other.surroundChannels;
}
} // namespace

std::vector<double> YAudioEffectPluginToAudioPluginAdapter::GetPlayedValues() const
{
    std::vector<double> played;
    if (effectPrepared_ && !atRest_)
    {
        for (int id = 0; id < GetNumberOfVisibleParameters(); ++id)
            played.push_back(GetParameter(id));
    }
    return played;
}

void YAudioEffectPluginToAudioPluginAdapter::JoinLoadedSettings(std::span<const double> played)
{
    {
        const YProcessingPause pause(*this);
        if (played.empty() || !effectPrepared_ || atRest_ || !PreparesAlike(preparedFor_, processing) ||
            std::ssize(played) != GetNumberOfVisibleParameters())
        {
            // Loaded values left underived are heard at once, as after any other load.
            if (!played.empty())
            {
                effect_.OnParametersChanged();
                effect_.CommitParameterValues();
            }
            return RestartProcessing();
        }
        // The effect goes on from what it played, and hears each loaded value as the host's. It derived nothing from
        // the loaded values, so what it played stands as it was, glides under way included, which a commit of the
        // values played would have ended there where a host's change lets them go on.
        std::vector<double> loaded;
        for (int id = 0; id < std::ssize(played); ++id)
        {
            loaded.push_back(GetParameter(id));
            SetParameter(id, played[static_cast<std::size_t>(id)], true);
        }
        for (int id = 0; id < std::ssize(loaded); ++id)
            SetParameter(id, loaded[static_cast<std::size_t>(id)]);
        effect_.MakeTablesAhead();
        modulators_->MakeTablesAhead();
    }
    // As after a restart: the host hears of the latency that the loaded settings give, and the editor shows them.
    UpdateLatency();
    PostEditorUpdate();
}

void YAudioEffectPluginToAudioPluginAdapter::UpdateMaxBufferSize()
{
    // Both interfaces let a host give a block of any length, and an effect makes room in Prepare() for blocks up to
    // the prepared length: a longer one is played in pieces, across which what changed before it glides all the same.
    const YLockGuard guard(GetProcessingLock());
    maxEffectBlockSize_ =
        std::clamp(effect_.GetDescription().maxBlockSize, 1, YAudioEffectPlugin::kPreparedBlockLength);
}

int YAudioEffectPluginToAudioPluginAdapter::GetInputChannelCount() const
{
    return std::max(YAudioPlugin::GetInputChannelCount(), traits_.minimumChannelCount);
}

int YAudioEffectPluginToAudioPluginAdapter::GetInputChannelCountForMode() const
{
    return std::max(YAudioPlugin::GetInputChannelCountForMode(), traits_.minimumChannelCount);
}

int YAudioEffectPluginToAudioPluginAdapter::GetOutputChannelCount() const
{
    return std::max(YAudioPlugin::GetOutputChannelCount(), traits_.minimumChannelCount);
}

int YAudioEffectPluginToAudioPluginAdapter::GetOutputChannelCountForMode() const
{
    return std::max(YAudioPlugin::GetOutputChannelCountForMode(), traits_.minimumChannelCount);
}

int YAudioEffectPluginToAudioPluginAdapter::GetInputGroupCount() const
{
    return std::min(YAudioPlugin::GetInputGroupCount(), effect_.GetDescription().inputGroupLimit);
}

int YAudioEffectPluginToAudioPluginAdapter::GetMaxLFOBlockSize() const
{
    const YLockGuard guard(GetProcessingLock());
    return maxLFOBlockSize_;
}

void YAudioEffectPluginToAudioPluginAdapter::SetMaxLFOBlockSize(int samples)
{
    constexpr int kLongestStep = 2048;
    const YLockGuard guard(GetProcessingLock());
    maxLFOBlockSize_ = std::clamp(samples, 1, kLongestStep);
}

void YAudioEffectPluginToAudioPluginAdapter::PreProcess(int /*frames*/)
{
    // A block that throws is silent.
    if (!effectPrepared_)
        ThrowError("The effect could not be prepared.");
    blockUnderWay_ = true;
    StartFromPresentSettings();
    TakeStepsWithWhatMovedBeside();
    effect_.BeginSettingsBlock();

    const bool gliding = multiParameters_->UpdateSwitches();
    const bool needsShortBlocks = gliding || modulators_->IsAnyRunning();
    SetSubBlockLengths(needsShortBlocks ? std::min(maxEffectBlockSize_, maxLFOBlockSize_) : maxEffectBlockSize_,
                       maxLFOBlockSize_);
}

void YAudioEffectPluginToAudioPluginAdapter::StartFromPresentSettings()
{
    // Nothing has been heard since the effect was prepared, so there is nowhere for a glide to start from: a host that
    // sets its parameters after a resume and then plays hears them from the first sample, as after loading a state.
    if (std::exchange(atRest_, false))
        TakeSettingsAtOnce();
}

void YAudioEffectPluginToAudioPluginAdapter::TakeStepsWithWhatMovedBeside()
{
    // A switch, a choice or a count changes at once. Had what moved with it glided, it would meet the step at its old
    // setting, which may be far louder than either setting: a gain that glides down while the band that cut it goes.
    // Had all of it been taken at once, each glide of the block would be a jump. So a twin of the effect plays the old
    // settings from the block on while the effect plays the new ones from its first sample, and the two are faded
    // into each other over it, and over several where it is short (YEffectTwin); or, where the effect fades from its
    // old chain into the new one itself, the new chain is held at them, its own ramps left to the effect. Only an
    // effect with neither takes the settings at once. Where the twin has no instance free, the stepped settings wait
    // for one, and the block glides what glides. Beside a twin's fade the effect takes at once what it would join by
    // itself, such as a new shape, and the fade joins it. A stepped setting that changes nothing heard, as a switch of
    // a stage that plays nothing at either setting, is no step: the block glides what glides, as any block does.
    // A switch that moves nothing heard by itself, as a MIDI controller's, costs no join alone. Beside other moves, as
    // where a host resets every setting, the block joins as for any switch that the twin does not follow: every
    // setting gliding at once, each from its old value, may swell beyond either setting where the twin's fade does not.
    const bool heard = HearsSteppedChange();
    const bool quietStepBesideOthers = HasQuietStepBesideOthers();
    const bool moved = TakeSteppedChange() || quietStepBesideOthers;
    untrackedStep_ = false;
    if (!moved && !(twin_ && twin_->IsWaiting()))
        return;
    if (effect_.JoinsChains())
        return InterpolationEndBlock();
    if (!heard)
        return;
    const bool besideEarlierFades = twin_ && (twin_->IsJoining() || twin_->IsWaiting());
    const YEffectTwin::Outcome outcome =
        twin_ ? twin_->Start(rampSet_, GetParameterChangeCount()) : YEffectTwin::Outcome::AtOnce;
    if (outcome == YEffectTwin::Outcome::Kept)
        return;
    if (outcome == YEffectTwin::Outcome::Joined)
        effect_.TakeJoinsAtOnce(besideEarlierFades);
    TakeSettingsAtOnce();
}

bool YAudioEffectPluginToAudioPluginAdapter::HearsSteppedChange() const noexcept
{
    if (!twin_)
        return HasSteppedChange();
    return effect_.JoinsChains() || untrackedStep_ || HasQuietStepBesideOthers() || twin_->HearsSteps();
}

void YAudioEffectPluginToAudioPluginAdapter::TakeSettingsAtOnce()
{
    // What has moved so far is heard at once; only what a host sets after this glides.
    TakeSteppedChange();
    effect_.ApplyPendingParameterChanges();
    effect_.CommitParameterValues();
    InterpolationEndBlock();
}

void YAudioEffectPluginToAudioPluginAdapter::OnRampTargets()
{
    effect_.OfferRampTargets();
    if (twin_)
        twin_->OfferRampTargets();
}

bool YAudioEffectPluginToAudioPluginAdapter::MovesSettingsInBlock() const noexcept
{
    return effect_.SettingsMoveInBlock() || (twin_ && twin_->IsJoining());
}

void YAudioEffectPluginToAudioPluginAdapter::PrepareForProcessingOnce(int frames)
{
    if (presetStepper_)
        presetStepper_->PollTriggerParameters();
    modulators_->BeginHostBlock();
    multiParameters_->BeginHostBlock();
    blockFrames_ = frames;
}

void YAudioEffectPluginToAudioPluginAdapter::Process(const float* const* inputs, float* const* outputs, int frames)
{
    const YBlockTime time = hostSync ? GetHostTransport() : YBlockTime();
    const int channelCount = GetChannelCounts().inputs;

    // Modulation, an automated parameter's ramp or the effect's longest block cuts a block into pieces, and the effect
    // ramps each piece. A change that came before the block glides across all of it, as it does where the block comes
    // whole; what modulation or that ramp changes glides across its own piece.
    const int blockFrames = std::exchange(blockFrames_, 0);
    effect_.TakeHostBlockPiece(frames, blockFrames);
    if (twin_ && blockFrames > 0)
        twin_->TakeHostBlock();

    rampSet_.ResetRamps();
    modulators_->Process(time, std::span(inputs, kChannelSlotCount), effect_.GetHostBlock(), channelCount);
    multiParameters_->Process(effect_.GetHostBlock());
    if (IsEditorShown())
        meters_.ShowInputs(inputs, channelCount, frames, GetInputGroupCount() == 2);

    effect_.ApplyPendingParameterChanges();
    if (twin_ && twin_->IsJoining())
        twin_->Process(time, inputs, outputs, frames, blockFrames);
    else
        effect_.Process(time, inputs, outputs, frames);
    if (IsEditorShown())
        meters_.ShowOutputs(outputs, channelCount, frames, rampSet_);
}

void YAudioEffectPluginToAudioPluginAdapter::PostProcess(int /*frames*/)
{
    if (twin_)
        twin_->RememberSettings(GetParameterChangeCount());
    effect_.EndSettingsBlock();
    blockUnderWay_ = false;
    if (IsEditorShown())
        meters_.EndBlock(rampSet_);
}

void YAudioEffectPluginToAudioPluginAdapter::WriteParameter(YAutomationAdapter& adapter, int index, double value01,
                                                            bool silent)
{
    // Within a block modulation writes as ever, and the twin's instances follow it.
    if (!twin_ || blockUnderWay_)
        return adapter.SetValue01(index, value01, silent);
    // A modulator's or a multiparameter's switch, which the twin does not follow, may be heard through what it moves:
    // the block joins it. A MIDI controller's moves nothing until MIDI comes (YAutomationAdapter::HearsStepOf()), and
    // the block joins it only beside other moves.
    if (adapter.IsStepped(index) && !twin_->FollowsSteps(adapter))
    {
        const double before = adapter.GetValue01(index);
        twin_->WithPlayedValues([&] { adapter.SetValue01(index, value01, silent); });
        if (adapter.GetValue01(index) == before)
            return;
        if (adapter.HearsStepOf(index))
            untrackedStep_ = true;
        else
            MarkQuietStep();
        return;
    }
    if (twin_->KeepsUntold(adapter, index))
    {
        // The effect hears of it in its turn; the editor shows it at once.
        adapter.SetValue01(index, value01, true);
        if (!silent)
            NeedUpdateEditor(adapter);
        return;
    }
    twin_->WithPlayedValues([&] { adapter.SetValue01(index, value01, silent); });
}
