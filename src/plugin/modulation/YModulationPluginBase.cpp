#include "plugin/modulation/YModulationPluginBase.h"

#include "core/threads/YLockGuard.h"
#include "data/xml/YXMLArchive.h"
#include "dsp/primitives/FloatArrays.h"
#include "dsp/primitives/Vector.h"
#include "plugin/core/parameters/ParameterText.h"
#include "plugin/modulation/OscillatorShape.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <functional>
#include <utility>

namespace
{
constexpr double kSlowestHz = 0.01;
constexpr double kFastestHz = 20.0;
constexpr const char* kShapeKey = "shape";

/// A key under which older states hold the note length, as an index into a list that began at `firstIndex` of ours.
struct LegacyLengthKey
{
    const char* name;
    int firstIndex;
};

/// The newer one comes last, and wins.
constexpr std::array<LegacyLengthKey, 2> kLegacyLengthKeys{{{"parametersynclength", 4}, {"parametersynclength_", 3}}};

double WrapPhase(double cycles) noexcept
{
    return cycles - std::floor(cycles);
}
} // namespace

void YModulationPluginBase::SetUpModulation(std::span<YParameterDescription> parameters, int rateIndex,
                                            double defaultHz, int firstSyncIndex)
{
    rateIndex_ = rateIndex;
    firstSyncIndex_ = firstSyncIndex;
    parameters[rateIndex].SetReal({.name = "Rate",
                                   .identifier = "rate",
                                   .help = "<name>Rate</name> defines speed of the low frequency oscillator. This is "
                                           "available only when synchronization to host is disabled.",
                                   .minimum = std::log10(kSlowestHz),
                                   .maximum = std::log10(kFastestHz),
                                   .defaultValue = std::log10(defaultHz),
                                   .text = ParameterTextFrequencyLog});
    hostSync_.Initialize(parameters.subspan(firstSyncIndex));
    shapeDescription_ = {.name = "Shape", .object = &shape_.GetGenerator()};

    description_.parameters = parameters;
    heardSettings_.resize(parameters.size());
    description_.specialParameters = {&shapeDescription_, 1};
    description_.followsHostTempo = true;
    description_.midiProcessor = &resetProcessor_;
}

void YModulationPluginBase::DescribePhaseDifference(YParameterDescription& parameter, double defaultCycles,
                                                    bool updatesAll)
{
    parameter.SetReal({.name = "Phase difference",
                       .identifier = "phasediff",
                       .help = "<name>Phase difference</name> defines phase difference between particular channels. "
                               "This is very simple and often practical way to accomplish some kind of stereo "
                               "expansion.",
                       .minimum = -1.0,
                       .defaultValue = defaultCycles,
                       .text = ParameterTextDegrees,
                       .flags = {.interpolated = true, .updatesAll = updatesAll}});
}

void YModulationPluginBase::Prepare(int, double sampleRate)
{
    phase_ = 0.0;
    increment_ = 0.0;
    phaseGlide_ = 0.0;
    songFade_ = {};
    songFadeFrom_ = 0.0;
    songFadeProgress_ = {};
    heard_ = false;
    hostSync_.ForgetPlayed();
    goesOnFromCopy_ = false;
    songCycles_ = 0.0;
    jumpsToSong_ = false;
    shapesTakenUp_.Reset();
    shape_.Prepare(YShapeJoin::GetSweepLength(sampleRate));
    playedIncrement_ = 0.0;
    HearSettings();
    movedBesideShape_ = false;
}

void YModulationPluginBase::HearSettings() noexcept
{
    std::ranges::transform(description_.parameters, heardSettings_.begin(), &YParameterDescription::GetEditorValue);
}

void YModulationPluginBase::CopyRunningState(const YAudioEffectPlugin& from)
{
    const auto& other = static_cast<const YModulationPluginBase&>(from);
    // The speed follows this one's rate, or the song's tempo where it synchronises.
    phase_ = other.phase_;
    phaseGlide_ = other.phaseGlide_;
    songFade_ = other.songFade_;
    songFadeFrom_ = other.songFadeFrom_;
    songFadeProgress_ = other.songFadeProgress_;
    heard_ = other.heard_;
    playedIncrement_ = other.playedIncrement_;
    hostSync_.HearTempoOf(other.hostSync_);
    // Of the same size: no allocation.
    heardSettings_ = other.heardSettings_;
    movedBesideShape_ = other.movedBesideShape_;
    resetProcessor_.resetSettings = other.resetProcessor_.resetSettings;

    // The generator takes the table alone, which never allocates; an effect that reads it, as for a shape of its own,
    // then reads what the other one does.
    shape_.CopyFrom(other.shape_);
    goesOnFromCopy_ = true;
}

