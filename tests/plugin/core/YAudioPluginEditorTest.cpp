#include "gui/window/system/YWindows.h"
#include "support/plugin/core/GainPlugin.h"
#include "support/plugin/core/TestModule.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>

namespace
{
/// A plug-in whose library cannot have its user interface. Like the system's box that says why, the step that finds
/// this waits, here for another thread that prepares the processing, which takes the editor lock.
class WithoutUserInterface : public GainPlugin
{
public:
    bool preparedMeanwhile = false;

protected:
    bool InitializeYWindows() override
    {
        constexpr std::chrono::seconds kLongEnough{10};
        preparing_ = std::async(std::launch::async, [this] { return InitProcessing(); });
        preparedMeanwhile = preparing_.wait_for(kLongEnough) == std::future_status::ready;
        return false;
    }

private:
    std::future<bool> preparing_; ///< kept, so that a thread kept out of the lock ends before the plug-in
};

TEST(YAudioPluginEditor, TellsWhyItHasNoUserInterfaceWithoutHoldingTheEditorLock)
{
    const TestModule module;
    ASSERT_EQ(YWindows::TryGet(), nullptr);
    WithoutUserInterface plugin;
    EXPECT_FALSE(plugin.CreateEditor());
    EXPECT_TRUE(plugin.preparedMeanwhile) << "the other thread got the editor lock only once the wait had ended";
    EXPECT_EQ(plugin.GetEditor(), nullptr);
}
} // namespace
