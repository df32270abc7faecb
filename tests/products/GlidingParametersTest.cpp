// Every parameter whose text is a number, of every product, moved by a host between two blocks through the VST 2.4
// interface: it is heard without a step beyond what the sound at either setting has of its own.

#include "EveryProduct.h"

#include "data/module/YModule.h"
#include "plugin/shell/YQuillfernAudioEffectPlugin.h"
#include "support/SoundMeasurement.h"
#include "support/TestSignals.h"
#include "support/plugin/shell/HostedProduct.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

std::span<const uint8_t> GetLibraryResources();

namespace
{
constexpr double kRate = 44100.0;
constexpr int kBlockSize = 512;
constexpr double kAmplitude = 0.2; ///< -14 dBFS
constexpr int kBlocksBefore = 16;  ///< about 0.19 s, within which every product has settled on a tone
constexpr int kBlocksAfter = 2;    ///< the block of the change and the next
/// How far a jump moves a parameter from its default, in the host's 0..1, towards the farther end.
constexpr double kJump = 0.4;
/// What the largest step of a glide may pass the bound by: a noise's largest step differs from one instance to the
/// next by about as much.
constexpr double kLeeway = 1.05;

/// A parameter and the values between which a host moves it, in the host's 0..1.
struct Move
{
    std::string name;
    int id;
    double from;
    double to;
};

/// What a product played from the block before a move on, on all its channels.
struct Heard
{
    host::Channels channels;
    double peak = 0.0;
    double largestStep = 0.0;
    double largestBend = 0.0;
};

/// How far apart two plays of one product lie, at most and from one sample to the next.
struct Apart
{
    double most = 0.0;
    double step = 0.0;
};

Apart Compare(const Heard& one, const Heard& other)
{
    Apart apart;
    for (std::size_t channel = 0; channel < one.channels.size(); ++channel)
    {
        const std::vector<float>& a = one.channels[channel];
        const std::vector<float>& b = other.channels[channel];
        for (std::size_t i = 0; i < a.size(); ++i)
        {
            const double gap = static_cast<double>(b[i]) - a[i];
            apart.most = std::max(apart.most, std::abs(gap));
            if (i > 0)
                apart.step = std::max(apart.step, std::abs(gap - (static_cast<double>(b[i - 1]) - a[i - 1])));
        }
    }
    return apart;
}

class GlidingParameters : public testing::TestWithParam<const YProductTraits*>
{
protected:
    GlidingParameters() { RegisterResourceBlob(GetLibraryResources()); }
    ~GlidingParameters() override { RegisterResourceBlob({}); }

    /// A 100 Hz tone through the product in blocks of kBlockSize: the move is made before a block if `jumps`, and its
    /// later value is set from the start if `held`.
    Heard Play(const Move& move, bool jumps, bool held)
    {
        const std::unique_ptr<host::HostedPlugin> hosted = product_.Create(host::Format::Vst2);
        hosted->SetParameter(move.id, held ? move.to : move.from);
        hosted->Start(kRate, kBlockSize);
        const int frames = (kBlocksBefore + kBlocksAfter) * kBlockSize;
        // The right channel a quarter of a cycle behind, so that what a product does to the sides is heard too.
        const sound::Signal left = sound::Sine(100.0, kRate, frames, kAmplitude);
        const sound::Signal right = sound::Sine(100.0, kRate, frames, kAmplitude, -0.25);
        Heard heard;
        heard.channels.resize(hosted->GetOutputCount());
        for (int block = 0; block < kBlocksBefore + kBlocksAfter; ++block)
        {
            if (jumps && block == kBlocksBefore)
                hosted->SetParameter(move.id, move.to);
            const auto part = [&](const sound::Signal& tone) {
                return sound::Signal(tone.begin() + block * kBlockSize, tone.begin() + (block + 1) * kBlockSize);
            };
            const host::Channels output = host::Render(*hosted, {part(left), part(right)}, kBlockSize);
            if (block < kBlocksBefore - 1)
                continue;
            for (std::size_t channel = 0; channel < output.size(); ++channel)
                heard.channels[channel].insert(heard.channels[channel].end(), output[channel].begin(),
                                               output[channel].end());
        }
        for (const std::vector<float>& channel : heard.channels)
        {
            heard.peak = std::max(heard.peak, sound::Peak(channel));
            heard.largestStep = std::max(heard.largestStep, sound::LargestStep(channel));
            heard.largestBend = std::max(heard.largestBend, sound::LargestBend(channel));
        }
        return heard;
    }

    /// A move made at a block's edge, beside the sound held at either end, and what the move's largest step and its
    /// largest second difference may be.
    struct Measured
    {
        Heard jumping;
        Heard before;
        Heard after;
        double bound = 0.0;
        double bendBound = 0.0;
    };

