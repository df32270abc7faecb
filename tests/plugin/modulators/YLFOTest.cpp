#include "TestOwner.h"
#include "core/random/YRandomGenerator.h"
#include "plugin/core/effect/YEffectShape.h"
#include "support/Allocations.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <numbers>
#include <set>

namespace
{
/// Where "Gain" stands after each piece of one of the host's blocks of `plugin`, of `pieces` that play `signal` from
/// `start` on.
std::vector<double> PlayHostBlockOf(TestPlugin& plugin, const sound::Signal& signal, std::size_t start, int pieces)
{
    constexpr int kBlock = TestPlugin::kBlock;
    std::vector<double> positions;
    const YLockGuard guard(plugin.GetProcessingLock());
    plugin.modulators.BeginHostBlock();
    plugin.hostBlock.Begin(pieces * kBlock);
    for (int piece = 0; piece < pieces; ++piece)
    {
        const std::array<const float*, 9> inputs{&signal.at(start + static_cast<std::size_t>(piece * kBlock))};
        plugin.hostBlock.Next(kBlock);
        plugin.rampSet.ResetRamps();
        plugin.modulators.Process(plugin.blockTime, inputs, plugin.hostBlock, 1);
        positions.push_back(plugin.GetParameter(TestPlugin::kGain));
    }
    return positions;
}

class Modulator : public TestOwner
{
protected:
    /// "Gain" then stands at (control value + 1) / 2.
    void Start(const std::string& attributes, const std::string& children = "")
    {
        Load(lfo, R"(<l Enabled="1" )" + attributes + R"(><Parameter ParameterName="Gain"/>)" + children + "</l>");
        modulators.Prepare(kRate);
    }

    void StartFollower(const std::string& attributes, const std::string& advanced = "")
    {
        Start(R"(Mode="Envelope")",
              R"(<Envelope Project="0" LevelMin="-60" )" + attributes + ">" + advanced + "</Envelope>");
    }

    static sound::Signal Tone(double frequency, double amplitude, double seconds = 0.5)
    {
        return sound::Sine(frequency, kRate, sound::Frames(seconds, kRate), amplitude);
    }

    static sound::Signal Steady(float level) { return sound::Constant(24000, level); }

    /// Where "Gain" stands after each piece of one of the host's blocks, of `pieces` that play `signal` from `start`
    /// on.
    std::vector<double> PlayHostBlock(const sound::Signal& signal, std::size_t start, int pieces)
    {
        return PlayHostBlockOf(*this, signal, start, pieces);
    }

    /// The level in dB that a logarithmic follower shows for a tone at full scale.
    double FollowTone(double frequency) { return (Play(Tone(frequency, 1.0, 1.0)) - 1.0) * 60.0; }

    void Note(int channel, int key, bool on)
    {
        ProcessMIDIEvent(
            0, {static_cast<std::uint8_t>((on ? 0x90 : 0x80) | channel), static_cast<std::uint8_t>(key), 100});
    }

