#include "plugin/modulators/lfo/YLFO.h"

#include "core/random/YRandomGenerator.h"
#include "plugin/core/automation/YAudioPluginAutomation.h"
#include "plugin/core/effect/YEffectShape.h"
#include "plugin/core/effect/YRampSet.h"
#include "plugin/core/parameters/ParameterText.h"
#include "plugin/modulators/SettingStorage.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr double kHiSpeedFactor = 10.0;
} // namespace

YLFO::YLFO(YModulationOwner& owner, int index)
    : YParameterToEditContainer(owner, index), follower(GetLock()), envelope(GetLock()), presets("YModulator", *this)
{
    enabled.SetSwitch({.name = "Enabled"});
    sideChain.SetSwitch({.name = "Side-chain", .orderKey = 61});
    frequency.SetReal({.name = "Frequency", .minimum = 0.001, .defaultValue = 0.1, .text = ParameterTextFrequency});
    automatedValue.SetReal(
        {.name = "Automated value", .defaultValue = 0.5, .text = ParameterTextPercent, .orderKey = 76});
    shape.SetLock(&GetLock());
    sync.Initialize(syncSettings_);
    sync.Refresh();
}

void YLFO::ResetToDefaults()
{
    const YLockGuard guard(GetLock());
    ResetTargets();
    ResetSettings(std::array{&enabled, &sideChain, &frequency, &automatedValue});
    mode = YLFOMode::Normal;
    restoreWhenDisabled = false;
    hiSpeed = false;
    phaseSyncGroup = 0;
    automationRead = false;
    automationWrite = false;
    phase_ = 0.0;

    follower.ResetToDefaults();
    envelope.ResetToDefaults();
    randomizer.ResetToDefaults();
    pitch.ResetToDefaults();
    presets.SetCurrentPresetIndex(0);
}

void YLFO::CloseEditor()
{
    GetOwner().CloseModulatorEditor(GetIndex());
}

// Storage

void YLFO::Serialize(YXMLArchive archive)
{
    const YLockGuard guard(GetLock());
    SerializeSetting(archive, "Enabled", enabled);
    SerializeTargets(archive,
                     [this](YLFOParameter& target, YXMLArchive element) { target.Serialize(element, GetPlugin()); });
    SerializeSettings(archive);
    SerializeSetting(archive, "AutomatedValue", automatedValue);

    // The loaded parameters are not to be replaced by backups, as they would be had a host switched it off.
    if (archive.IsLoading())
        wasEnabled_ = enabled.IsOn();
}

void YLFO::SerializeSettings(YXMLArchive archive)
{
    SerializeSetting(archive, "Frequency", frequency);
    archive.Attribute("HiSpeed", hiSpeed, false);
    archive.Attribute("RestoreWhenDisabled", restoreWhenDisabled, false);
    archive.Attribute("PhaseSyncGroup", phaseSyncGroup, 0);
    SerializeMode(archive, "Mode", mode);
    SerializeSetting(archive, "SideChain", sideChain);
    archive.Attribute("AutomationR", automationRead, false);
    archive.Attribute("AutomationW", automationWrite, false);
    presets.SerializeCurrentPresetIndex(archive);
    resetSettings.Serialize(archive.SubItem("MIDIReset"));

    // The oldest states knew only two modes, and kept the choice with the follower.
    const YXMLArchive followerElement = archive.SubItem("Envelope");
    if (bool follows = false; archive.IsLoading() && followerElement.GetItem().ReadAttribute("Enabled", follows))
        mode = follows ? YLFOMode::Follower : YLFOMode::Normal;

    follower.Serialize(followerElement);
    envelope.Serialize(archive);
    randomizer.Serialize(archive.SubItem("Random"));
    pitch.Serialize(archive.SubItem("Pitch"));

    YXMLItem& signal = archive.SubItem("Signal").GetItem();
    if (archive.IsStoring())
        shape.SaveToXml(signal);
    else
        shape.LoadFromXml(signal);
    sync.Serialize(archive.SubItem("Sync"));

    if (archive.IsLoading())
    {
        phaseSyncGroup = std::clamp(phaseSyncGroup, 0, YRampSet::kPhaseGroupCount);
        learning_ = false;
        GetPlugin().RestartInterpolation();
    }
}

