/*
 * Runs a plug-in's audio processing on a second thread while the test's own thread opens the
 * editor, changes the first multiparameter through its window and destroys the editor again, round
 * after round. Both threads work on the one rig. The audio thread starts before the first editor
 * exists and is joined after the last is gone, so building and tearing down overlap with
 * processing too.
 */
#include "core/threads/YLockGuard.h"
#include "gui/controls/buttons/YButton.h"
#include "gui/dialogs/InstallDialogs.h"
#include "gui/editors/InstallEditors.h"
#include "gui/lists/InstallLists.h"
#include "plugin/core/editor/YEditor.h"
#include "plugin/modulators/YMultiParameterSet.h"
#include "plugin/modulators/editor/MultiParameterEditor.h"
#include "products/oscillator/BrindossTraits.h"
#include "support/TestSignals.h"
#include "support/gui/styles/StyledTest.h"
#include "support/plugin/shell/ProductRig.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace
{
/// Edits a multiparameter's targets and banks in its window while another thread processes audio, as a host does.
/// Under TSan, any touch of the same memory without order is a failure.
class MultiParameterUnderAudio : public StyledTest
{
protected:
    MultiParameterUnderAudio()
    {
        InstallLists(windows.popups);
        InstallDialogs(windows.popups);
        InstallEditors(windows.popups);
        rig->GetActivePresets().editMode = true;
    }

    void StartAudio()
    {
        audio_ = std::thread([this] {
            const sound::Signal input = sound::Noise(ProductRig::kBlockLength, 0.5f);
            std::array<float, ProductRig::kBlockLength> left{};
            // Relaxed order is enough: the flag only ends the loop and publishes no other data,
            // and join() orders the thread's work before whatever follows it.
            while (!stop_.load(std::memory_order_relaxed))
            {
                rig.ProcessBlock(input, left);
                // A host's blocks come about every 10 ms and leave the other threads time in between.
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        });
    }

    // Has to run before the fixture is destroyed, since destroying a std::thread that is still
    // joinable terminates the program.
    void Stop()
    {
        stop_ = true;
        audio_.join();
    }

    ProductRig rig{kBrindossTraits};

private:
    std::thread audio_;
    std::atomic<bool> stop_ = false;
};

TEST_F(MultiParameterUnderAudio, EditsTargetsAndBanksWhileAudioRuns)
{
    constexpr int kRounds = 6;
    YMultiParameter& multi = rig->GetMultiParameters()[0];
    StartAudio();
    for (int round = 0; round < kRounds; ++round)
    {
        ASSERT_TRUE(rig->CreateEditor());
        rig->SetEditorOpen(true);
        Show(*rig->GetEditor());
        Find<YButton>(*rig->GetEditor(), "multiparam0").Click();
        screen.Settle();
        auto* window = dynamic_cast<MultiParameterEditor*>(&ActiveWindow());
        ASSERT_NE(window, nullptr);
        window->GetTargets().AddTarget(rig.Find("Wet"));
        window->GetTargets().AddTarget(rig.Find("Width"));
        {
            // The mode is written directly here, not through the window, so the test takes the
            // lock itself. The block releases it before the window's calls below.
            const YLockGuard guard(multi.GetLock());
            // Rounds 0, 2 and 4 set Banks, rounds 1, 3 and 5 Normal; OnSortBanks() below gets true
            // in the Banks rounds.
            multi.mode = round % 2 == 0 ? YMultiParameterMode::Banks : YMultiParameterMode::Normal;
        }
        window->Actualise();
        window->OnSaveBank(1);
        window->OnLoadBank(1);
        window->OnReverseBanks();
        window->OnSortBanks(round % 2 == 0);
        window->OnProcessButton(0);
        window->OnMoveBank(2);
        window->GetTargets().Select(1);
        window->GetTargets().DeleteSelected();
        screen.Settle();
        // The editor goes with its windows open.
        rig->SetEditorOpen(false);
        rig->DestroyEditor();
    }
    Stop();
}
} // namespace