    YLFO& lfo = modulators[0];
};

// The oscillator

TEST_F(Modulator, DrawsItsShapeAtItsRate)
{
    Start(R"(Frequency="0.5" HiSpeed="1")");
    for (int block = 0; block < 400; ++block)
    {
        RunBlock();
        const double expected = std::sin(2.0 * std::numbers::pi * 5.0 * block * kBlock / kRate);
        ASSERT_NEAR(GetParameter(kGain), (expected + 1.0) / 2.0, 1e-4) << block;
    }
}

TEST_F(Modulator, FollowsTheSongUnlessNotesRestartIt)
{
    const std::string sync = R"(<Sync Enabled="1" Length="2" Phase="0"/>)";
    blockTime = {.tempo = 120.0, .position = 10.25};
    Start("", sync);
    RunBlock();
    EXPECT_NEAR(lfo.GetPhase(), 0.25 + 2.0 * kBlock / kRate, 1e-12);

    Start("", sync + R"(<MIDIReset Enabled="1" Phase="0.5"/>)");
    Note(0, 60, true);
    RunBlock();
    EXPECT_NEAR(lfo.GetPhase(), 0.5 + 2.0 * kBlock / kRate, 1e-12);
}

TEST_F(Modulator, APhaseGroupRunsInStep)
{
    Start(R"(Frequency="1" PhaseSyncGroup="2")");
    Wait(0.1);
    Load(modulators[1], R"(<l Enabled="1" Frequency="0.3" PhaseSyncGroup="2"><Parameter ParameterName="Tone"/></l>)");
    Wait(0.1);
    EXPECT_EQ(GetParameter(kTone), GetParameter(kGain));
    EXPECT_GT(GetParameter(kGain), 0.7);
}

TEST_F(Modulator, WritesAndReadsItsValueAsAutomation)
{
    const int automated = Id("LFO 1 - Automated value");
    Start(R"(Frequency="1" AutomationW="1" AutomationR="1")");
    const double gain = Wait(0.1);
    EXPECT_EQ(host.automation.back().first, automated);
    EXPECT_NEAR(host.automation.back().second, gain, 1e-12);

    lfo.automationWrite = false;
    const double phase = lfo.GetPhase();
    SetParameter(automated, 0.125);
    EXPECT_EQ(Wait(0.1), 0.125);
    EXPECT_EQ(lfo.GetPhase(), phase);
}

// A host's change of a setting that moves the control value is heard across the host's next block, beside the
// modulator's own movement, rather than within the block's first short piece: a change of the follower's scale too,
// although the level it places was measured in the block before.
TEST_F(Modulator, TargetsGlideAcrossTheHostsBlockToWhereAChangedSettingDrivesThem)
{
    constexpr int kPieces = 16;
    const sound::Signal steady = Steady(0.1f);
    const auto hostBlock = [&] { return PlayHostBlock(steady, 0, kPieces); };

    const std::pair<const char*, double> settings[] = {{"LFO 1 - Value", 0.125}, {"LFO 1 - Follower - Level max", 0.5}};
    for (const auto& [setting, value] : settings)
    {
        if (std::string_view(setting).find("Follower") != std::string_view::npos)
            StartFollower("");
        else
            Start(R"(Frequency="0.01")");
        Play(steady);
        const double before = GetParameter(kGain);
        SetParameter(Id(setting), value);
        const std::vector<double> glide = hostBlock();
        const double after = hostBlock().back();
        ASSERT_GT(std::abs(after - before), 0.1) << setting;
        for (int piece = 0; piece < kPieces; ++piece)
        {
            EXPECT_NEAR((glide[piece] - before) / (after - before), (piece + 1.0) / kPieces, 0.01)
                << setting << " after piece " << piece;
        }
    }
}

// Where the source moves across that block, as an envelope rises, the settings before the change read it as it moves
// too, and the targets fade from what those drive to what the settings of now drive: a distance taken as the block
// began would drift from either by as much as the two readings drift apart. The oscillator's shape, made anew as the
// block begins, is read as the settings before the change made it, to either end of a transformation and back.
TEST_F(Modulator, TargetsFadeBetweenWhatEitherSettingDrivesFromTheMovingSource)
{
    constexpr int kPieces = 16;
    constexpr int kQuiet = 4096; ///< frames before the host's block, in which the tone is silent
    const sound::Signal rising = sound::Concatenate({sound::Silence(kQuiet), Steady(1.0f)});
    struct Case
    {
        const char* setting;
        double from;
        double to;
        std::function<void(double value)> start;
    };
    const auto halved = [this](double value) {
        Start(R"(Frequency="0.6" HiSpeed="1")",
              R"(<Signal><Operations Halve=")" + std::to_string(value * 2.0 - 1.0) + R"("/></Signal>)");
    };
    const Case cases[] = {
        {"LFO 1 - Envelope - Phase", 0.35, 0.75,
         [this](double value) {
             Start(R"(Mode="MIDI Envelope")",
                   R"(<AudioEnvelope Project="1" PhaseShift=")" + std::to_string(value) + R"("/>)");
         }},
        {"LFO 1 - Follower - LFO modulation", 0.0, 0.8,
         [this](double value) {
             Start(R"(Mode="Envelope")",
                   R"(<Envelope Project="0" LevelMin="-60" LFOModulation=")" + std::to_string(value) + R"("/>)");
         }},
        {"LFO 1 - Randomizer - Phase", 0.75, 0.35,
         [this](double value) {
             Start(R"(Mode="Random")",
                   R"(<Random Project="1" Speed="7" PhaseShift=")" + std::to_string(value) + R"("/>)");
         }},
        {"LFO 1 - Shape - Transformations - Halve", 0.5, 0.0, halved},
        {"LFO 1 - Shape - Transformations - Halve", 0.0, 0.5, halved},
        {"LFO 1 - Shape - Transformations - Halve", 0.5, 1.0, halved},
    };
    for (const Case& test : cases)
    {
        // The host's block under one setting all along, or with the host's change to the other just before it.
        const auto play = [&](double setting, std::optional<double> change) {
            lfo.ResetToDefaults(); // and so the oscillator's phase
            test.start(setting);
            for (int start = 0; start < kQuiet; start += kBlock)
                RunBlock(&rising[static_cast<std::size_t>(start)]);
            const double before = GetParameter(kGain);
            if (change)
                SetParameter(Id(test.setting), *change);
            return std::pair(before, PlayHostBlock(rising, kQuiet, kPieces));
        };
        const std::vector<double> former = play(test.from, {}).second;
        const std::vector<double> present = play(test.to, {}).second;
        const auto [before, glide] = play(test.from, test.to);

        double drift = 0.0;
        for (int piece = 0; piece < kPieces; ++piece)
            drift = std::max(drift, std::abs((former[piece] - present[piece]) - (former[0] - present[0])));
        ASSERT_GT(drift, 0.1) << test.setting;
        // The glide starts from where the target stood, which the former settings had left by their first piece.
        const double lead = before - former[0];
        for (int piece = 0; piece < kPieces; ++piece)
        {
            const double share = (piece + 1.0) / kPieces;
            EXPECT_NEAR(glide[piece], former[piece] + (present[piece] - former[piece]) * share,
                        std::abs(lead) * (1.0 - share) + 1e-9)
                << test.setting << " after piece " << piece;
        }
    }
}

// A changed shape that costs more than a short host's block's share of time is made in pieces over the blocks after
// the change, while the settings before it play on alone: the targets go on as those drive them, or stay where they
// stand where the modulator had not run, and from the block after the last piece they stand where the new shape, made
// whole, drives them.
TEST_F(Modulator, AShapeMadeInPiecesHoldsTheSettingsBeforeItUntilItIsMade)
{
    constexpr const char* kSkew = "LFO 1 - Shape - Transformations - Full skew";
    constexpr int kBlocks = 40;
    const auto start = [this](double skew) {
        lfo.ResetToDefaults(); // and so the oscillator's phase
        Start(R"(Frequency="0.9" HiSpeed="1")", R"(<Signal Smoothness="0.5"><Operations FullSkew=")" +
                                                    std::to_string(skew * 2.0 - 1.0) + R"("/></Signal>)");
        Wait(0.05);
    };
    // Where "Gain" stands after each block, and what the shape made whole from the settings of then gives at the
    // phase that the block reads. The block `split`, if any, plays in two pieces, and `halfway` takes where "Gain"
    // stands between them.
    double halfway = 0.0;
    const auto play = [this, &halfway](int split = -1) {
        std::vector<std::pair<double, double>> blocks;
        const auto whole = std::make_unique<YSignalGenerator>();
        for (int block = 0; block < kBlocks; ++block)
        {
            const double phase = lfo.GetPhase();
            whole->CopyFrom(lfo.shape);
            whole->RecalculateTable();
            if (block == split)
            {
                const std::array<const float*, 9> inputs{};
                const YLockGuard guard(GetProcessingLock());
                modulators.BeginHostBlock();
                hostBlock.Begin(kBlock);
                for (int piece = 0; piece < 2; ++piece)
                {
                    hostBlock.Next(kBlock / 2);
                    rampSet.ResetRamps();
                    modulators.Process(blockTime, inputs, hostBlock, 1);
                    if (piece == 0)
                        halfway = GetParameter(kGain);
                }
            }
            else
                RunBlock();
            blocks.emplace_back(GetParameter(kGain), (whole->GetValue(phase) + 1.0) / 2.0);
        }
        return blocks;
    };
    const double longest = YSignalGenerator::GetLongestTableWork() / YEffectShape::GetMakingWork(kBlock, kRate);

