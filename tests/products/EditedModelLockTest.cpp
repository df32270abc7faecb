#include "dsp/signal/generator/YSignalGenerator.h"
#include "products/analyzer/DrovikAudioEffectPlugin.h"
#include "products/analyzer/DrovikTraits.h"
#include "products/autopan/WendrixTraits.h"
#include "products/equalizer/TolvanetAudioEffectPlugin.h"
#include "products/equalizer/TolvanetTraits.h"
#include "products/flanger/SperrowTraits.h"
#include "products/freqshifter/PirrowenTraits.h"
#include "products/oscillator/BrindossTraits.h"
#include "products/phaser/YelvaroTraits.h"
#include "products/ringmodulator/TassebryTraits.h"
#include "products/tremolo/CorvashTraits.h"
#include "products/vibrato/KestlinTraits.h"
#include "support/gui/styles/StyledTest.h"
#include "support/plugin/shell/ProductRig.h"

#include <ostream>
#include <string>
#include <variant>
#include <vector>

namespace
{
struct EditedModels
{
    const YProductTraits* traits;
    int count; ///< the models of the effect that its editor or a host thread may change

    friend void PrintTo(const EditedModels& models, std::ostream* out) { *out << models.traits->name; }
};

/// The lock that each model's edits take: that of every signal generator among the special parameters, which the
/// shape editors and the host's special-parameter handles change, and that of the products' own models.
std::vector<const YSynchronizer*> LocksOfEditedModels(YPlugin& effect)
{
    std::vector<const YSynchronizer*> locks;
    for (const YSpecialParameterDescription& special : effect.GetDescription().specialParameters)
    {
        if (YSignalGenerator* const* const generator = std::get_if<YSignalGenerator*>(&special.object))
            locks.push_back(&(*generator)->GetLock());
    }
    if (auto* const equalizer = dynamic_cast<TolvanetAudioEffectPlugin*>(&effect))
    {
        locks.push_back(&equalizer->GetEqualizer().GetLock());
        locks.push_back(&equalizer->GetAnalyzer().GetLock());
    }
    if (auto* const analyzer = dynamic_cast<DrovikAudioEffectPlugin*>(&effect))
        locks.push_back(&analyzer->GetAnalyzer().GetLock());
    return locks;
}

class EditedModelLock : public StyledTest, public testing::WithParamInterface<EditedModels>
{
};

TEST_P(EditedModelLock, IsTheProcessingLockEvenBeforeTheFirstPrepare)
{
    // A host may open the editor, and the user drag a band or a shape's point, or set a value from another thread,
    // before it first starts the processing.
    ProductRig rig(*GetParam().traits, ProductRig::kSampleRate, false);
    const YSynchronizer* const processing = &rig->GetProcessingLock();
    for (const bool prepared : {false, true})
    {
        if (prepared)
            rig.Prepare();
        const std::vector<const YSynchronizer*> locks = LocksOfEditedModels(rig->GetEffect());
        ASSERT_EQ(std::ssize(locks), GetParam().count);
        for (const YSynchronizer* const lock : locks)
            EXPECT_EQ(lock, processing) << (prepared ? "after" : "before") << " the first Prepare";
    }
}

INSTANTIATE_TEST_SUITE_P(Products, EditedModelLock,
                         testing::Values(EditedModels{&kTolvanetTraits, 2}, EditedModels{&kDrovikTraits, 1},
                                         EditedModels{&kBrindossTraits, 1}, EditedModels{&kPirrowenTraits, 1},
                                         EditedModels{&kTassebryTraits, 2}, EditedModels{&kKestlinTraits, 1},
                                         EditedModels{&kSperrowTraits, 1}, EditedModels{&kYelvaroTraits, 1},
                                         EditedModels{&kCorvashTraits, 1}, EditedModels{&kWendrixTraits, 1}),
                         [](const testing::TestParamInfo<EditedModels>& each) {
                             return std::string(each.param.traits->name);
                         });
} // namespace
