#include "EveryProduct.h"
#include "gui/controls/buttons/YButton.h"
#include "gui/meters/MeterStrip.h"
#include "gui/meters/YBarMeter.h"
#include "gui/meters/YPeakMeter.h"
#include "plugin/core/editor/YEditor.h"
#include "support/SoundMeasurement.h"
#include "support/TestSignals.h"
#include "support/gui/styles/StyledTest.h"
#include "support/plugin/shell/ProductEditorRig.h"

#include <algorithm>
#include <string_view>

namespace
{
using namespace sound;

/// Meters that show the peak of what the product hears, and the products whose output is their own sound.
constexpr std::string_view kPeakMeters[] = {"In", "Peak", "True peak", "True", "M/S"};
constexpr std::string_view kLoudnessMeters[] = {"Momentary", "Short-term", "Integrated", "LU"};
constexpr std::string_view kGenerators[] = {"Felzarin", "Brindoss"};

bool IsIn(std::span<const std::string_view> names, std::string_view name)
{
    return std::ranges::find(names, name) != names.end();
}

void CollectMeters(YControl& root, std::vector<YPeakMeter::Item*>& meters)
{
    if (auto* meter = dynamic_cast<YPeakMeter::Item*>(&root))
        meters.push_back(meter);
    for (YControl* child : root.GetChildren())
        CollectMeters(*child, meters);
}

/// The read-out below the bars, or the caption of the first bar where each bar has its own.
std::string Reading(const YPeakMeter::Item& meter)
{
    if (meter.GetReadOut() != nullptr)
        return meter.GetReadOut()->GetContent().GetText().ToUtf8();
    return meter.GetChannelBar(0).GetTextButton()->GetContent().GetText().ToUtf8();
}

/// Every product, as it comes and upsampled four times.
std::vector<std::pair<const YProductTraits*, int>> Cases()
{
    std::vector<std::pair<const YProductTraits*, int>> cases;
    for (const YProductTraits* traits : kEveryProduct)
    {
        for (const int factor : {1, 4})
            cases.emplace_back(traits, factor);
    }
    return cases;
}

/// Every product's meters and read-outs in its open editor, its active presets' meters included, while a host plays
/// through it.
class SilenceReadings : public StyledTest
{
protected:
    void Play(ProductRig& rig, const Signal& signal)
    {
        constexpr std::size_t kIdleFrames = 2400; // 50 ms
        for (std::size_t start = 0; start < signal.size(); start += kIdleFrames)
        {
            const std::size_t end = std::min(signal.size(), start + kIdleFrames);
            rig.Process(Signal(signal.begin() + start, signal.begin() + end));
            rig->ProcessUpdate();
            Wait(50);
        }
    }
};

TEST_F(SilenceReadings, DigitalSilenceReadsSilenceAndAQuietSineItsLevel)
{
    constexpr double kRate = ProductRig::kSampleRate;
    // Upsampling filters add the offset again.
    for (const auto& [traits, factor] : Cases())
    {
        SCOPED_TRACE(std::string(traits->name) + " upsampled " + std::to_string(factor));
        WriteWetActivePresets(traits->name);
        ProductRig rig(*traits);
        rig->SetUpsamplingFactor(factor);
        Show(rig.OpenEditor());
        std::vector<YPeakMeter::Item*> meters;
        CollectMeters(*rig->GetEditor(), meters);
        const auto expect = [&](const char* after, auto expected) {
            for (const YPeakMeter::Item* meter : meters)
            {
                const std::string name = meter->GetName().ToUtf8();
                if (const std::optional<std::string> text = expected(name))
                {
                    EXPECT_EQ(Reading(*meter), *text) << name << " after " << after;
                }
            }
        };
        const bool generates = IsIn(kGenerators, traits->name);

        // The host's buffers carry the denormal guard's offset, and the effects their own, none of which is heard.
        Play(rig, Silence(Frames(1.0, kRate)));
        expect("silence", [&](const std::string& name) -> std::optional<std::string> {
            if (generates && name == "Out")
                return std::nullopt;
            return "silence";
        });

        Play(rig, Sine(1000.0, kRate, Frames(1.0, kRate), FromDecibels(-60.0)));
        expect("a sine", [](const std::string& name) -> std::optional<std::string> {
            return IsIn(kPeakMeters, name) ? std::optional<std::string>("-60.0") : std::nullopt;
        });
        for (const YPeakMeter::Item* meter : meters)
        {
            const std::string name = meter->GetName().ToUtf8();
            if (IsIn(kLoudnessMeters, name))
            {
                EXPECT_NE(Reading(*meter), "silence") << name;
            }
        }

        // A click on a read-out starts its peaks again, once the sine's tail has died away.
        Play(rig, Silence(Frames(2.0, kRate)));
        for (YPeakMeter::Item* meter : meters)
        {
            if (meter->GetStrip() != nullptr)
                meter->GetStrip()->ResetPeaks();
        }
        Play(rig, Silence(Frames(0.5, kRate)));
        expect("a reset", [&](const std::string& name) -> std::optional<std::string> {
            if (IsIn(kPeakMeters, name) || (name == "Out" && !generates))
                return "silence";
            return std::nullopt;
        });
        rig->DestroyEditor();
    }
}
} // namespace
