// What a host's reset to defaults does to a plug-in whose parameters have moved: it sends each parameter the default
// that the plug-in told of, rounded to single precision, as its own value would come.

#include "EveryProduct.h"
#include "support/SoundMeasurement.h"
#include "support/plugin/core/TestModule.h"
#include "support/plugin/shell/ProductRig.h"

#include <gmock/gmock.h>

namespace
{
class HostReset : public testing::TestWithParam<const YProductTraits*>
{
protected:
    const TestModule module;
};

TEST_P(HostReset, PutsEveryParameterWhereAFreshInstanceStarts)
{
    const YProductTraits& traits = *GetParam();
    const sound::Signal input = sound::Noise(8192, 0.2f);
    ProductRig fresh(traits);
    ProductRig reset(traits);
    const int count = fresh->GetNumberOfVisibleParameters();
    for (int id = 0; id < count; ++id)
        reset->SetParameterIfChanged(id, fresh->GetParameter(id) < 0.5 ? 0.93 : 0.07);

    std::vector<std::string> retold;
    for (int id = 0; id < count; ++id)
    {
        const double told = static_cast<float>(reset->GetParameterDefaultValue(id));
        if (reset->GetParameterValueNameFrom01(id, told) != fresh->GetParameterValueName(id))
            retold.push_back(fresh->GetParameterHostTitle(id).ToUtf8());
        reset->SetParameterIfChanged(id, told);
    }
    std::vector<std::string> moved;
    for (int id = 0; id < count; ++id)
    {
        if (reset->GetParameter(id) != fresh->GetParameter(id) ||
            reset->GetParameterValueName(id) != fresh->GetParameterValueName(id))
        {
            moved.push_back(fresh->GetParameterHostTitle(id).ToUtf8());
        }
    }
    EXPECT_THAT(retold, testing::IsEmpty()) << "the texts of defaults differ from those of a fresh instance";
    EXPECT_THAT(moved, testing::IsEmpty()) << "a reset leaves these elsewhere than a fresh instance has them";

    const sound::Signal untouched = fresh.Process(input);
    const sound::Signal afterReset = reset.Process(input);
    if (untouched == ProductRig(traits).Process(input))
    {
        EXPECT_TRUE(afterReset == untouched) << "the sound after a reset differs";
        return;
    }
    // A product that plays something new each time, as the noise generator does, which seeds its noise from the
    // clock, is held to the level of a fresh instance's sound, not to its samples.
    constexpr double kToleranceDecibels = 0.5;
    EXPECT_NEAR(sound::ToDecibels(sound::Rms(afterReset)), sound::ToDecibels(sound::Rms(untouched)), kToleranceDecibels)
        << traits.name << " plays something new each time, so its sound after a reset is compared by its level only";
}

INSTANTIATE_TEST_SUITE_P(EveryProduct, HostReset, testing::ValuesIn(kEveryProduct),
                         [](const testing::TestParamInfo<const YProductTraits*>& product) {
                             return std::string(product.param->name);
                         });
} // namespace
