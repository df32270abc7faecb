// A host's reset of random settings to every default in one block, beside the two settings.

#include "EveryHosting.h"
#include "RandomSettingsSurvey.h"

#include <gtest/gtest.h>

#include <array>
#include <string_view>

namespace
{
using namespace survey;

/// The products whose reset the survey still finds playing louder or stepping, likewise: none now.
constexpr std::array<std::string_view, 0> kResetsNotYetQuiet{};

TEST_P(RandomSettingsResets, PlayNoLouderAndStepNoMoreThanEitherSetting)
{
    HearResets(false);
}

INSTANTIATE_TEST_SUITE_P(EveryProduct, RandomSettingsResets, testing::ValuesIn(EveryProductIn<Hosting>(kResetFormats)),
                         [](const testing::TestParamInfo<Hosting>& hosting) {
                             return NameOf(*hosting.param.product, hosting.param.host, kResetsNotYetQuiet);
                         });
} // namespace