void YModulationPluginBase::FollowJoinsOf(YAudioEffectPlugin& effect)
{
    auto& other = static_cast<YModulationPluginBase&>(effect);
    // Shapes that the effect takes at once, the twin's fade joins: the twin plays on the shapes that it heard.
    shapesTakenUp_.Lead(
        other.shapesTakenUp_, [&other] { return other.TakeUpShapes(); }, [&] { FollowShapesOf(other); });
}

void YModulationPluginBase::CommitParameterValues()
{
    YAudioEffectPlugin::CommitParameterValues();
    movedBesideShape_ = !std::ranges::equal(description_.parameters, heardSettings_, std::equal_to<>(),
                                            &YParameterDescription::GetEditorValue);
    // Synchronisation switched on or a new length puts the LFO at once where the song now has it.
    const double songCycles = hostSync_.IsEnabled() ? hostSync_.GetLengthFactor() : 0.0;
    const double before = std::exchange(songCycles_, songCycles);
    jumpsToSong_ = songCycles > 0.0 && songCycles != before;
}

double YModulationPluginBase::GetShortestJoinSeconds() const noexcept
{
    // A sweep moved elsewhere leaves the stages ringing from where the old one stood, louder than either setting while
    // the twin's fade is short.
    return jumpsToSong_ ? kSongJoinSeconds : 0.0;
}

bool YModulationPluginBase::HearsStepOf(int index) const noexcept
{
    return hostSync_.HearsStepOf(index - firstSyncIndex_);
}

int YModulationPluginBase::StartAnewUnheard()
{
    return shape_.StartMakingUnheard(GetShapeBesideSwitch());
}

double YModulationPluginBase::GetLongestUnheardStart() const noexcept
{
    return shape_.GetLongestMakingSeconds();
}

bool YModulationPluginBase::TakeUpShapes()
{
    // A copy's generator plays what the other one heard, and takes up no settings of its own. A slow LFO joins a new
    // shape no faster than either shape sweeps.
    shape_.SweepsAt(GetIncrement());
    joinsShapeChange_ = shape_.TakeUp(YEffectShape::Joins::Automation, GetShapeBesideSwitch());
    return joinsShapeChange_;
}

void YModulationPluginBase::FollowShapesOf(const YModulationPluginBase& other)
{
    shape_.HearAs(other.shape_);
    joinsShapeChange_ = other.joinsShapeChange_;
}

void YModulationPluginBase::OnParametersChanged()
{
    const YLockGuard guard(GetLock());
    if (!IsPrepared())
        return;
    increment_ = std::pow(10.0, GetRateParameter().GetReal()) / GetSampleRate();
    hostSync_.Refresh();
    // Synchronised, the LFO runs at its length on the host's tempo, not at the rate, and it does from here on and not
    // only once the next block tells the tempo again: what asks for its speed before that block, as a twin's fade
    // that takes up the effect's shape ahead of its run, or SetRateFromSync(), hears the speed that the LFO plays. At
    // the rate's instead, a shape that moved alone under synchronisation would seem to move beside a new speed, and
    // the twin's effect would take it at once where an effect without a twin joins it, playing beyond the settings of
    // switches in successive short blocks.
    hostSync_.ComputeRate(increment_, GetSampleRate());
    SetParameterEnabled(GetRateParameter(), !hostSync_.IsEnabled());
}

void YModulationPluginBase::OnShapeEdited()
{
    OnShapeChanged();
    SendHostRequest(YHostRequest::StateEdited);
    YModulationPluginBase::OnParametersChanged();
}

