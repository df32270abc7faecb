// What a host's reset to defaults does to a plug-in whose parameters have moved: it sends each parameter the default
// that the plug-in told of, rounded to single precision, as its own value would come.

#include "EveryProduct.h"
#include "support/NewEachStart.h"
#include "support/SoundMeasurement.h"
#include "support/plugin/core/TestModule.h"
#include "support/plugin/shell/ProductRig.h"

#include <gmock/gmock.h>

#include <iostream>
#include <numeric>
#include <span>

namespace
{
class HostReset : public testing::TestWithParam<const YProductTraits*>
{
protected:
    const TestModule module;
};

/// Moves every parameter away from its default and sends each the default back, through `set`, as VST 3 sends a
/// change only where it differs from the value (SetParameterIfChanged()) and VST 2.4 sends it outright
/// (SetParameter()); answers the parameters that the reset leaves elsewhere than `fresh` has them, or whose texts
/// differ.
template <typename Set>
std::vector<std::string> ResetMisses(ProductRig& reset, const ProductRig& fresh, Set set)
{
    const int count = fresh->GetNumberOfVisibleParameters();
    for (int id = 0; id < count; ++id)
        set(*reset, id, fresh->GetParameter(id) < 0.5 ? 0.93 : 0.07);

    std::vector<std::string> missed;
    for (int id = 0; id < count; ++id)
    {
        const double told = static_cast<float>(reset->GetParameterDefaultValue(id));
        if (reset->GetParameterValueNameFrom01(id, told) != fresh->GetParameterValueName(id))
            missed.push_back("the text told of " + fresh->GetParameterHostTitle(id).ToUtf8());
        set(*reset, id, told);
    }
    for (int id = 0; id < count; ++id)
    {
        if (reset->GetParameter(id) != fresh->GetParameter(id) ||
            reset->GetParameterValueName(id) != fresh->GetParameterValueName(id))
        {
            missed.push_back(fresh->GetParameterHostTitle(id).ToUtf8());
        }
    }
    return missed;
}

TEST_P(HostReset, PutsEveryParameterWhereAFreshInstanceStarts)
{
    const YProductTraits& traits = *GetParam();
    const sound::Signal input = sound::Noise(8192, 0.2f);
    ProductRig fresh(traits);
    ProductRig reset(traits);
    EXPECT_THAT(
        ResetMisses(reset, fresh,
                    [](YAudioPlugin& plugin, int id, double value01) { plugin.SetParameterIfChanged(id, value01); }),
        testing::IsEmpty())
        << "a reset through changes leaves these elsewhere than a fresh instance has them";
    ProductRig outright(traits);
    EXPECT_THAT(ResetMisses(outright, fresh,
                            [](YAudioPlugin& plugin, int id, double value01) { plugin.SetParameter(id, value01); }),
                testing::IsEmpty())
        << "a reset of every value outright leaves these elsewhere than a fresh instance has them";

    const sound::Signal untouched = fresh.Process(input);
    const sound::Signal afterReset = reset.Process(input);
    if (!PlaysSomethingNewEachStart(traits.name) && untouched == ProductRig(traits).Process(input))
    {
        EXPECT_TRUE(afterReset == untouched) << "the sound after a reset differs";
        EXPECT_TRUE(outright.Process(input) == untouched) << "the sound after a reset outright differs";
        return;
    }
    // A product that plays something new each time, as the noise generator does, which seeds its noise from the
    // clock, cannot be held to a fresh instance's samples. It is held to what stays from one run to the next: its
    // level, and the level of its changes from one sample to the next, which tells how bright it sounds.
    constexpr double kToleranceDecibels = 0.5;
    const auto level = [](std::span<const float> signal) { return sound::ToDecibels(sound::Rms(signal)); };
    const auto brightness = [&level](const sound::Signal& signal) {
        sound::Signal changes(signal.size());
        std::adjacent_difference(signal.begin(), signal.end(), changes.begin());
        return level(std::span(changes).subspan(1));
    };
    EXPECT_NEAR(level(afterReset), level(untouched), kToleranceDecibels) << "the level after a reset differs";
    EXPECT_NEAR(brightness(afterReset), brightness(untouched), kToleranceDecibels)
        << "the brightness after a reset differs";
    const std::string compared = "by level and brightness, for it plays something new each time";
    RecordProperty("sound_compared", compared);
    std::cout << traits.name << ": the sound after a reset is compared " << compared << ", not sample by sample\n";
}

INSTANTIATE_TEST_SUITE_P(EveryProduct, HostReset, testing::ValuesIn(kEveryProduct),
                         [](const testing::TestParamInfo<const YProductTraits*>& product) {
                             return std::string(product.param->name);
                         });
} // namespace