void YLFO::StorePreset(YXMLItem& preset)
{
    const YLockGuard guard(GetLock());
    SerializeSettings(YXMLArchive::Storing(preset));
}

bool YLFO::LoadPreset(YXMLItem& preset)
{
    {
        const YLockGuard guard(GetLock());
        SerializeSettings(YXMLArchive::Loading(preset));
    }
    GetOwner().UpdateModulationButtons();
    return true;
}

// On and off

void YLFO::SetEnabled(bool on)
{
    const YLockGuard guard(GetLock());
    if (!on)
        RestoreTargets();
    else if (!enabled.IsOn())
        BackUpTargets();
    enabled.toggle.value = on;
}

void YLFO::RestoreTargets()
{
    const YLockGuard guard(GetLock());
    if (enabled.IsOn())
        WriteBackups();
}

void YLFO::BeginHostBlock()
{
    RestoreIfJustDisabled();
    ranBefore_ = std::exchange(ran_, false);
    const bool glides = BeginGlideIfChanged();
    // The settings before a shape made in pieces play on until it is made, and the glide into it starts from them.
    glidesIntoMadeShape_ = glides && shapeInPieces_ == ShapeInPieces::Made;
    if (shapeInPieces_ == ShapeInPieces::Made)
        shapeInPieces_ = ShapeInPieces::None;
    if (glides && shapeInPieces_ == ShapeInPieces::None && !glidesIntoMadeShape_)
        formerReading_ = lastReading_;
    lastReading_ = GetReading();
    follower.BeginHostBlock();
}

void YLFO::RestoreIfJustDisabled()
{
    // At the start of a block, before its ramps are prepared: what the last block switched off ramps back.
    if (restoreWhenDisabled && wasEnabled_ && !enabled.IsOn())
        WriteBackups();
    wasEnabled_ = enabled.IsOn();
}

void YLFO::BackUpTargets()
{
    for (YLFOParameter& target : targets_)
    {
        const bool exists = target.parameterIndex >= 0;
        target.valueBackup = exists ? GetPlugin().GetParameter(target.parameterIndex) : YLFOParameter::kNoPosition;
    }
}

void YLFO::WriteBackups()
{
    for (int position = 0; position < targets_.GetCount(); ++position)
    {
        if (const YLFOParameter& target = targets_[position]; target.IsActive() && target.valueBackup >= 0.0)
            GetPlugin().SetParameter(target.parameterIndex, target.valueBackup);
    }
}

// Random settings

void YLFO::Randomize()
{
    Randomize(presets.DrawRandomBlend());
}

void YLFO::Randomize(std::optional<YPresetBlend> blend)
{
    const YLockGuard guard(GetLock());
    RestoreTargets();
    RandomizeTargets();
    presets.ApplyBlend(blend);
    ResolveTargets();
    BackUpTargets();
}

void YLFO::RandomizeTargets()
{
    RemoveFurtherTargets();
    targets_.First().AssignRandomParameter(GetPlugin());

    // Three about twice in three times, and one rarely.
    const int count = static_cast<int>(std::sqrt(std::sqrt(YRandomGenerator::Next() & 0xFF)));
    for (int attempt = 1; attempt < count; ++attempt)
    {
        YLFOParameter target;
        target.AssignRandomParameter(GetPlugin());
        const auto isSame = [&target](const YLFOParameter& other) {
            return other.parameterIndex == target.parameterIndex;
        };
        if (targets_.IndexOfIf(isSame) < 0)
            AppendTarget(target);
    }
}

// Processing

void YLFO::Prepare(double sampleRate)
{
    sampleRate_ = sampleRate;
    follower.Prepare(sampleRate);
    envelope.Prepare(sampleRate);
    randomizer.Prepare(sampleRate);
    pitch.Prepare(sampleRate);
    if (shapeInPieces_ == ShapeInPieces::Making)
        shape.StopTableInPieces();
    shapeInPieces_ = ShapeInPieces::None;
    glidesIntoMadeShape_ = false;
    ran_ = false;
    ranBefore_ = false;
}

