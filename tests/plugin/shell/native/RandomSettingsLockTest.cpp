// Random settings read and blend stored presets, which takes long for a large store; the host's threads must not wait
// for the processing lock meanwhile.

#include "core/random/YRandomGenerator.h"
#include "core/threads/YLockGuard.h"
#include "plugin/effect/YEffectRandomizer.h"
#include "plugin/modulators/YModulatorSet.h"
#include "plugin/modulators/lfo/YLFO.h"
#include "products/oscillator/BrindossTraits.h"
#include "support/plugin/core/TestModule.h"
#include "support/plugin/shell/ProductRig.h"
#include "support/standins/data/FileOpenWatch.h"

#include <gtest/gtest.h>

#include <functional>
#include <thread>

namespace
{
class StoreReads : public testing::Test
{
protected:
    static constexpr std::uint32_t kSeed = 7;

    StoreReads()
    {
        // The tosses of a coin that decide whether the modulators read their store come out alike on every run.
        YRandomGenerator::Seed(kSeed);
        YLFO& lfo = rig->GetModulators()[0];
        for (const char* name : {"Wander", "Roam", "Drift"})
        {
            lfo.frequency.real.value = name[0] / 100.0;
            EXPECT_TRUE(lfo.presets.AddPreset([name](const YString&) { return std::optional<YString>(name); }));
        }
        for (const char* name : {"Bright", "Dark", "Thin"})
            EXPECT_TRUE(rig->GetPresets()->AddPreset([name](const YString&) { return std::optional<YString>(name); }));

        // Another thread tries the lock at each file that is opened, as the host's would at that moment.
        WatchFileOpens([this](const YString&) {
            ++opened;
            std::thread([this] {
                const YTryLockGuard guard(rig->GetProcessingLock());
                if (!guard.IsHeld())
                    ++openedUnderLock;
            }).join();
        });
    }

    ~StoreReads() override { WatchFileOpens({}); }

    /// The files opened by the action and those of them opened while the lock was held, from a few tries.
    std::pair<int, int> Count(const std::function<void()>& action)
    {
        opened = 0;
        openedUnderLock = 0;
        constexpr int kTries = 8; // some actions read the store only at the toss of a coin
        for (int attempt = 0; attempt < kTries; ++attempt)
            action();
        return {opened, openedUnderLock};
    }

    TestModule module;
    ProductRig rig{kBrindossTraits};
    int opened = 0;
    int openedUnderLock = 0;
};

TEST_F(StoreReads, OfRandomSettingsTakePlaceWhileTheProcessingLockIsFree)
{
    YModulatorSet& modulators = rig->GetModulators();
    modulators[0].SetEnabled(true);
    const std::vector<std::pair<const char*, std::function<void()>>> actions{
        {"a modulator", [&] { modulators[0].Randomize(); }},
        {"the modulators", [&] { modulators.Randomize(); }},
        {"the modulators that are on",
         [&] {
             modulators[0].SetEnabled(true);
             modulators.RandomizeEnabled();
         }},
        {"the plug-in", [&] { rig->GetRandomizer().Randomize(YEffectRandomizer::Method::FromPresets); }},
    };
    for (const auto& [what, action] : actions)
    {
        const auto [opened, underLock] = Count(action);
        EXPECT_GT(opened, 0) << what;
        EXPECT_EQ(underLock, 0) << what;
    }
}
} // namespace