    Measured Measure(const Move& move)
    {
        Measured measured{Play(move, true, false), Play(move, false, false), Play(move, false, true)};
        const Heard& before = measured.before;
        const Heard& after = measured.after;
        // A fade between the two sounds over the host's block steps by their difference over its length at most.
        const double fade = 2.0 * std::max(before.peak, after.peak) / kBlockSize;
        measured.bound = std::max(before.largestStep, after.largestStep) + fade;
        // What moves a delay's sweep bends the pitch while it glides, which raises the largest step as the pitch rises,
        // but not the second difference, in which a step shows at its full size. There a glide's ends bend the slope
        // by no more than a fade from the one sound to the other, as far apart as they are, over the block does.
        const Apart apart = Compare(before, after);
        measured.bendBound =
            std::max(before.largestBend, after.largestBend) + apart.most / kBlockSize + 2.0 * apart.step / kBlockSize;
        return measured;
    }

    YQuillfernAudioEffectPlugin& GetPlugin() const { return *product_.GetNewest(); }

    HostedProduct product_{*GetParam()};
};

/// A product's parameter, by the name that a host shows.
struct NamedParameter
{
    std::string_view product;
    std::string_view parameter;
};

/// A parameter whose glide bends the slope of the sound no more than a fade between the two settings over the block
/// does, moved from its default by `jump` towards the farther end: the survey holds its second difference to that
/// alone.
struct HeldToTheBend
{
    NamedParameter parameter;
    double jump;
};

constexpr HeldToTheBend kHeldToTheBend[] = {
    // The phaser's feedback glided in steps of 16 frames, each of which bent the slope of its sound by up to ten times
    // as much.
    {{"Yelvaro", "Feedback"}, kJump},
    // The flanger's pre-delay moved by whole samples, a few at each piece of the host's block, and each such move
    // stretched what the line held: a pitch that changed at every piece. It glides sample by sample now, at most half a
    // sample a sample: by 2 ms, 88 samples, within the block, whose ends then bend the slope as a fade does. A longer
    // glide bends it as a read at half speed, which is the glide's own pitch.
    {{"Sperrow", "Delay"}, 0.1},
    // The frequency shifter's high-pass follows a shift glided down past the tone, and turns the tone's phase as it
    // passes it: the tone steps a little more than a fade would, at a pitch that rises, but the slope bends no more.
    {{"Pirrowen", "Shift"}, kJump},
};

/// Whether the text is a number, with or without a unit: a list's item and a switch's state are not.
bool IsNumber(const YString& text)
{
    const std::string utf8 = text.ToUtf8();
    const std::size_t first = utf8.find_first_not_of(" +-");
    return first != std::string::npos &&
           (std::isdigit(static_cast<unsigned char>(utf8[first])) != 0 || utf8[first] == '.');
}

TEST_P(GlidingParameters, StepNoMoreThanTheSoundAtEitherSetting)
{
    std::vector<Move> moves;
    {
        const std::unique_ptr<host::HostedPlugin> probe = product_.Create(host::Format::Vst2);
        const YQuillfernAudioEffectPlugin& plugin = GetPlugin();
        for (int id = 0; id < plugin.GetNumberOfVisibleParameters(); ++id)
        {
            const double standard = plugin.GetParameterDefaultValue(id);
            const double moved = standard < 0.5 ? standard + kJump : standard - kJump;
            // A scale whose end reads as a word, as silence, the centre of a pan or an oscillator's "Disabled", is
            // still a scale: one of the two texts a number is enough.
            if (plugin.GetParameterType(id) == YParameterType::Switch ||
                plugin.GetParameterType(id) == YParameterType::Enumeration ||
                (!IsNumber(plugin.GetParameterValueNameFrom01(id, standard)) &&
                 !IsNumber(plugin.GetParameterValueNameFrom01(id, moved))))
                continue;
            moves.push_back({plugin.GetParameterID(id).ToUtf8(), id, standard, moved});
        }
    }
    for (const Move& move : moves)
    {
        const Measured measured = Measure(move);
        const bool steps = measured.jumping.largestStep > measured.bound * kLeeway &&
                           measured.jumping.largestBend > measured.bendBound * kLeeway;
        EXPECT_FALSE(steps) << move.name << " from " << move.from << " to " << move.to << " steps "
                            << measured.jumping.largestStep << ": held before " << measured.before.largestStep
                            << ", after " << measured.after.largestStep << "; its second difference "
                            << measured.jumping.largestBend << " against " << measured.bendBound;
    }

    for (const auto& [parameter, jump] : kHeldToTheBend)
    {
        if (parameter.product != GetParam()->name)
            continue;
        const auto move = std::ranges::find(moves, parameter.parameter, &Move::name);
        ASSERT_NE(move, moves.end()) << parameter.parameter;
        Move held = *move;
        held.to = held.from < 0.5 ? held.from + jump : held.from - jump;
        const Measured measured = Measure(held);
        EXPECT_LE(measured.jumping.largestBend, measured.bendBound * kLeeway)
            << held.name << " from " << held.from << " to " << held.to << " bends " << measured.jumping.largestBend;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryProduct, GlidingParameters, testing::ValuesIn(kEveryProduct),
                         [](const testing::TestParamInfo<const YProductTraits*>& product) {
                             return std::string(product.param->name);
                         });
} // namespace