    start(0.9);
    const auto former = play();
    start(0.1);
    const auto present = play();
    start(0.9);
    SetParameter(Id(kSkew), 0.1);
    const auto changed = play();
    int made = 0;
    while (made < kBlocks && changed[made].first == former[made].first)
        ++made;
    EXPECT_GT(made, 0);
    EXPECT_LE(made, longest + 1.0);
    for (int block = made; block < kBlocks; ++block)
        ASSERT_EQ(changed[block].first, present[block].first) << "block " << block << " of the one made in " << made;
    // Within the block after the last piece the targets glide from where the settings before drive them into where the
    // new shape does, rather than leap at its start.
    const auto halfwayOf = [&](double skew, bool change) {
        start(skew);
        if (change)
            SetParameter(Id(kSkew), 0.1);
        play(made);
        return halfway;
    };
    const double formerHalfway = halfwayOf(0.9, false);
    const double presentHalfway = halfwayOf(0.1, false);
    const double glideHalfway = halfwayOf(0.9, true);
    ASSERT_GT(std::abs(presentHalfway - formerHalfway), 0.01);
    EXPECT_GT(glideHalfway, std::min(formerHalfway, presentHalfway));
    EXPECT_LT(glideHalfway, std::max(formerHalfway, presentHalfway));

    // Switched on after the shape changed while it was off: the target stays put meanwhile.
    start(0.9);
    SetParameter(Id("LFO 1 - Enabled"), 0.0);
    SetParameter(Id(kSkew), 0.1);
    const double stood = Wait(0.01);
    SetParameter(Id("LFO 1 - Enabled"), 1.0);
    const auto switchedOn = play();
    made = 0;
    while (made < kBlocks && switchedOn[made].first == stood)
        ++made;
    EXPECT_GT(made, 0);
    EXPECT_LE(made, longest + 1.0);
    ASSERT_LT(made, kBlocks);
    for (int block = made; block < kBlocks; ++block)
        ASSERT_NEAR(switchedOn[block].first, switchedOn[block].second, 1e-6) << "block " << block;

