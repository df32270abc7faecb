// What a host's reset to defaults does to a plug-in whose parameters have moved: it sends each parameter the default
// that the plug-in told of, rounded to single precision, as its own value would come.

#include "EveryProduct.h"
#include "support/plugin/core/TestModule.h"
#include "support/plugin/shell/ProductRig.h"

#include <gmock/gmock.h>

TEST(HostReset, PutsEveryParameterOfEveryProductWhereAFreshInstanceStarts)
{
    const TestModule module;
    const sound::Signal input = sound::Noise(8192, 0.2f);
    for (const YProductTraits* traits : kEveryProduct)
    {
        SCOPED_TRACE(traits->name);
        ProductRig fresh(*traits);
        ProductRig reset(*traits);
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
        if (untouched == ProductRig(*traits).Process(input))
        {
            EXPECT_TRUE(reset.Process(input) == untouched) << "the sound after a reset differs";
        }
    }
}