void YModulationPluginBase::SetRateFromSync()
{
    {
        const YLockGuard guard(GetLock());
        GetRateParameter().real.value = std::log10(increment_ * GetSampleRate());
        GetRateParameter().ClampValue();
    }
    SendHostRequest(YHostRequest::ParameterChanged, rateIndex_);
}

void YModulationPluginBase::Store(YXMLItem& item)
{
    const YLockGuard guard(GetLock());
    YAudioEffectPlugin::Store(item);
    shape_.GetGenerator().SaveToXml(item.GetOrAddSubItem(kShapeKey));
}

void YModulationPluginBase::Load(YXMLItem& item)
{
    // The shape comes first: if it is damaged and throws, the parameters still match the sound.
    const YLockGuard guard(GetLock());
    LoadOscillatorShape(shape_.GetGenerator(), item, kShapeKey);
    YAudioEffectPlugin::Load(item);
}

void YModulationPluginBase::SerializeCustom(YXMLArchive archive)
{
    GetResetSettings().Serialize(archive.SubItem("MIDIReset"));
    if (archive.IsLoading())
        LoadLegacySyncLength(archive.GetItem());
}

std::vector<YString> YModulationPluginBase::GetFormerParameterKeys() const
{
    std::vector<YString> keys;
    for (const LegacyLengthKey& key : kLegacyLengthKeys)
        keys.emplace_back(key.name);
    return keys;
}

void YModulationPluginBase::LoadLegacySyncLength(const YXMLItem& state)
{
    constexpr int kLastIndex = YAudioPluginHostSync::kLengthCount - 1;
    int& index = hostSync_.GetParameter(YAudioPluginHostSync::kLength).list.index;
    for (const auto [name, firstIndex] : kLegacyLengthKeys)
    {
        if (std::int64_t stored = 0; state.ReadAttribute(name, stored))
            index =
                firstIndex + static_cast<int>(std::clamp<std::int64_t>(stored, -firstIndex, kLastIndex - firstIndex));
    }
}

void YModulationPluginBase::Process(const YBlockTime& time, const float* const* inputs, float* const* outputs,
                                    int frames)
{
    // While notes restart the LFO, the song gives it only its speed.
    double songPhase = phase_;
    hostSync_.ComputeRateAndPhase(time, songPhase, increment_, GetSampleRate());
    MoveSongFadeOn(frames);
    if (!GetResetSettings().enabled)
        MeetSongPhase(songPhase, frames);

    shapesTakenUp_.AtRun([this] { return TakeUpShapes(); });
    goesOnFromCopy_ = false;
    std::apply([](auto&... runs) { (runs.Clear(), ...); }, shapeRuns_);

    ProcessModulated(inputs, outputs, frames);
    playedIncrement_ = GetIncrement();
    HearSettings();
    if (MovesLfo())
        AdvancePhase(frames);
    else
        phase_ = WrapPhase(phase_ + frames * phaseGlide_);
    phaseGlide_ = 0.0;
    heard_ = true;
    hostSync_.OnPlayed();
    shape_.Advance(frames);
}

void YModulationPluginBase::MeetSongPhase(double songPhase, int frames) noexcept
{
    // Synchronisation switched on, a new length or phase, or a host that moves its position, puts the song's phase
    // elsewhere. What has heard nothing yet starts there. What takes every setting at once beside a twin that fades
    // from the old ones fades into the song's phase too: had it jumped there, a flanger's loop would circulate the
    // jump of its read for as long as its feedback rings, long after the twin's fade.
    if (!heard_ || frames < 1)
    {
        phase_ = songPhase;
        songFade_ = {};
        songFadeProgress_ = {};
        return;
    }
    const double way = SoundingCycles(songPhase - phase_);
    if (std::abs(way) <= kSongGlideShare * increment_ * frames)
    {
        phaseGlide_ = way / frames;
        return;
    }
    // A sweep that jumped there would click, and one that glided there would run faster than either phase: the LFO
    // goes there, and the effect fades into it from where it stood, or from where a fade under way had got to.
    const double heard = songFade_.fades ? songFadeFrom_ * (1.0 - songFade_.firstShare) : 0.0;
    songFadeFrom_ = SoundingCycles(heard - way);
    phase_ = songPhase;
    songFadeProgress_.Start(GetFramesLeftInHostBlock(frames));
    MoveSongFadeOn(frames);
}