    // Moved again before every block, as smooth automation moves it: the table starts again each time, and is made
    // whole where the blocks whose shares would make it have passed, rather than started anew for ever.
    start(0.9);
    std::vector<double> moving;
    for (int block = 0; block < kBlocks; ++block)
    {
        SetParameter(Id(kSkew), 0.9 - 0.8 * (block + 1.0) / kBlocks);
        RunBlock();
        moving.push_back(GetParameter(kGain));
    }
    made = 0;
    while (made < kBlocks && moving[made] == former[made].first)
        ++made;
    EXPECT_GT(made, 0);
    EXPECT_LE(made, longest + 1.0);
}

// The follower

TEST_F(Modulator, FollowerPlacesTheLevelOnItsScale)
{
    const double linear = (0.1 - 0.001) / (1.0 - 0.001);
    const std::pair<std::string, double> cases[] = {
        {R"(FollowerMode="Linear")", linear},         {R"(FollowerMode="Squared")", std::sqrt(linear)},
        {R"(FollowerMode="Logarithmic")", 2.0 / 3.0}, {R"(FollowerMode="Direct")", 0.101 / 1.001},
        {R"(Maximize="1" Threshold="0.009")", 1.0},   {R"(Maximize="1" Threshold="0.011")", 0.0},
    };
    for (const auto& [attributes, expected] : cases)
    {
        StartFollower(attributes);
        EXPECT_NEAR(Play(Steady(0.1f)), expected, 1e-4) << attributes;
    }
}

TEST_F(Modulator, FollowerProjectsThroughTheShapeAndMixesInTheOscillator)
{
    Start(R"(Mode="Envelope")", R"(<Envelope LevelMin="-120"/>)");
    const double projected = (1.0 - std::cos(std::numbers::pi * 0.25)) / 2.0;
    EXPECT_NEAR(Play(Steady(0.25f)), projected, 1e-4);

    SetParameter(Id("LFO 1 - Follower - LFO modulation"), 0.5);
    const double oscillator = (std::sin(2.0 * std::numbers::pi * lfo.GetPhase()) + 1.0) / 2.0;
    RunBlock(Steady(0.25f).data());
    EXPECT_NEAR(GetParameter(kGain), (projected + oscillator) / 2.0, 1e-4);
}

TEST_F(Modulator, FollowerListensToTheChosenBus)
{
    StartFollower("");
    EXPECT_EQ(Play(Steady(1.0f), true), 0.0);
    SetParameter(Id("LFO 1 - Side-chain"), 1.0);
    EXPECT_EQ(Play(Steady(1.0f), false), 0.0);
    EXPECT_NEAR(Play(Steady(1.0f), true), 1.0, 1e-4);
}

TEST_F(Modulator, FollowerTakesAutomatedTimesWithoutAnEditor)
{
    StartFollower(R"(RMSLength="0")");
    SetParameter(Id("LFO 1 - Follower - Attack"), 1.0);
    const double slow = Play(Steady(1.0f));
    EXPECT_GT(slow, 0.1);
    EXPECT_LT(slow, 0.8);
}

TEST_F(Modulator, SideChainFiltersShapeWhatTheFollowerHears)
{
    const std::string settings = R"(FollowerMode="Logarithmic" Release="0.01" )";
    StartFollower(settings);
    const double flat = FollowTone(1000.0);
    EXPECT_NEAR(flat, -3.01, 0.05);

    StartFollower(settings + R"(BandPassMax="3")");
    EXPECT_NEAR(FollowTone(1000.0) - flat, -3.01, 0.05);
    EXPECT_LT(FollowTone(8000.0) - flat, -35.0);

    StartFollower(settings + R"(BandPassMin="3" BandPassQ="0.25")");
    EXPECT_NEAR(FollowTone(1000.0) - flat, -12.04, 0.05);
    EXPECT_LT(FollowTone(100.0) - flat, -39.0);

    StartFollower(settings + R"(LevelMax="0")", R"(<Advanced DynamicsPsychoAcousticPrefiltering="1"/>)");
    EXPECT_GT(FollowTone(4000.0), FollowTone(100.0) + 10.0);

    StartFollower(settings, R"(<Advanced DynamicsPsychoAcousticPrefiltering="0" SideChainEqEnabled="1"><SideChainEq>
        <Graph><point x="3" y="-12" q="1" type="Peak"/></Graph></SideChainEq></Advanced>)");
    const auto sections = lfo.follower.filter.equalizer.GetSections();
    ASSERT_EQ(sections.size(), 1u);
    EXPECT_LT(sections[0].GetGain(), -6.0);
    EXPECT_NEAR(FollowTone(sections[0].GetFrequency()) - flat, sections[0].GetGain(), 0.2);
}

