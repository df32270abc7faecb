// Resonant filters and stacked harmonics whose settings jump, natively, where the sanitizers watch.

#include "MovingSettings.h"

#include "EveryProduct.h"
#include "support/plugin/core/TestModule.h"
#include "support/plugin/shell/ProductRig.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string_view>

namespace
{
const YProductTraits& FindProduct(std::string_view name)
{
    for (const YProductTraits* traits : kEveryProduct)
    {
        if (traits->name == name)
            return *traits;
    }
    throw std::invalid_argument("no such product");
}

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

INSTANTIATE_TEST_SUITE_P(Products, MovingSettings, testing::ValuesIn(moving::kCases));
} // namespace
