/*
 * Runs the modulators of one plug-in as a group: passes blocks on to them, switches and randomises
 * them, and keeps them in settings and presets. The overall switch `enabled_` stands above each
 * modulator's own and stops processing without changing those. The plug-in's processing lock keeps
 * blocks out while several modulators change. Randomize() holds it while DisableAll() takes it
 * again, so one thread must be able to take it twice.
 */
#include "plugin/modulators/YModulatorSet.h"

#include "core/random/YRandomGenerator.h"
#include "plugin/core/automation/YAudioPluginAutomation.h"
#include "plugin/modulators/SettingStorage.h"

#include <algorithm>

namespace
{
constexpr const char* kElementName = "LFO";
}

// `presets` gets `*this` before the owner and the list are set, so it must not store or load
// during its construction. A count of 0 leaves the list empty, which Randomize() and Serialize()
// check for.
YModulatorSet::YModulatorSet(YModulationOwner& owner, int count) : presets("YModulators", *this), owner_(owner)
{
    for (int index = 0; index < count; ++index)
        owner.GetPlugin().AddChild(modulators_.Emplace(owner, index));
}

YLockGuard YModulatorSet::Lock() const
{
    return YLockGuard(owner_.GetPlugin().GetProcessingLock());
}

void YModulatorSet::SetEnabled(bool on)
{
    const YLockGuard guard = Lock();
    // The exchange yields the old state, so only a step from on to off restores the targets; off
    // to off does nothing.
    if (std::exchange(enabled_, on) && !on)
        RestoreAllTargets();
}

// Expects the caller to hold the lock. Each modulator's own switch stays as it is.
void YModulatorSet::RestoreAllTargets()
{
    for (YLFO& modulator : modulators_)
        modulator.RestoreTargets();
}

void YModulatorSet::DisableAll()
{
    const YLockGuard guard = Lock();
    for (YLFO& modulator : modulators_)
        modulator.SetEnabled(false);
}

void YModulatorSet::Randomize()
{
    if (modulators_.IsEmpty())
        return;

    // The store is read and blended before the lock is taken, which the audio thread waits for.
    const bool usesFirst = YRandomGenerator::NextCoin();
    std::optional<YPresetBlend> blend = usesFirst ? modulators_.First().presets.DrawRandomBlend() : std::nullopt;
    const YLockGuard guard = Lock();
    // The first modulator gives its old targets back here, before it gets new settings, and goes
    // on again only once it has them.
    DisableAll();
    if (usesFirst)
    {
        modulators_.First().Randomize(std::move(blend));
        modulators_.First().SetEnabled(true);
    }
    // Needed on either side of the coin, since DisableAll() may have moved parameters too.
    owner_.GetPlugin().RestartInterpolation();
}

void YModulatorSet::RandomizeEnabled()
{
    // A blend for each modulator that is on, drawn outside the lock. One switched on meanwhile gets new targets alone.
    std::vector<bool> on;
    {
        // Held just long enough to copy the switches.
        const YLockGuard guard = Lock();
        for (const YLFO& modulator : modulators_)
            on.push_back(modulator.enabled.IsOn());
    }
    std::vector<std::optional<YPresetBlend>> blends;
    // The size of `blends` is the index of the modulator in hand, because each pass adds one
    // entry, empty or not. With `on` as {true, false, true}, the passes read on[0], on[1] and
    // on[2].
    for (const YLFO& modulator : modulators_)
        blends.push_back(on[blends.size()] ? modulator.presets.DrawRandomBlend() : std::nullopt);

    const YLockGuard guard = Lock();
    RestoreAllTargets();
    std::size_t index = 0;
    for (YLFO& modulator : modulators_)
    {
        // The index also moves past modulators that are off, which keeps the blends in step. The
        // switch is read again, so one switched off meanwhile is left out and its blend is
        // dropped.
        std::optional<YPresetBlend>& blend = blends[index++];
        if (modulator.enabled.IsOn())
            modulator.Randomize(std::move(blend));
    }
    owner_.GetPlugin().RestartInterpolation();
}

void YModulatorSet::MakeTablesAhead()
{
    for (YLFO& modulator : modulators_)
        modulator.shape.MakeTableAhead();
}

void YModulatorSet::ResolveTargets()
{
    for (YLFO& modulator : modulators_)
        modulator.ResolveTargets();
}

void YModulatorSet::RecordLearnedChange(int parameterIndex, double position)
{
    for (YLFO& modulator : modulators_)
        modulator.RecordLearnedChange(parameterIndex, position);
}

void YModulatorSet::Serialize(YXMLArchive settings)
{
    if (modulators_.IsEmpty())
        return;

    const YLockGuard guard = Lock();
    const YXMLArchive archive = settings.SubItem("LFOs");
    SerializeNumbered(archive, kElementName, modulators_);
    // Settings without this attribute load as switched on.
    archive.Attribute("Enabled", enabled_, true);
}

void YModulatorSet::StorePreset(YXMLItem& preset)
{
    const YLockGuard guard = Lock();
    // The overall switch is not part of a preset, so loading one leaves it alone.
    SerializeNumbered(YXMLArchive::Storing(preset), kElementName, modulators_);
}

bool YModulatorSet::LoadPreset(YXMLItem& preset)
{
    {
        const YLockGuard guard = Lock();
        SerializeNumbered(YXMLArchive::Loading(preset), kElementName, modulators_);
    }
    // Comes after the lock is released, so that the audio thread does not wait for the editor.
    owner_.UpdateModulationButtons();
    return true;
}

void YModulatorSet::Prepare(double sampleRate)
{
    for (YLFO& modulator : modulators_)
        modulator.Prepare(sampleRate);
}

void YModulatorSet::BeginHostBlock()
{
    if (!enabled_)
        return;

    for (YLFO& modulator : modulators_)
        modulator.BeginHostBlock();
}

bool YModulatorSet::IsAnyRunning() const noexcept
{
    // False for an empty set too, whatever the switch says.
    return enabled_ && std::ranges::any_of(modulators_, &YLFO::IsRunning);
}

void YModulatorSet::Process(const YBlockTime& time, std::span<const float* const> inputs, const YHostBlockCount& block,
                            int channelCount)
{
    if (!enabled_)
        return;

    for (YLFO& modulator : modulators_)
    {
        if (modulator.IsRunning())
            modulator.Process(time, inputs, block, channelCount);
    }
}
