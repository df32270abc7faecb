// A state loaded into an instance whose parameters have moved elsewhere, as a host does when it reverts a project or
// applies a preset of its own, and the settings of a preset, a slot or a paste loaded so: every value comes back as it
// was saved, and none stays where the instance had it.

#include "EveryProduct.h"
#include "products/compressor/HaldeenTraits.h"
#include "support/plugin/core/TestModule.h"
#include "support/plugin/shell/ProductRig.h"

#include <gmock/gmock.h>

#include <fstream>
#include <iterator>
#include <random>

namespace
{
/// The preset triggers are actions, with nothing to keep.
bool IsAction(const ProductRig& rig, int id)
{
    return rig->GetParameterHostTitle(id).ToUtf8().starts_with("Preset trigger - ");
}

/// Every visible parameter but the actions to a random place.
void MoveAll(ProductRig& rig, unsigned seed)
{
    std::mt19937 random(seed);
    for (int id = 0; id < rig->GetNumberOfVisibleParameters(); ++id)
    {
        const double value = std::uniform_real_distribution(0.0, 1.0)(random);
        if (!IsAction(rig, id))
            rig->SetParameter(id, value);
    }
}

/// Each parameter that `loaded` does not have where `saved` has it, with both texts.
std::vector<std::string> Differences(const ProductRig& saved, const ProductRig& loaded)
{
    constexpr double kStepPrecision = 1e-6; // a step sequencer's levels are stored to six decimals
    std::vector<std::string> differences;
    for (int id = 0; id < saved->GetNumberOfVisibleParameters(); ++id)
    {
        if (!IsAction(saved, id) && std::abs(loaded->GetParameter(id) - saved->GetParameter(id)) > kStepPrecision)
            differences.push_back(saved->GetParameterHostTitle(id).ToUtf8() + ": " +
                                  saved->GetParameterValueName(id).ToUtf8() + " loads as " +
                                  loaded->GetParameterValueName(id).ToUtf8());
    }
    return differences;
}

class StateReload : public testing::TestWithParam<const YProductTraits*>
{
protected:
    const TestModule module;
};

TEST_P(StateReload, IntoAMovedInstanceGivesBackEveryValue)
{
    const YProductTraits& traits = *GetParam();
    // Seed 0 saves a fresh instance, whose sections at their defaults a state leaves out.
    for (const unsigned seed : {0u, 1u, 2u})
    {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        ProductRig saved(traits);
        if (seed != 0)
            MoveAll(saved, seed);

        const std::vector<std::uint8_t> state = saved->SaveState();
        ProductRig loaded(traits);
        MoveAll(loaded, seed + 10);
        ASSERT_TRUE(loaded->LoadState(state));
        EXPECT_THAT(Differences(saved, loaded), testing::IsEmpty());
        EXPECT_TRUE(loaded->SaveState() == state) << "a second save differs";

        YXMLItem preset("preset");
        saved->StoreSettings(YXMLArchive::Storing(preset));
        ProductRig applied(traits);
        MoveAll(applied, seed + 20);
        applied->LoadSettings(preset);
        EXPECT_THAT(Differences(saved, applied), testing::IsEmpty()) << "through a preset's settings";
    }
}

/// What a reset modulator keeps, where a former state leaves it out: its shape, its envelope and its synchronisation.
bool IsKeptByAModulatorsReset(const std::string& title)
{
    const std::string setting = title.substr(title.find(" - ") + 3);
    return title.starts_with("LFO ") &&
           (setting.starts_with("Shape - ") || setting.starts_with("Envelope - ") || setting == "Synchronization" ||
            setting == "Length" || setting == "Type" || setting == "Phase");
}

// States of the former form, which held only the modulators, multiparameters, MIDI controllers and note controllers in
// use, loaded into an instance whose parameters have all moved: a controller that the state leaves out is switched off
// and keeps its other settings, and a modulator or multiparameter that it leaves out shows what it shows in a new
// instance that loads the state, the settings of its targets too.
TEST(StateReloadOfTheFormerForm, SwitchesOffTheControllersItLeavesOutAndResetsItsModulators)
{
    const TestModule module;
    for (const YProductTraits* traits : {&kHaldeenTraits, &kFelzarinTraits, &kBrindossTraits})
    {
        const std::string name = traits->name;
        SCOPED_TRACE(name);
        std::ifstream file("tests/plugin/shell/fixtures/" + name + "-former.state", std::ios::binary);
        const std::vector<std::uint8_t> state{std::istreambuf_iterator<char>(file), {}};
        ProductRig fresh(*traits);
        ASSERT_TRUE(fresh->LoadState(state));

        ProductRig loaded(*traits);
        MoveAll(loaded, 3);
        std::vector<double> moved;
        for (int id = 0; id < loaded->GetNumberOfVisibleParameters(); ++id)
            moved.push_back(loaded->GetParameter(id));
        ASSERT_TRUE(loaded->LoadState(state));

        // The record of a controller's setting is its title without the setting's name; each one begins with Enabled.
        std::string record;
        bool held = false;
        int leftOut = 0;
        for (int id = 0; id < loaded->GetNumberOfVisibleParameters(); ++id)
        {
            const std::string title = loaded->GetParameterHostTitle(id).ToUtf8();
            if (title.starts_with("LFO ") || title.starts_with("MultiParameter "))
            {
                if (!IsKeptByAModulatorsReset(title))
                {
                    EXPECT_EQ(loaded->GetParameter(id), fresh->GetParameter(id)) << title;
                    EXPECT_EQ(loaded->GetParameterValueName(id), fresh->GetParameterValueName(id)) << title;
                }
                continue;
            }
            if (!title.starts_with("MIDI controllers - ") && !title.starts_with("MIDI note controllers - "))
                continue;

            if (title.ends_with(" Enabled"))
            {
                record = title.substr(0, title.rfind(' '));
                held = fresh->GetParameter(id) == 1.0;
                leftOut += held ? 0 : 1;
            }
            ASSERT_TRUE(title.starts_with(record)) << title;
            const double expected = held ? fresh->GetParameter(id) : title.ends_with(" Enabled") ? 0.0 : moved[id];
            EXPECT_NEAR(loaded->GetParameter(id), expected, 1e-9)
                << title << (held ? ", held by the state" : ", left out");
        }
        EXPECT_GT(leftOut, 10);
        EXPECT_LT(leftOut, 64);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryProduct, StateReload, testing::ValuesIn(kEveryProduct),
                         [](const testing::TestParamInfo<const YProductTraits*>& product) {
                             return std::string(product.param->name);
                         });
} // namespace