void YLFO::Process(const YBlockTime& time, std::span<const float* const> inputs, const YHostBlockCount& block,
                   int channelCount)
{
    if (sampleRate_ <= 0.0)
        return;

    const int frames = block.piece;
    ApplyTargetSubParameters();
    glide_.TakePiece(block);
    if (automationRead && !automationWrite)
    {
        DriveTargets(automatedValue.GetReal() * 2.0 - 1.0, &glide_);
        return;
    }

    const YLFOInput input(inputs, sideChain.IsOn() ? kMaxChannelsPerGroup : 0, channelCount, frames);
    std::optional<double> former;
    const double value = ComputeControlValue(time, input, block, former);
    if (shapeInPieces_ != ShapeInPieces::None)
    {
        MakeShapePiece(frames);
        if (drivesWhileMaking_ && former)
        {
            DriveTargets(*former);
            ran_ = true;
        }
        return;
    }
    ran_ = true;
    if (automationWrite)
    {
        automatedValue.real.value = ClampTo01((value + 1.0) * 0.5);
        if (automatedValue.adapter != nullptr)
            automatedValue.adapter->SendAllAutomation();
    }
    DriveTargets(value, &glide_, former);
}

double YLFO::StepOscillator(const YBlockTime& time, const YHostBlockCount& block)
{
    const double start = AdvancePhase(time, block.piece);
    HoldFormerShape();
    if (shapeInPieces_ == ShapeInPieces::None && !StartShapeInPieces(block))
        shape.UpdateIfChanged();
    return start;
}

double YLFO::AdvancePhase(const YBlockTime& time, int frames)
{
    double increment = frequency.real.value / sampleRate_;
    if (hiSpeed)
        increment *= kHiSpeedFactor;
    if (phaseSyncGroup >= 1 && phaseSyncGroup <= YRampSet::kPhaseGroupCount)
        GetOwner().GetRampSet().Advance(phaseSyncGroup - 1, phase_, increment, frames);

    // While notes restart the oscillator, the host sets only its rate.
    double songPhase = phase_;
    sync.Refresh();
    sync.ComputeRateAndPhase(time, songPhase, increment, sampleRate_);
    if (!resetSettings.enabled)
        phase_ = songPhase;

    const double start = phase_;
    phase_ += frames * increment;
    WrapPhase(phase_);
    return start;
}

void YLFO::HoldFormerShape()
{
    // The shape that automation changed is made anew in the glide's first piece; until then the table holds the wave
    // that the settings before the change give.
    if (!glide_.IsStarting())
        return;
    // A shape made in pieces keeps the wave heard before it from its start.
    if (glidesIntoMadeShape_)
    {
        holdsFormerShape_ = true;
        return;
    }
    holdsFormerShape_ = shape.changedFlag || shape.generateHarmonicsFlag;
    if (holdsFormerShape_)
        formerShape_.Replace(shape.GetTable());
}

bool YLFO::StartShapeInPieces(const YHostBlockCount& block)
{
    // Only as the host's block begins: later, a glide under way would leave its targets partway to the new settings.
    if (block.done > 0 || !shape.changedFlag)
        return false;
    makingLeft_ = YEffectShape::GetMakingHold(shape.GetTableWorkLeft(), block.length, sampleRate_);
    if (makingLeft_ == 0)
        return false;
    formerShape_.Replace(shape.GetTable());
    if (!glide_.IsGliding())
        formerReading_ = GetReading();
    drivesWhileMaking_ = ranBefore_;
    shapeInPieces_ = ShapeInPieces::Making;
    shape.StartTableInPieces();
    return true;
}