// A band that a host moves is heard across the host's next block, as a fade between the band held before and the band
// held after would be: designed anew at once, a quick detector would follow it within the block's first pieces. The Q
// is moved to each end, where the low-pass at the tone's pitch raises it or lets it down by 23 dB.
TEST_F(Modulator, FollowersBandGlidesAcrossTheHostsBlock)
{
    constexpr int kPieces = 128; ///< 4,096 frames
    constexpr int kSettlingBlocks = 4;
    constexpr std::size_t kHostBlock = kPieces * kBlock;
    const sound::Signal tone = Tone(1500.0, 0.05, (kSettlingBlocks + 2) * kHostBlock / kRate);
    const int q = Id("LFO 1 - Follower - Bandpass Q");
    // An instance whose follower listens to the tone at its low-pass's corner, quickly.
    const auto start = [](TestPlugin& plugin) {
        Load(plugin.modulators[0], R"(<l Enabled="1" Mode="Envelope"><Parameter ParameterName="Gain"/>
            <Envelope FollowerMode="Logarithmic" Project="0" LevelMin="-60" Attack="0.001" Release="0.001"
                RMSLength="0.001" BandPassMax="3.176091259" BandPassQ="0.707"/></l>)");
        plugin.modulators.Prepare(kRate);
    };
    const auto settle = [&](TestPlugin& plugin) {
        for (int block = 0; block < kSettlingBlocks; ++block)
            PlayHostBlockOf(plugin, tone, block * kHostBlock, kPieces);
    };
    for (const double end : {0.0, 1.0})
    {
        start(*this);
        const auto held = std::make_unique<TestPlugin>();
        start(*held);
        held->SetParameter(q, end);
        settle(*this);
        settle(*held);
        const double before = GetParameter(kGain);
        SetParameter(q, end);
        const std::vector<double> glide = PlayHostBlockOf(*this, tone, kSettlingBlocks * kHostBlock, kPieces);
        const std::vector<double> after = PlayHostBlockOf(*held, tone, kSettlingBlocks * kHostBlock, kPieces);

        const double distance = after.back() - before;
        ASSERT_GT(std::abs(distance), 0.2) << end;
        for (int piece = 0; piece < kPieces; ++piece)
        {
            const double share = (piece + 1.0) / kPieces;
            EXPECT_NEAR(glide[piece], before + (after[piece] - before) * share, 0.1 * std::abs(distance))
                << "to " << end << " after piece " << piece;
        }
        // The next block holds the band that the other instance held all along.
        const std::size_t next = (kSettlingBlocks + 1) * kHostBlock;
        EXPECT_NEAR(PlayHostBlockOf(*this, tone, next, kPieces).back(),
                    PlayHostBlockOf(*held, tone, next, kPieces).back(), 1e-6);
    }
}

TEST_F(Modulator, ThreePhaseFilteringRemovesTheRipple)
{
    StartFollower(R"(Attack="0" Release="0" RMSLength="0")", R"(<Advanced ThreePhaseFiltering="1"/>)");
    const sound::Signal tone = Tone(200.0, 0.5);
    Play(tone);
    for (int block = 0; block < 100; ++block)
    {
        RunBlock(&tone[block * kBlock]);
        ASSERT_NEAR(GetParameter(kGain), 0.5 * 0.89, 0.025);
    }
}

// The envelope

TEST_F(Modulator, EnvelopeLastsUntilTheLastChannelLetsGo)
{
    Start(R"(Mode="MIDI Envelope")", R"(<AudioEnvelope Threshold="MIDI" Project="0"/>)");
    EXPECT_EQ(Play(Steady(1.0f)), 0.0);
    Note(0, 60, true);
    EXPECT_GT(Wait(0.011), 0.9);
    Note(0, 64, true);
    Note(5, 60, true);
    EXPECT_NEAR(Wait(0.5), 0.5, 1e-6);
    Note(0, 60, false);
    Note(0, 64, false);
    EXPECT_NEAR(Wait(0.5), 0.5, 1e-6);
    Note(5, 60, false);
    EXPECT_EQ(Wait(0.1), 0.0);

    // A note that ends in another mode does not block the next.
    Note(0, 60, true);
    lfo.mode = YLFOMode::Normal;
    Note(0, 60, false);
    lfo.mode = YLFOMode::Envelope;
    Note(0, 60, true);
    Note(0, 60, false);
    EXPECT_EQ(Wait(0.2), 0.0);
}

TEST_F(Modulator, AudioTriggerComparesTheMeanSquareWithHysteresis)
{
    Start(R"(Mode="MIDI Envelope")", R"(<AudioEnvelope Project="0"/>)");
    Note(0, 60, true);
    EXPECT_EQ(Play(Steady(0.4f)), 0.0);
    EXPECT_NEAR(Play(Steady(0.45f)), 0.5, 1e-6);
    EXPECT_NEAR(Play(Steady(0.25f)), 0.5, 1e-6);
    EXPECT_EQ(Play(Steady(0.22f)), 0.0);
}

// The randomizer and the pitch

