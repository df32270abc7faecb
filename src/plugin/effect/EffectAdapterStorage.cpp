// YAudioEffectPluginToAudioPluginAdapter: its state, its settings and the presets that hold them.

#include "plugin/effect/YAudioEffectPluginToAudioPluginAdapter.h"

#include "core/diagnostics/EntryGuard.h"
#include "plugin/effect/midi/YMIDIControllers.h"
#include "plugin/effect/presets/YPresetStepper.h"
#include "plugin/modulators/YModulatorSet.h"
#include "plugin/modulators/YMultiParameterSet.h"
#include "presets/YPresetManager.h"

#include <algorithm>
#include <exception>
#include <vector>

namespace
{
// What held when states did not have these attributes yet. A new plug-in starts with other values.
constexpr int kVersionWhenAbsent = 0x00050300;
constexpr int kLFOBlockSizeWhenAbsent = 256;

/// Runs every step whatever the others do, then throws what the first to fail threw.
template <typename... Steps>
void RunAll(Steps... steps)
{
    std::exception_ptr failure;
    const auto run = [&failure](auto& step) {
        try
        {
            step();
        }
        catch (...)
        {
            if (!failure)
                failure = std::current_exception();
        }
    };
    (run(steps), ...);
    if (failure)
        std::rethrow_exception(failure);
}

/// Has an effect leave what it loads underived while it lives (YPlugin::LeaveLoadedUnderived()), whatever it throws.
class UnderivedLoad
{
public:
    UnderivedLoad(YAudioEffectPlugin& effect, bool leave) noexcept : effect_(effect)
    {
        effect_.LeaveLoadedUnderived(leave);
    }
    ~UnderivedLoad() { effect_.LeaveLoadedUnderived(false); }

    UnderivedLoad(const UnderivedLoad&) = delete;
    UnderivedLoad& operator=(const UnderivedLoad&) = delete;

private:
    YAudioEffectPlugin& effect_;
};

/// As one digit for each channel. Those beyond a shorter text stay as they are.
void SerializeSurroundChannels(YXMLArchive archive, std::span<bool> channels)
{
    YString digits;
    if (archive.IsStoring())
    {
        for (const bool enabled : channels)
            digits += enabled ? "1" : "0";
    }
    archive.Attribute("SurroundChannelsEnable", digits);
    for (int channel = 0; channel < digits.GetLength() && channel < std::ssize(channels); ++channel)
        channels[channel] = digits[channel] != u'0';
}
} // namespace

void YAudioEffectPluginToAudioPluginAdapter::Store(YXMLArchive archive)
{
    // Their multiparameters are about to change.
    if (archive.IsLoading())
        CloseMultiParameterEditorsLater();

    const YStatePause pause(*this, archive.IsLoading());
    if (archive.IsLoading())
        rampSet_.stateVersion = kVersionWhenAbsent;
    archive.Attribute("Version", rampSet_.stateVersion);
    SerializeChannelMode(archive);

    if (midiControllers_)
        midiControllers_->SerializeSwitches(archive);
    if (presetStepper_)
        presetStepper_->trigger.Serialize(archive);

    bool bypass = IsBypassed();
    archive.Attribute("Bypass", bypass, false);
    if (archive.IsLoading())
        SetBypass(bypass);

    archive.Attribute("MaxLFOBlockSize", maxLFOBlockSize_, kLFOBlockSizeWhenAbsent);
    StoreSettings(archive);
}

bool YAudioEffectPluginToAudioPluginAdapter::IsStateOfAnotherProduct(const YXMLItem& state) const
{
    return effect_.IsStateOfAnotherProduct(state);
}

void YAudioEffectPluginToAudioPluginAdapter::SerializeChannelMode(YXMLArchive archive)
{
    YChannelMode& mode = processing.channelMode;
    YString name = GetEnumName(mode);
    archive.Attribute("ChannelMode", name);
    mode = ParseChannelMode(name);
    if (mode == YChannelMode::Surround)
        SerializeSurroundChannels(archive, processing.surroundChannels);

    // Older states have a switch in place of the mode.
    if (int surround = 0; archive.IsLoading() && archive.GetItem().ReadAttribute("EnableSurroundProcessing", surround))
        mode = surround != 0 ? YChannelMode::Surround : YChannelMode::LeftRight;

    if (mode == YChannelMode::Surround && buses.channelsPerGroup <= 2)
        mode = YChannelMode::LeftRight;
}

void YAudioEffectPluginToAudioPluginAdapter::StoreSettings(YXMLArchive archive)
{
    const YStatePause pause(*this, archive.IsLoading());
    // Settings loaded while the product plays are heard as a host's change of every one of them: what a host sees of
    // them glides, or joins from what was played, over the next block.
    const std::vector<double> played = archive.IsLoading() ? GetPlayedValues() : std::vector<double>{};
    RunAll([&] { archive.IsStoring() ? effect_.Store(archive.GetItem()) : LoadEffect(archive.GetItem(), played); },
           [&] { modulators_->Serialize(archive); },
           [&] {
               if (midiControllers_)
                   midiControllers_->Serialize(archive);
           },
           [&] { multiParameters_->Serialize(archive); },
           [&] {
               if (traits_.activePresets)
                   activePresets_.Serialize(archive);
               presets_->SerializeCurrentPresetIndex(archive);
               if (traits_.sincOption)
                   archive.Attribute("Sinc", rampSet_.sinc);
           },
           [&] {
               if (archive.IsLoading())
                   JoinLoadedSettings(played);
           });
}

void YAudioEffectPluginToAudioPluginAdapter::LoadEffect(YXMLItem& settings, std::span<const double> played)
{
    // What the effect played goes on, and JoinLoadedSettings() has it hear the loaded values as a host's.
    const UnderivedLoad underived(effect_, !played.empty());
    effect_.Load(settings);
}

void YAudioEffectPluginToAudioPluginAdapter::LoadSettings(YXMLItem& settings)
{
    StoreSettings(YXMLArchive::Loading(settings));
    SendAllParametersToHost();
}

void YAudioEffectPluginToAudioPluginAdapter::StorePreset(YXMLItem& preset)
{
    StoreSettings(YXMLArchive::Storing(preset));
}

bool YAudioEffectPluginToAudioPluginAdapter::LoadPreset(YXMLItem& preset)
{
    LoadSettings(preset);
    return true;
}

bool YAudioEffectPluginToAudioPluginAdapter::LoadActivePreset(int index) noexcept
{
    if (index < 0 || index >= activePresets_.GetCount())
        return false;

    return GuardEntry("LoadActivePreset", [&] {
        YXMLItem settings = activePresets_.GetSettings(index);

        const YProcessingPause pause(*this);
        StoreSettings(YXMLArchive::Loading(settings));
        if (midiControllers_)
            midiControllers_->AssignDefaultMIDIControllers(*multiParameters_);
        activePresets_.current = index;
        activePresets_.editMode = false;
    });
}
