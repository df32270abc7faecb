// Resonant filters and stacked harmonics whose settings jump, natively, where the sanitizers watch.

#include "MovingSettings.h"

#include "EveryHosting.h"
#include "support/plugin/core/TestModule.h"
#include "support/plugin/shell/ProductRig.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <stdexcept>
#include <string_view>

namespace
{
/// A whole product, fed two channels of its own.
class Instance
{
public:
    explicit Instance(const YProductTraits& traits) : rig_(std::make_unique<ProductRig>(traits, moving::kRate)) {}

    void Set(int index, double value) { (*rig_)->SetParameter(index, value); }
    double Get(int index) const { return (*rig_)->GetParameter(index); }

    moving::Stereo Process(const moving::Stereo& input)
    {
        moving::Stereo output{sound::Signal(input.first.size()), sound::Signal(input.first.size())};
        const std::array<const float*, kChannelSlotCount> inputs{input.first.data(), input.second.data()};
        const YChannelTable outputs{output.first.data(), output.second.data()};
        (*rig_)->ProcessAudio(inputs.data(), outputs.data(), static_cast<int>(input.first.size()));
        return output;
    }

private:
    std::unique_ptr<ProductRig> rig_;
};

class MovingSettings : public testing::TestWithParam<moving::Case>
{
protected:
    TestModule module;
};

TEST_P(MovingSettings, StayWithinWhatTheGainsAllowAndRecoverOnceTheDefaultsAreBack)
{
    const moving::Case& c = GetParam();
    moving::Expect(c, moving::Play(c, [&] { return Instance(FindProduct(c.product)); }));
}

INSTANTIATE_TEST_SUITE_P(Products, MovingSettings, testing::ValuesIn(moving::kCases), NameByProduct);

/// Settings that change in one batch, between blocks, as a preset's or a host's may. Each pair is a parameter's place
/// and its value in the host's 0..1 scale.
struct Batch
{
    const char* product;
    std::vector<std::pair<int, double>> before;
    std::vector<std::pair<int, double>> after; ///< on top of `before`
};

void PrintTo(const Batch& batch, std::ostream* stream)
{
    *stream << batch.product;
}

// The equalizer: a high-pass of Q 4 at 16.9 kHz in band 3, and a low-pass at 44 Hz behind it, which keeps what the
// high-pass passes from the output. Then bands 1 and 2 come on in front of it, band 3 becomes a band-pass and the
// low-pass a low shelf: the sound that the high-pass held would ring out through them at +38 dB.
const Batch kBatches[] = {
    {"Tolvanet",
     {{0, 0.037},  {1, 0.767},  {2, 0.195},  {3, 0.477},  {4, 0.498},  {5, 0.289},  {6, 0.153},  {7, 0.498},
      {8, 0.25},   {9, 0.833},  {10, 0.44},  {11, 0.361}, {12, 0.308}, {13, 0.986}, {14, 0.026}, {15, 0.607},
      {16, 0.566}, {17, 0.515}, {18, 0.976}, {19, 0.534}, {20, 0.401}, {21, 0.462}, {22, 0.659}, {23, 0.693},
      {24, 0.351}, {25, 0.977}, {26, 0.228}, {27, 0.482}, {28, 0.146}, {29, 0.589}, {30, 0.085}, {31, 0.788},
      {32, 0.114}, {33, 0.915}, {34, 0.55},  {35, 0.388}, {36, 0.186}, {37, 0.636}, {38, 0.734}, {39, 0.827},
      {40, 0.449}, {41, 0.967}, {42, 0.135}, {43, 0.024}, {44, 0.063}},
     {{0, 0.12},
      {2, 0.366},
      {3, 0.87},
      {7, 0.65},
      {10, 0.607},
      {14, 0.84},
      {17, 0.539},
      {21, 0.883},
      {24, 0.883},
      {28, 0.057},
      {31, 0.784},
      {35, 0.16},
      {38, 0.339},
      {42, 0.592}}},
    // The equalizer: a band-pass of Q 5 at 93 Hz in band 2, held quiet by a high-pass at 5 kHz in band 6. Then band 1
    // comes on in front of it as a low-pass at 20 Hz and band 6 goes off: what the band-pass held would ring out, its
    // own design unchanged.
    {"Tolvanet",
     {{0, 1.0},
      {3, 0.0},
      {4, 0.0},
      {7, 3.0 / 8.0},
      {10, 1.0},
      {11, 0.2225},
      {13, 0.3},
      {14, 7.0 / 8.0},
      {38, 1.0},
      {39, 0.7993},
      {42, 4.0 / 8.0}},
     {{3, 1.0}, {38, 0.0}}},
};

class BatchOfSettings : public testing::TestWithParam<Batch>
{
protected:
    TestModule module;
};

// Whatever the sections carry over from the old settings, the first blocks of the new ones are no louder than either
// settings held, beyond a transient.
TEST_P(BatchOfSettings, SoundsNoLouderThanTheSettingsOnEitherSide)
{
    constexpr double kTransientDb = 6.0;
    constexpr int kSecond = static_cast<int>(moving::kRate) / moving::kHostBlock;
    const Batch& batch = GetParam();
    const auto play = [](Instance& instance, int from, int blocks) {
        double peak = 0.0;
        for (int block = from; block < from + blocks; ++block)
        {
            const moving::Stereo output =
                instance.Process(moving::NoiseBlock(moving::kHostBlock, static_cast<unsigned>(block)));
            peak = std::max({peak, sound::Peak(output.first), sound::Peak(output.second)});
        }
        return peak;
    };
    const auto set = [](Instance& instance, const std::vector<std::pair<int, double>>& settings) {
        for (const auto& [index, value] : settings)
            instance.Set(index, value);
    };

    double heldPeak = 0.0;
    for (const bool after : {false, true})
    {
        Instance held(FindProduct(batch.product));
        set(held, batch.before);
        if (after)
            set(held, batch.after);
        play(held, 0, kSecond);
        heldPeak = std::max(heldPeak, play(held, kSecond, kSecond));
    }

    Instance jumping(FindProduct(batch.product));
    set(jumping, batch.before);
    play(jumping, 0, kSecond);
    set(jumping, batch.after);
    const double jumpPeak = play(jumping, kSecond, 4);
    EXPECT_LE(sound::ToDecibels(jumpPeak / heldPeak), kTransientDb)
        << jumpPeak << " after the batch, " << heldPeak << " held";
}

INSTANTIATE_TEST_SUITE_P(Products, BatchOfSettings, testing::ValuesIn(kBatches), NameByProduct);
} // namespace