TEST_F(Modulator, RandomCurveIsFixedByTheSongPosition)
{
    const auto at = [this](double position) {
        blockTime.position = position;
        RunBlock();
        return GetParameter(kGain);
    };

    // Points 3 to 6 of the curve
    const double p[] = {57679 / 65535.0, 55423 / 65535.0, 37799 / 65535.0, 49823 / 65535.0};
    Start(R"(Mode="Random")", R"(<Random Project="0" Speed="1"/>)");
    EXPECT_NEAR(at(1.5), p[1], 1e-12);
    EXPECT_NEAR(at(1.75), (9.0 * (p[1] + p[2]) - p[0] - p[3]) / 16.0, 1e-12);
    lfo.randomizer.smoothness.real.value = 0.0;
    EXPECT_NEAR(at(1.625), 0.75 * p[1] + 0.25 * p[2], 1e-12);

    blockTime.position = -1.0;
    Wait(0.75);
    EXPECT_NEAR(at(-1.0), p[1], 1e-9);
}

TEST_F(Modulator, PitchIsPlacedShiftedTunedAndHeld)
{
    const auto heard = [this](double frequency) {
        return std::pow(10.0, 2.0 + Play(sound::Harmonics(frequency, kRate, 48000, {0.5, 0.2, 0.1})));
    };

    Start(R"(Mode="Pitch")", R"(<Pitch MinFrequency="2" MaxFrequency="3" Threshold="0.1"/>)");
    EXPECT_EQ(Wait(0.2), 0.5);
    EXPECT_NEAR(heard(225.0), 225.0, 0.5);

    lfo.pitch.autoTune = true;
    EXPECT_NEAR(heard(225.0), 220.0, 0.5);
    SetParameter(Id("LFO 1 - Pitch - Shift octaves"), 0.55);
    EXPECT_NEAR(heard(225.0), 440.0, 1.0);

    const double held = Wait(0.5);
    EXPECT_GT(held, 0.5);
    EXPECT_NEAR(Wait(0.5), held, 1e-3);
}

// Every mode

TEST_F(Modulator, RecoversFromSamplesThatAreNotFinite)
{
    for (const float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()})
    {
        for (const char* mode : {"Envelope", "MIDI Envelope", "Pitch"})
        {
            SCOPED_TRACE(mode);
            const sound::Signal tone = Tone(440.0, 0.9, 1.0);
            Start(std::string("Mode=\"") + mode + '"', R"(<Envelope BandPassMin="2"/>)");
            const double expected = Play(tone);

            modulators.Prepare(kRate);
            Play(sound::Constant(8192, bad));
            EXPECT_NEAR(Play(tone), expected, 0.01);
        }
    }
}

TEST_F(Modulator, SteadyProcessingDoesNotAllocate)
{
    Load(multiParameters[0], R"(<m Mode="Trigger" ParameterName="Mix"/>)");
    Load(modulators[1], R"(<l Enabled="1" Frequency="1" HiSpeed="1" AutomationW="1">
        <Parameter ParameterName="LFO 1 - Follower - RMS length"/><Parameter ParameterName="MultiParameter 1"/>
        <Parameter ParameterName="LFO 1 - Follower - Bandpass min"/>
        <Parameter ParameterName="LFO 1 - Pitch - Detection accuracy"/></l>)");
    Start("", R"(<Envelope RMSLength="0"><Advanced DynamicsPsychoAcousticPrefiltering="1" ThreePhaseFiltering="1"
        SideChainEqEnabled="1" AttackMode="Custom"><SideChainEq><Graph><point/></Graph></SideChainEq></Advanced></Envelope>)");
    const sound::Signal tone = Tone(440.0, 0.9);
    host.automation.reserve(10000);

    for (int mode = 0; mode < kEnumCount<YLFOMode>; ++mode)
    {
        lfo.mode = static_cast<YLFOMode>(mode);
        EXPECT_TRUE(DoesNotAllocate([&] {
            Play(tone);
            Note(0, 60, mode % 2 == 0);
            RunBlock(tone.data(), nullptr, 20000);
        })) << mode;
    }
}

// On and off

TEST_F(Modulator, SwitchingOffPutsBackOnlyWhatItDrove)
{
    Load(lfo, R"(<l><Parameter ParameterName="Gain"/><Parameter ParameterName="Tone" ParameterEnabled="0"/></l>)");
    EXPECT_FALSE(modulators.IsAnyRunning());
    lfo.SetEnabled(true);
    EXPECT_TRUE(modulators.IsAnyRunning());
    EXPECT_GT(Wait(0.1), 0.5);

    modulators.SetEnabled(false);
    EXPECT_EQ(Wait(0.1), 0.25);
    modulators.SetEnabled(true);
    EXPECT_GT(Wait(0.1), 0.5);

    SetParameter(kTone, 0.9);
    lfo.SetEnabled(false);
    EXPECT_EQ(GetParameter(kGain), 0.25);
    EXPECT_EQ(GetParameter(kTone), 0.9);
}