void YLFO::MakeShapePiece(int frames)
{
    if (shapeInPieces_ != ShapeInPieces::Making)
        return;
    // A host that moves the shape in every block starts the table again each time, and has it made whole where the
    // blocks whose shares would make it have passed, rather than the settings before it play on alone for ever.
    makingLeft_ = std::max(makingLeft_ - frames, 0);
    if (!YEffectShape::MakeTablePiece(shape, frames, sampleRate_, makingLeft_))
        return;
    shapeInPieces_ = ShapeInPieces::Made;
    NoteSettingChanged();
}

YLFO::Reading YLFO::GetReading() const noexcept
{
    switch (mode)
    {
    case YLFOMode::Normal:
        break;
    case YLFOMode::Follower:
        return {.mode = mode,
                .lfoModulation = follower.lfoModulation.real.value,
                .projection = follower.projection.GetValues(),
                .scale = follower.GetScale()};
    case YLFOMode::Envelope:
        return {.mode = mode,
                .lfoModulation = envelope.lfoModulation.real.value,
                .projection = envelope.projection.GetValues()};
    case YLFOMode::Random:
        return {.mode = mode,
                .lfoModulation = randomizer.lfoModulation.real.value,
                .projection = randomizer.projection.GetValues(),
                .curve = randomizer.GetCurve()};
    case YLFOMode::Pitch:
        return {.mode = mode, .lfoModulation = pitch.lfoModulation.real.value, .window = pitch.GetWindow()};
    }
    return {.mode = mode};
}

double YLFO::ComputeControlValue(const YBlockTime& time, const YLFOInput& input, const YHostBlockCount& block,
                                 std::optional<double>& former)
{
    const double phase = StepOscillator(time, block);
    const Reading now = GetReading();
    // Each source moves on once, under the settings of now; where it stands is read under both, so that the glide
    // fades between what either gives while the source moves. A new mode's source has no former reading. The settings
    // before the change read the shape that they gave, where automation changed it.
    // While a shape is made in pieces, the settings before its change read the wave heard before it.
    const bool making = shapeInPieces_ != ShapeInPieces::None;
    const bool readsFormer = (glide_.IsGliding() || making) && formerReading_.mode == now.mode;
    const YWaveTable::Reader wave = shape.GetReader();
    const YWaveTable::Reader formerWave = holdsFormerShape_ || making ? formerShape_.GetReader() : wave;
    const auto control = [&](const auto& read) {
        const auto under = [&](const Reading& reading, const YWaveTable::Reader& shapeThen) {
            return (1.0 - reading.lfoModulation) * read(reading, shapeThen) + reading.lfoModulation * shapeThen(phase);
        };
        if (readsFormer)
            former = under(formerReading_, formerWave);
        return under(now, wave);
    };

    switch (now.mode)
    {
    case YLFOMode::Normal:
        return control([phase](const Reading&, const YWaveTable::Reader& shapeThen) { return shapeThen(phase); });
    case YLFOMode::Follower:
    {
        // The targets lag one block behind the level.
        const double value = control([this](const Reading& reading, const YWaveTable::Reader& shapeThen) {
            return reading.projection.Project(follower.GetLevel(reading.scale), shapeThen);
        });
        follower.Process(input, block);
        return value;
    }
    case YLFOMode::Envelope:
    {
        const double level = envelope.Process(input);
        return control([&](const Reading& reading, const YWaveTable::Reader& shapeThen) {
            return reading.projection.Project(level, shapeThen);
        });
    }
    case YLFOMode::Random:
    {
        const double position = randomizer.Advance(time, input.GetFrames());
        return control([&](const Reading& reading, const YWaveTable::Reader& shapeThen) {
            return reading.projection.Project(reading.curve.Read(position), shapeThen);
        });
    }
    case YLFOMode::Pitch:
        pitch.Process(input);
        return control(
            [this](const Reading& reading, const YWaveTable::Reader&) { return pitch.GetValue(reading.window); });
    }
    return wave(phase);
}

void YLFO::ProcessNote(const YMIDINoteEvent& note)
{
    YMIDIResetProcessor::ProcessNote(note);
    envelope.ProcessNote(note, mode == YLFOMode::Envelope);
}

void YLFO::OnReset(double phase)
{
    if (enabled.IsOn())
        phase_ = phase;
}
