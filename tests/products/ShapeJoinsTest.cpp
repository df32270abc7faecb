#include "plugin/core/processing/ChannelTable.h"
#include "plugin/effect/YEffectTwin.h"
#include "products/autopan/WendrixTraits.h"
#include "products/flanger/SperrowTraits.h"
#include "products/freqshifter/PirrowenTraits.h"
#include "products/oscillator/BrindossTraits.h"
#include "products/phaser/YelvaroTraits.h"
#include "products/ringmodulator/TassebryTraits.h"
#include "products/tremolo/CorvashTraits.h"
#include "products/vibrato/KestlinTraits.h"
#include "support/SoundMeasurement.h"
#include "support/TestSignals.h"
#include "support/plugin/core/TestModule.h"
#include "support/plugin/shell/ProductRig.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <ostream>
#include <random>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace
{
using namespace sound;

// The products whose oscillator shape follows their settings, and a join of a changed shape with it: the join neither
// continues the old slope of the sound nor carries a loud state on after it ends.

constexpr double kRate = 44100.0;
constexpr float kInputPeak = 0.35f; // -14 dBFS RMS

struct JoinCase
{
    const YProductTraits* traits;
    /// How much louder than an untouched instance the sound may be while the old shape fades out: where the old shape
    /// meets the loudest input at a larger value than the new one does, a few per cent. The shifter's oscillator
    /// stands wherever the automation left it when the shift is back at 0 Hz, and its shape's values there weigh the
    /// two parts of its input otherwise.
    double headroom = 1.05;

    friend void PrintTo(const JoinCase& join, std::ostream* out) { *out << join.traits->name; }
};

class ShapeJoins : public testing::TestWithParam<JoinCase>
{
protected:
    TestModule module;
};

/// By the name that a host shows: the first that has it.
int FindShown(ProductRig& rig, const YString& name)
{
    int index = 0;
    while (index < rig->GetParameterCount() && rig->GetParameterName(index) != name)
        ++index;
    return index;
}

TEST_P(ShapeJoins, SoundAsTheDefaultsAllowWithinABlockOfTheirReturn)
{
    const JoinCase& join = GetParam();
    for (unsigned seed = 1; seed <= 2; ++seed)
    {
        ProductRig rig(*join.traits, kRate);
        ProductRig untouched(*join.traits, kRate);
        const int ownCount = FindShown(rig, "MultiParameter 1"); // the product's own come first
        std::vector<double> defaults;
        for (int index = 0; index < ownCount; ++index)
            defaults.push_back(rig->GetParameter(index));

        // Every parameter of its own drawn afresh for every block, for half a second.
        std::mt19937 random(seed);
        std::uniform_real_distribution<double> draw(0.0, 1.0);
        Signal output(ProductRig::kBlockLength);
        const int blocks = Frames(0.5, kRate) / ProductRig::kBlockLength;
        for (int block = 0; block < blocks; ++block)
        {
            for (int index = 0; index < ownCount; ++index)
                rig->SetParameter(index, draw(random));
            rig.ProcessBlock(Noise(ProductRig::kBlockLength, kInputPeak, block), output);
        }

        // Set on both, since a host's scale may not hold a default exactly. The block that takes them up may ramp.
        for (int index = 0; index < ownCount; ++index)
        {
            rig->SetParameter(index, defaults[index]);
            untouched->SetParameter(index, defaults[index]);
        }
        const Signal returning = Noise(ProductRig::kBlockLength, kInputPeak, 7);
        rig.Process(returning);
        untouched.Process(returning);

        // For as long as the longest join, and a block.
        const Signal input = Noise(Frames(1.1, kRate), kInputPeak, 8);
        const Signal joined = rig.Process(input);
        const Signal expected = untouched.Process(input);
        EXPECT_TRUE(IsFinite(joined));
        EXPECT_LE(Peak(joined), join.headroom * Peak(expected)) << "seed " << seed;
        EXPECT_LE(Rms(joined), join.headroom * Rms(expected)) << "seed " << seed;
    }
}

INSTANTIATE_TEST_SUITE_P(Products, ShapeJoins,
                         testing::Values(JoinCase{&kPirrowenTraits, 1.5}, JoinCase{&kBrindossTraits},
                                         JoinCase{&kTassebryTraits}),
                         [](const auto& tested) { return std::string(tested.param.traits->name); });

TEST(ShapeJoin, LeavesAShifterSilentWithinABlockOfItsLoopAndShapeComingBack)
{
    // Feedback and Step sequencer at 100 % make a loop of about +30 dBFS. Back at 0 as the input stops, the feedback
    // glides down across the block, and once it has passed only the shifter's filters ring on what the loop played at
    // its end: they fall below -40 dBFS within the 10 ms of the delay, and silent soon.
    TestModule module;
    ProductRig rig(kPirrowenTraits, kRate);
    const int feedback = FindShown(rig, "Feedback");
    const int steps = FindShown(rig, "Step sequencer");
    rig->SetParameter(feedback, 1.0);
    rig->SetParameter(steps, 1.0);
    rig.Process(Noise(Frames(3.0, kRate), kInputPeak));

    rig->SetParameter(feedback, 0.0);
    rig->SetParameter(steps, 0.0);
    rig.Process(Silence(ProductRig::kBlockLength));
    const Signal after = rig.Render(1.0);
    EXPECT_LT(Peak(std::span(after).subspan(Frames(0.01, kRate))), 0.01);
    EXPECT_LT(Peak(std::span(after).subspan(Frames(0.2, kRate))), 1e-9);
}

// A step's type is a choice among shapes: switched under the full step sequencer, the twin fades from the old shape
// into the new one, which the effect takes at once, so that each sample lies between what the two shapes give. A
// crossfade of the two shapes' values over a second swept the phaser's notches along a way that neither shape takes:
// by where its LFO stood in the join, up to 2.0 dB louder than both at 22.05 kHz in blocks of 4,096 frames and at
// 44.1 kHz in blocks of 8,192, and 0.4 dB at 44.1 kHz in blocks of 4,096.
struct StepTypeCase
{
    const YProductTraits* traits;
    double rate;
    int blockSize;

    friend void PrintTo(const StepTypeCase& step, std::ostream* out)
    {
        *out << step.traits->name << " at " << step.rate << " Hz in blocks of " << step.blockSize;
    }
};

class StepTypeSwitch : public testing::TestWithParam<StepTypeCase>
{
protected:
    TestModule module_;
};

TEST_P(StepTypeSwitch, PlaysEachSampleBetweenTheTwoShapesWhereverTheLfoStands)
{
    constexpr const char* kDepth = "Shape - Step sequencer";
    constexpr const char* kFirstType = "Shape - Step sequencer - Shape 1";
    constexpr double kNewType = 0.4;
    constexpr double kAmplitude = 0.2;
    /// Where the LFO stands at the switch, in seconds from the start: a quarter of the phaser's cycle apart.
    constexpr std::array kSwitchSeconds{0.2, 0.95, 1.7, 2.45};
    /// After the switch, longer than a join of two shapes.
    constexpr double kHeardSeconds = 1.2;
    const StepTypeCase& step = GetParam();
    const int blockSize = step.blockSize;
    const int heard = Frames(kHeardSeconds, step.rate);
    // Whole blocks, the last of them heard whole after the latest switch.
    const int frames = ((Frames(kSwitchSeconds.back(), step.rate) + heard) / blockSize + 2) * blockSize;
    const Signal input = Sine(100.0, step.rate, frames, kAmplitude);
    // The left output of the tone, the new type set before the block that starts at `switchAt`, where not below 0.
    const auto play = [&](double type, int switchAt) {
        ProductRig rig(*step.traits, step.rate);
        rig.Set(kDepth, 1.0);
        rig.Set(kFirstType, type);
        Signal played;
        for (int at = 0; at < frames; at += blockSize)
        {
            if (at == switchAt)
                rig.Set(kFirstType, kNewType);
            const Signal block = rig.Process(Signal(input.begin() + at, input.begin() + at + blockSize), blockSize);
            played.insert(played.end(), block.begin(), block.end());
        }
        return played;
    };
    const Signal oldType = play(0.0, -1);
    const Signal newType = play(kNewType, -1);
    for (const double seconds : kSwitchSeconds)
    {
        const int switchAt = Frames(seconds, step.rate) / blockSize * blockSize;
        const Signal switched = play(0.0, switchAt);
        const auto from = [&](const Signal& signal) { return std::span(signal).subspan(switchAt, heard); };
        EXPECT_LE(MostBeyond(from(switched), from(oldType), from(newType)), 1e-4 * kAmplitude)
            << "switched at " << seconds << " s: peak " << Peak(from(switched)) << " against "
            << std::max(Peak(from(oldType)), Peak(from(newType)));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Products, StepTypeSwitch,
    testing::Values(StepTypeCase{&kYelvaroTraits, 22050.0, 4096}, StepTypeCase{&kYelvaroTraits, 44100.0, 8192},
                    StepTypeCase{&kYelvaroTraits, 44100.0, 512}, StepTypeCase{&kSperrowTraits, 44100.0, 4096},
                    StepTypeCase{&kKestlinTraits, 44100.0, 4096}, StepTypeCase{&kWendrixTraits, 44100.0, 512}),
    [](const auto& tested) {
        return std::string(tested.param.traits->name) + "_" + std::to_string(static_cast<int>(tested.param.rate)) +
               "Hz_" + std::to_string(tested.param.blockSize);
    });

// The products whose gain a second reading of the LFO's shape sets: the vibrato's tremolo and the flanger's jet. That
// reading crossfades into a new shape as the sweep does, so that at full depth the gain moves smoothly from one sample
// to the next rather than stepping by up to 1.

/// A host's value of 0..1 for a parameter, by the name that it shows.
using Setting = std::pair<const char*, double>;

struct GainJoinCase
{
    const char* name;
    const YProductTraits* traits;
    const char* depth; ///< the gain's depth, which the rig sets to its host value 1
    double noDepth;    ///< the depth's host value that the twin sets, at which the gain is 1
    /// Blocks to play before the second of the held shape. With it, they leave the LFO where the shifted shape lies
    /// furthest from the held one: at a quarter cycle for a sine, at half of one for its running sum.
    int settleBlocks;
    std::vector<Setting> settings;
    /// How long a join of two shapes lasts at the product's rate: a second, or the LFO's cycle where that is longer.
    double joinSeconds = 1.0;

    friend void PrintTo(const GainJoinCase& join, std::ostream* out) { *out << join.name; }
};

/// A half-cycle shift of the sine: where the old shape peaks the new one dips.
constexpr Setting kShiftedShape{"Shape - Transformations - Phase", 0.75};
constexpr Setting kUnshiftedShape{"Shape - Transformations - Phase", 0.5};

/// The gain that a product sets, read against a twin without it, which plays the same signal at a gain of 1.
class GainReading
{
public:
    explicit GainReading(const GainJoinCase& join) : rig_(*join.traits, kRate), twin_(*join.traits, kRate)
    {
        for (const auto& [name, value] : join.settings)
            Set(name, value);
        rig_.Set(join.depth, 1.0);
        twin_.Set(join.depth, join.noDepth);
    }

    /// On both: the twin sweeps as the rig does, and only the gain differs.
    void Set(const YString& name, double value)
    {
        rig_.Set(name, value);
        twin_.Set(name, value);
    }

    /// The next blocks of a tone that both play on. Whole blocks, so that a rig that plays as many in one call moves
    /// its LFO by the same steps.
    void Play(int blocks)
    {
        const int frames = blocks * ProductRig::kBlockLength;
        const Signal input = Sine(kToneHz, kRate, frames, kToneAmplitude, played_ * kToneHz / kRate);
        played_ += frames;
        const Signal output = rig_.Process(input);
        const Signal plain = twin_.Process(input);
        output_.insert(output_.end(), output.begin(), output.end());
        plain_.insert(plain_.end(), plain.begin(), plain.end());
    }

    int GetPlayed() const noexcept { return played_; }

    /// The largest change of the gain from one frame to the next from `first` on, where the tone is loud enough to
    /// read it.
    double GetSteepestStep(int first) const
    {
        double steepest = 0.0;
        for (int i = std::max(first, 1); i < played_; ++i)
        {
            if (IsReadable(i - 1) && IsReadable(i))
                steepest = std::max(steepest, std::abs(GetGain(i) - GetGain(i - 1)));
        }
        return steepest;
    }

    /// Whether the rig was ever louder than its twin, or of the other sign, from `first` on: a gain that the shape
    /// sets lies within 0..1 wherever both shapes do. The two may round their products apart.
    bool PassesTheTwin(int first) const
    {
        constexpr float kRounding = 1e-6f;
        for (int i = first; i < played_; ++i)
        {
            if (std::abs(output_[i]) > std::abs(plain_[i]) * (1.0f + kRounding) || output_[i] * plain_[i] < 0.0f)
                return true;
        }
        return false;
    }

    Signal GetLast(int frames) const { return Signal(output_.end() - frames, output_.end()); }

private:
    static constexpr double kToneHz = 1000.0;
    static constexpr double kToneAmplitude = 0.5;
    static constexpr float kReadable = 0.1f;

    bool IsReadable(int frame) const noexcept { return std::abs(plain_[frame]) >= kReadable; }
    double GetGain(int frame) const noexcept { return static_cast<double>(output_[frame]) / plain_[frame]; }

    ProductRig rig_;
    ProductRig twin_;
    int played_ = 0;
    Signal output_;
    Signal plain_;
};

class GainJoins : public testing::TestWithParam<GainJoinCase>
{
protected:
    /// What a join of two shapes adds to a gain's steepest step: at full depth the gain spans 1, and a join of a
    /// second crosses at most that once. The rest allows for the reading's rounding.
    static constexpr double kJoinStep = 1.0 / kRate + 1e-5;

    static constexpr int kSecondBlocks = 87; ///< a little more than a second, the length of a join

    /// Plays the held shape until the moment to change it, and returns its steepest step of the gain over a second.
    static double PlayHeld(GainReading& reading)
    {
        reading.Play(GetParam().settleBlocks);
        const int settled = reading.GetPlayed();
        reading.Play(kSecondBlocks);
        return reading.GetSteepestStep(settled);
    }

    TestModule module;
};

TEST_P(GainJoins, CrossfadeAChangedShapeWithinTheSteepestStepOfTheHeldOne)
{
    GainReading reading(GetParam());
    const double held = PlayHeld(reading);
    const int changed = reading.GetPlayed();
    reading.Set(kShiftedShape.first, kShiftedShape.second);
    reading.Play(kSecondBlocks);
    EXPECT_GT(held, 0.0);
    EXPECT_LE(reading.GetSteepestStep(changed - 1), held + kJoinStep);
    EXPECT_FALSE(reading.PassesTheTwin(changed));
}

TEST_P(GainJoins, FollowAShapeThatChangesOnEveryBlockAndReturnToTheHeldSoundAfterTheJoin)
{
    GainReading reading(GetParam());
    const double held = PlayHeld(reading);
    const int changed = reading.GetPlayed();
    std::mt19937 random(3);
    std::uniform_real_distribution<double> draw(0.0, 1.0);
    for (int block = 0; block < kSecondBlocks / 2; ++block)
    {
        reading.Set(kShiftedShape.first, draw(random));
        reading.Play(1);
    }
    // The shell moves a setting to its new value over the block that takes it up, so the last join starts late in it.
    reading.Set(kUnshiftedShape.first, kUnshiftedShape.second);
    const int joinBlocks = static_cast<int>(std::ceil(GetParam().joinSeconds * kRate / ProductRig::kBlockLength));
    reading.Play(std::max(kSecondBlocks, joinBlocks) + 4);
    EXPECT_LE(reading.GetSteepestStep(changed - 1), held + kJoinStep);
    EXPECT_FALSE(reading.PassesTheTwin(changed));

    // Past the join, the sound is that of the held shape. The blocks that the shell split while the shape moved leave
    // the LFO's phase a rounding apart from that of an instance that never split one.
    GainJoinCase untouchedCase = GetParam();
    untouchedCase.settings.emplace_back(kUnshiftedShape);
    GainReading untouched(untouchedCase);
    untouched.Play(reading.GetPlayed() / ProductRig::kBlockLength);
    constexpr int kCompared = 2 * ProductRig::kBlockLength;
    EXPECT_TRUE(SignalsMatch(reading.GetLast(kCompared), untouched.GetLast(kCompared), 1e-6));
}

INSTANTIATE_TEST_SUITE_P(
    Products, GainJoins,
    testing::Values(GainJoinCase{"Tremolo", &kKestlinTraits, "Tremolo", 0.0, 26, {}},
                    GainJoinCase{
                        "RealisticTremolo", &kKestlinTraits, "Tremolo", 0.0, 10, {{"Simulate realistic shapes", 1.0}}},
                    // The flanger's LFO runs a cycle in 5 s at its default rate of 0.2 Hz, over which its joins last.
                    GainJoinCase{"Jet", &kSperrowTraits, "Jet", 0.5, 21, {{"Depth", 1.0}}, 1.0 / 0.2}),
    [](const auto& tested) { return std::string(tested.param.name); });

// A changed shape of an LFO, of the ring modulator's first oscillator or of the oscillator is crossfaded into over a
// second. Where a switch or a choice moves in the same block, the twin plays the old settings through that block, and
// the effect takes the new shape at once, with every other setting, so that the block is the fade from the old
// settings with the old shape into the new ones with the new shape. An old shape joined over a second at the new
// settings swept or multiplied them where neither setting does: a flanger's reset after random settings peaked
// 0.17 dB above both; the oscillator's octave switched beside a new shape played samples up to 0.98 outside both, and
// the ring modulator's second oscillator switched on 0.20.
struct ShapeBeside
{
    const YProductTraits* traits;
    const char* shift; ///< the parameter that shifts the shape by a share of its cycle

    friend void PrintTo(const ShapeBeside& shape, std::ostream* out) { *out << shape.traits->name; }
};

class ShapeBesideSwitch : public testing::TestWithParam<ShapeBeside>
{
protected:
    /// The left output of a 100 Hz tone at -14 dBFS in blocks of `blockSize`, from the block at which the LFO's shape
    /// moves, unless it `holdsShape`, on for two more; with it the parameter `stepped` goes to its farther end if
    /// `steps`. Where `atOnce`, the effect takes both there at once, as the new settings of a twin's fade do. Where
    /// `joined`, it gets the samples over which a twin's fade from the old settings joins them, or 0 where the step
    /// changes nothing heard, which no fade joins (YAudioEffectPluginToAudioPluginAdapter::HearsSteppedChange()).
    Signal Play(int stepped, int blockSize, bool steps, bool atOnce, bool holdsShape = false,
                int* joined = nullptr) const
    {
        ProductRig rig(*GetParam().traits, kRate);
        for (const auto& [name, value] : shapeSettings_)
            rig.Set(name.c_str(), value);
        rig.Set(GetParam().shift, kUnshiftedShape.second);
        const int changeAt = (static_cast<int>(kRate) / blockSize + 1) * blockSize;
        const int frames = changeAt + std::max(3, (framesAfter_ + blockSize - 1) / blockSize) * blockSize;
        const Signal input = Sine(100.0, kRate, frames, 0.2);
        Signal left(frames);
        Signal right(frames);
        bool heard = true;
        for (int at = 0; at < frames; at += blockSize)
        {
            if (at == changeAt)
            {
                if (!holdsShape)
                    rig.Set(GetParam().shift, kShiftedShape.second);
                if (steps)
                    rig->SetParameter(stepped, rig->GetParameterDefaultValue(stepped) < 0.5 ? 1.0 : 0.0);
                heard = rig->HearsSteppedChange();
                if (atOnce)
                {
                    rig->GetEffect().ApplyPendingParameterChanges();
                    rig->GetEffect().TakeJoinsAtOnce();
                    rig->GetEffect().CommitParameterValues();
                    rig->RestartInterpolation();
                    rig->TakeSteppedChange();
                }
            }
            const std::array<const float*, kChannelSlotCount> inputs{&input[at], &input[at]};
            const YChannelTable outputs{&left[at], &right[at]};
            rig->ProcessAudio(inputs.data(), outputs.data(), blockSize);
        }
        if (joined != nullptr)
        {
            const double seconds =
                std::max(YEffectTwin::kShortestJoinSeconds, rig->GetEffect().GetShortestJoinSeconds());
            *joined = heard ? std::max(blockSize, static_cast<int>(std::lround(seconds * kRate))) : 0;
        }
        return Signal(left.begin() + changeAt, left.end());
    }

    /// The stepped parameters that the test moves: those of the effect, not of its modulation or shapes.
    std::vector<int> ListStepped() const
    {
        std::vector<int> stepped;
        ProductRig rig(*GetParam().traits, kRate);
        for (int id = 0; id < rig->GetNumberOfVisibleParameters(); ++id)
        {
            const std::string name = rig->GetParameterID(id).ToUtf8();
            const YParameterAddress address = rig->FindParameter(id);
            const bool others = name.starts_with("Shape") || name.find(" shape - ") != std::string::npos ||
                                name.starts_with("LFO ") || name.starts_with("MultiParameter") ||
                                name.starts_with("MIDI ");
            if (address.adapter->IsStepped(address.index) && !others)
                stepped.push_back(id);
        }
        return stepped;
    }

    /// The shape's settings beside its shift, from the first block on.
    std::vector<std::pair<std::string, double>> shapeSettings_;
    /// At least so many samples are played from the change on.
    int framesAfter_ = 0;
    TestModule module_;
};

TEST_P(ShapeBesideSwitch, FadeBetweenTheTwoSettingsWithTheirShapes)
{
    {
        ProductRig rig(*GetParam().traits, kRate);
        ASSERT_TRUE(rig->GetEffect().CopiesRunningState());
    }
    const std::vector<int> stepped = ListStepped();
    ASSERT_FALSE(stepped.empty());
    for (const int blockSize : {512, 4096})
    {
        SCOPED_TRACE(blockSize);
        const Signal oldSetting = Play(stepped.front(), blockSize, false, false, true);
        for (const int id : stepped)
        {
            // Synchronisation switched on puts the LFO at the song's phase, which the fade joins over longer. A step
            // that changes nothing heard starts no fade: the block plays the new shape as it joins without the step.
            int joined = 0;
            const Signal played = Play(id, blockSize, true, false, false, &joined);
            const Signal newSetting = joined > 0 ? Play(id, blockSize, true, true) : Play(id, blockSize, false, false);
            double most = 0.0;
            double apart = 0.0;
            for (int i = 0; i < std::ssize(played); ++i)
            {
                const double share = joined > 0 ? std::min(1.0, (i + 1.0) / joined) : 1.0;
                const double faded = oldSetting[i] + (newSetting[i] - oldSetting[i]) * share;
                most = std::max(most, std::abs(played[i] - faded));
                apart = std::max(apart, std::abs(double{newSetting[i]} - oldSetting[i]));
            }
            EXPECT_LE(most, 1e-6) << ProductRig(*GetParam().traits, kRate)->GetParameterID(id).ToUtf8() << ": " << most
                                  << " from the fade, the settings " << apart << " apart";
        }
    }
}

// A shape whose table costs more than a short block's share of time is made over the blocks after the switch, while
// the twin plays the old settings alone, and the fade then joins them into the new settings with the new shape, as in
// a long block: from a whole number of blocks on, no later than the longest making allows.
// Measured where what the effect plays follows from the shape's value at each sample alone: a flanger's loop or a
// phaser's stages would carry what the old shape played unheard into the fade.
class CostlyShapeBesideSwitch : public ShapeBesideSwitch
{
};

TEST_P(CostlyShapeBesideSwitch, HoldTheOldSettingsWhileTheTableIsMadeInShortBlocks)
{
    const YProductTraits* const traits = GetParam().traits;
    constexpr int kBlockSize = 32;
    const std::string shape = std::string(GetParam().shift).substr(0, std::string(GetParam().shift).find(" - "));
    shapeSettings_ = {{shape + " - Transformations - Full skew", 0.8},
                      {shape + " - Smoothness", 0.5},
                      {shape + " - Shape harmonics - Level 1", 0.8},
                      {shape + " - Shape harmonics - Level 2", 0.8}};
    framesAfter_ = Frames(0.1, kRate);
    const int longestHold = Frames(ProductRig(*traits, kRate)->GetEffect().GetLongestUnheardStart(), kRate);
    const Signal oldSetting = Play(0, kBlockSize, false, false, true);
    int held = 0;
    for (const int id : ListStepped())
    {
        int joined = 0;
        const Signal played = Play(id, kBlockSize, true, false, false, &joined);
        const Signal newSetting = joined > 0 ? Play(id, kBlockSize, true, true) : Play(id, kBlockSize, false, false);
        // The samples held and the fade after them that come closest to what was played.
        double least = std::numeric_limits<double>::infinity();
        int bestHold = 0;
        for (int hold = 0; hold <= longestHold; hold += kBlockSize)
        {
            const int fade = hold > 0 ? std::max(joined, Frames(YEffectTwin::kShortestHeldJoinSeconds, kRate)) : joined;
            double most = 0.0;
            for (int i = 0; i < std::ssize(played); ++i)
            {
                const double share = fade > 0 ? std::clamp((i + 1.0 - hold) / fade, 0.0, 1.0) : 1.0;
                const double faded = oldSetting[i] + (newSetting[i] - oldSetting[i]) * share;
                most = std::max(most, std::abs(played[i] - faded));
            }
            if (most < least)
                std::tie(least, bestHold) = std::pair(most, hold);
        }
        EXPECT_LE(least, 1e-6) << ProductRig(*traits, kRate)->GetParameterID(id).ToUtf8() << ": " << least
                               << " from the fade held " << bestHold;
        held = std::max(held, bestHold);
    }
    EXPECT_GT(held, 0);
}

constexpr const char* kShiftedLfo = kShiftedShape.first;

INSTANTIATE_TEST_SUITE_P(Products, ShapeBesideSwitch,
                         testing::Values(ShapeBeside{&kCorvashTraits, kShiftedLfo},
                                         ShapeBeside{&kKestlinTraits, kShiftedLfo},
                                         ShapeBeside{&kWendrixTraits, kShiftedLfo},
                                         ShapeBeside{&kSperrowTraits, kShiftedLfo},
                                         ShapeBeside{&kYelvaroTraits, kShiftedLfo},
                                         ShapeBeside{&kTassebryTraits, "Oscillator 1 shape - Transformations - Phase"},
                                         ShapeBeside{&kBrindossTraits, kShiftedLfo}),
                         [](const auto& tested) { return std::string(tested.param.traits->name); });

INSTANTIATE_TEST_SUITE_P(Products, CostlyShapeBesideSwitch,
                         testing::Values(ShapeBeside{&kCorvashTraits, kShiftedLfo},
                                         ShapeBeside{&kKestlinTraits, kShiftedLfo},
                                         ShapeBeside{&kWendrixTraits, kShiftedLfo},
                                         ShapeBeside{&kTassebryTraits, "Oscillator 1 shape - Transformations - Phase"},
                                         ShapeBeside{&kBrindossTraits, kShiftedLfo}),
                         [](const auto& tested) { return std::string(tested.param.traits->name); });
} // namespace