TEST_F(Modulator, AHostThatSwitchesItOffRestoresOnceIfAsked)
{
    const int enabled = Id("LFO 1 - Enabled");
    Load(lfo, R"(<l Enabled="1" ParameterName="Gain" ValueBackup="0.125"/>)");
    const double last = Wait(0.1);
    SetParameter(enabled, 0.0);
    EXPECT_EQ(Wait(0.1), last);

    lfo.restoreWhenDisabled = true;
    SetParameter(enabled, 1.0);
    Wait(0.1);
    SetParameter(enabled, 0.0);
    EXPECT_EQ(Wait(0.1), 0.125);
    SetParameter(kGain, 0.75);
    EXPECT_EQ(Wait(0.1), 0.75);
}

// A block switches it off, say through a multiparameter, and the next puts back what it drove before preparing its
// ramps: that must ramp as any other change.
TEST_F(Modulator, WhatABlockSwitchedOffRampsBack)
{
    own[kGain].flags.interpolated = true;
    NumberParameters();
    Load(lfo, R"(<l Enabled="1" ParameterName="Gain" ValueBackup="0.125"/>)");
    lfo.restoreWhenDisabled = true;
    const double last = Wait(0.1);

    // The way of a block through the adapter, without the effect.
    const auto block = [this](const std::function<void()>& within) {
        const YProcessingLock::QuietGuard guard = HoldQuietly();
        modulators.BeginHostBlock();
        const bool ramps = InterpolationPrepare(1024);
        within();
        if (ramps)
            InterpolationFinish();
        InterpolationEndBlock();
        return ramps;
    };
    block([] {});
    EXPECT_FALSE(block([this] { lfo.enabled.toggle.value = false; }));
    EXPECT_TRUE(block([&] { EXPECT_DOUBLE_EQ(own[kGain].GetReal(), 100.0 * last); }));
    EXPECT_EQ(GetParameter(kGain), 0.125);
}

TEST_F(Modulator, RandomSettingsDriveOnlyDistinctParametersOfTheEffect)
{
    YRandomGenerator::Seed(1);
    std::set<int> counts;
    for (int round = 0; round < 60; ++round)
    {
        modulators.Randomize();
        EXPECT_FALSE(modulators[1].IsRunning());
        for (int id = 0; id < kOwnParameterCount; ++id)
            ASSERT_EQ(GetParameter(id), 0.25);

        std::set<int> driven;
        for (int position = 0; lfo.IsRunning() && position < lfo.GetTargetCount(); ++position)
        {
            EXPECT_LT(lfo.GetTarget(position).parameterIndex, kOwnParameterCount);
            EXPECT_TRUE(driven.insert(lfo.GetTarget(position).parameterIndex).second);
        }
        counts.insert(static_cast<int>(driven.size()));
        RunBlock();
    }
    EXPECT_EQ(counts, (std::set{0, 1, 2, 3}));
}

TEST_F(Modulator, RandomSettingsComeFromItsStoredPresets)
{
    Start(R"(Mode="Random" Frequency="0.5")");
    for (const char* name : {"Wander", "Roam"})
        ASSERT_TRUE(lfo.presets.AddPreset([name](const YString&) { return std::optional<YString>(name); }));

    Start("");
    modulators.RandomizeEnabled();
    EXPECT_TRUE(lfo.IsRunning());
    EXPECT_EQ(lfo.mode, YLFOMode::Random);
    EXPECT_EQ(lfo.frequency.real.value, 0.5);
    EXPECT_EQ(modulators[1].mode, YLFOMode::Normal);
}

// Storage and host parameters

TEST_F(Modulator, DefaultsDifferFromWhatMissingAttributesMean)
{
    const YXMLItem stored = Store(lfo);
    const auto text = [&stored](const char* element, const char* name) {
        return stored.GetRequiredSubItem(element).GetAttribute(name, "none").ToUtf8();
    };
    EXPECT_EQ(stored.GetAttribute("Mode"), "Normal");
    EXPECT_FALSE(stored.HasAttribute("Enabled") || stored.HasAttribute("Frequency"));
    EXPECT_EQ(text("Envelope", "RMSLength") + text("Envelope", "Project") + text("Random", "Project"), "000");
    EXPECT_EQ(text("Envelope", "FollowerMode"), "Logarithmic");
    EXPECT_EQ(text("Envelope", "BandPassQ"), "none");
    EXPECT_EQ(text("AudioEnvelope", "Threshold"), "Audio");
    EXPECT_EQ(text("Pitch", "MaxFrequencyRec"), "3.30102999566");
    EXPECT_EQ(text("Pitch", "Speed"), "0.75");

    Load(lfo, R"(<l Mode="Random"><Envelope Enabled="1"/></l>)");
    EXPECT_EQ(lfo.mode, YLFOMode::Follower);
    EXPECT_EQ(lfo.follower.mode, YLFOFollowerMode::Linear);
    EXPECT_TRUE(lfo.follower.projection.enabled && lfo.envelope.projection.enabled &&
                lfo.randomizer.projection.enabled);
    EXPECT_EQ(lfo.pitch.speed.real.value, 1.0);
    EXPECT_EQ(lfo.pitch.threshold.real.value, 0.0);
}