void YModulationPluginBase::MoveSongFadeOn(int frames) noexcept
{
    if (!songFadeProgress_.IsUnderWay() || frames < 1)
    {
        songFade_ = {};
        return;
    }
    songFade_ = {.from = songFadeFrom_,
                 .to = 0.0,
                 .firstShare = songFadeProgress_.Share(),
                 .lastShare = songFadeProgress_.ShareAfter(frames),
                 .fades = songFadeFrom_ != 0.0};
    songFadeProgress_.MoveOn(frames);
}

void YModulationPluginBase::ProcessSilence(int frames)
{
    // Nothing is heard to fade.
    songFade_ = {};
    songFadeProgress_ = {};
    hostSync_.OnPlayed();
    AdvancePhase(frames);
    playedIncrement_ = GetIncrement();
    shape_.Advance(frames);
}

void YModulationPluginBase::AdvancePhase(int frames) noexcept
{
    phase_ = WrapPhase(phase_ + frames * GetIncrement());
}

namespace
{
void ClampToFullSwing(std::span<float> values) noexcept
{
    ClampFloats(values.data(), static_cast<std::int32_t>(values.size()), -1.0f, 1.0f);
}

void ClampToFullSwing(std::span<double> values) noexcept
{
    VecClampRangeF64InPlace(values.data(), static_cast<std::int32_t>(values.size()), -1.0, 1.0);
}
} // namespace

template <typename T>
std::span<const T> YModulationPluginBase::ShapeRun<T>::Get(const YShapeJoin& shape, double phase, double increment,
                                                           int frames)
{
    // The shape that sounds changes only between blocks, when the run is cleared.
    const auto phaseBits = std::bit_cast<std::uint64_t>(phase);
    const auto incrementBits = std::bit_cast<std::uint64_t>(increment);
    const std::span<T> values = values_.Get(frames);
    if (length_ == frames && phaseBits == phaseBits_ && incrementBits == incrementBits_)
        return values;

    shape.Read(values, phase, increment);
    length_ = frames;
    phaseBits_ = phaseBits;
    incrementBits_ = incrementBits;
    return values;
}

template <typename T>
void YModulationPluginBase::Render(const YBlockRamp& phaseOffset, std::span<T> lfo)
{
    const int frames = static_cast<int>(lfo.size());
    const std::span<const T> values =
        std::get<ShapeRun<T>>(shapeRuns_)
            .Get(shape_.GetHeard(), phase_ + phaseOffset.start, GetIncrement() + phaseOffset.step, frames);
    std::copy_n(values.data(), values.size(), lfo.data());
    // A shape whose values are transformed can pass a full swing by itself. Beyond it a tremolo would raise the sound
    // or turn it over, a pan would pass its law, a sweep would leave its range and a phaser's stages would ask for a
    // negative frequency.
    if (shape_.GetHeard().GetPeak() > 1.0f)
        ClampToFullSwing(lfo);
}

void YModulationPluginBase::GenerateLfoBlock(const YBlockRamp& phaseOffset, std::span<float> lfo)
{
    Render(phaseOffset, lfo);
}

void YModulationPluginBase::GenerateLfoBlock(const YBlockRamp& phaseOffset, std::span<double> lfo)
{
    Render(phaseOffset, lfo);
}

void YModulationPluginBase::GenerateFadingLfoBlock(const YPhaseFade& phase, std::span<float> lfo,
                                                   YBlockBuffer<float>& to)
{
    GenerateLfoBlock({.start = phase.from}, lfo);
    if (!phase.fades)
        return;
    const int frames = static_cast<int>(lfo.size());
    const std::span<float> toLfo = to.Get(frames);
    GenerateLfoBlock({.start = phase.to}, toLfo);
    const YAudioFilters::FadeShares shares = phase.SharesOver(frames);
    for (int i = 0; i < frames; ++i)
        lfo[i] = static_cast<float>(YAudioFilters::DelayFade::Mix<double>(lfo[i], toLfo[i], shares.At(i)));
}

void YModulationPluginBase::MIDIResetProcessorType::OnReset(double phase)
{
    const YLockGuard guard(owner_.GetLock());
    owner_.phase_ = phase;
}