TEST_F(Modulator, LoadingLimitsEveryNumber)
{
    Start(R"(Frequency="-5" PhaseSyncGroup="99")",
          R"(<Envelope BandPassQ="0" Attack="1e999" RMSLength="1e6"><Advanced SideChainMaxQ="0"/></Envelope>
             <Pitch ShiftOctaves="500"/>)");
    EXPECT_EQ(lfo.frequency.real.value, 0.001);
    EXPECT_EQ(lfo.phaseSyncGroup, 4);
    EXPECT_EQ(lfo.follower.bandPassQ.real.value, 0.05);
    EXPECT_EQ(lfo.follower.attack.real.value, 0.01);
    EXPECT_EQ(lfo.follower.rmsLength.real.value, 0.01);
    EXPECT_EQ(lfo.follower.filter.settings.highPassQ, 0.05);
    EXPECT_EQ(lfo.pitch.shiftOctaves.integer.value, 10);
}

TEST_F(Modulator, EverySettingThatHostsSeeSurvivesStorageAndIsReset)
{
    // Those of the places without a target, of the shape's steps beyond their count and the reserved number too.
    std::vector<int> ids;
    for (int id = 0; id < GetParameterCount(); ++id)
    {
        if (GetParameterID(id).Contains("LFO 2 - ") && !GetParameterName(id).IsEmpty())
            ids.push_back(id);
    }

    Load(modulators[1], R"(<l ParameterName="Gain"/>)");
    for (const int id : ids)
        SetParameter(id, 0.6 + 0.001 * (id % 300));
    std::vector<double> before;
    for (const int id : ids)
        before.push_back(GetParameter(id));
    YXMLItem stored = Store(modulators);
    EXPECT_TRUE(stored.GetRequiredSubItem("LFOs").HasSubItem("LFO0")) << "which drives nothing";

    Load(modulators, "<settings/>");
    EXPECT_FALSE(modulators[1].IsInUse() || modulators[1].IsRunning());
    EXPECT_EQ(modulators[1].pitch.speed.real.value, 0.75);

    for (const int id : ids)
        SetParameter(id, 0.0);
    modulators.Serialize(YXMLArchive::Loading(stored));
    for (std::size_t index = 0; index < ids.size(); ++index)
        EXPECT_NEAR(GetParameter(ids[index]), before[index], 1e-9) << GetParameterID(ids[index]).ToUtf8();
}

TEST_F(Modulator, PresetsOfOneLeaveTargetsAloneAndThoseOfAllBringThem)
{
    const auto name = [](const YString&) { return std::optional<YString>("Preset"); };
    Start(R"(Mode="Random" Frequency="0.5")");
    const std::optional<YXMLItem> single = lfo.presets.MakePreset(name, 0);
    const std::optional<YXMLItem> all = modulators.presets.MakePreset(name, 0);

    ASSERT_TRUE(modulators[1].presets.LoadPreset(*single));
    EXPECT_EQ(modulators[1].mode, YLFOMode::Random);
    EXPECT_FALSE(modulators[1].IsInUse() || modulators[1].IsRunning());

    lfo.ResetToDefaults();
    ASSERT_TRUE(modulators.presets.LoadPreset(*all));
    EXPECT_TRUE(lfo.IsInUse() && lfo.IsRunning());
    EXPECT_EQ(modulators[1].mode, YLFOMode::Normal);
}

TEST_F(Modulator, HostParametersKeepTheirNumbers)
{
    constexpr int kPerModulator = 140;
    constexpr int kPerMultiParameter = 14;
    ASSERT_EQ(GetParameterCount(), kOwnParameterCount + 2 * kPerModulator + 4 * kPerMultiParameter);

    const std::pair<int, const char*> landmarks[] = {
        {4, "LFO 1 - Enabled"},
        {5, "LFO 1 - Value"},
        {6, "LFO 1 - Range"},
        {7, "LFO 1 - Frequency"},
        {8, "LFO 2 - Enabled"},
        {12, "MultiParameter 1"},
        {16, "LFO 1 - MaxValue"},
        {18, "MultiParameter 1 - Value"},
        {21, "MultiParameter 1 - Switch time"},
        {38, "LFO 1 - Follower - Attack"},
        {84, "LFO 1 - Follower - Bandpass min"},
    };
    for (const auto& [id, name] : landmarks)
        EXPECT_EQ(GetParameterID(id).ToUtf8(), name);

    std::set<std::string> names;
    for (int id = 0; id < GetParameterCount(); ++id)
        EXPECT_TRUE(names.insert(GetParameterID(id).ToUtf8()).second) << GetParameterID(id).ToUtf8();
}
} // namespace
