/*
 * Checks how the strip of meters is put together from its sources and how levels reach it. Levels
 * are raised on shared objects, and the strip's Update carries them into the meters. The optional
 * sources decide which meters, spacers and scales appear, and in which order.
 */
#include "gui/meters/ActivePresetsMetersControl.h"
#include "gui/meters/MeterAxes.h"
#include "gui/meters/MeterStrip.h"
#include "support/gui/window/WindowTest.h"

namespace
{
using ActivePresetsMetersTest = WindowTest;

/// What the strip holds from left to right: meters by name, scales and spacers by kind.
std::vector<std::string> Order(const YControl& control)
{
    std::vector<std::string> order;
    for (const YControl* child : control.GetChildren())
    {
        // The logarithmic kind is asked for first, so a scale that answers to both casts is listed
        // as "log". What is no scale goes by its name, which is how "Spacer" gets into the list.
        if (dynamic_cast<const YPeakMeter::AxisdBLogarithmic*>(child) != nullptr)
            order.push_back("log");
        else if (dynamic_cast<const YPeakMeter::AxisdB*>(child) != nullptr)
            order.push_back("dB");
        else
            order.push_back(child->GetName().ToUtf8());
    }
    return order;
}

TEST_F(ActivePresetsMetersTest, TheGainReductionLeadsAndTheSideChainSitsBetweenInAndOut)
{
    ActivePresetsMetersControl::Levels input;
    ActivePresetsMetersControl::Levels output;
    ActivePresetsMetersControl::Levels sideChain;
    ActivePresetsMetersControl::Levels reductions;
    const struct
    {
        // Input and output are required; the side chain and the reductions are given by pointer,
        // and null leaves their meter out.
        ActivePresetsMetersControl::Sources sources;
        std::vector<std::string> order;
    } cases[] = {
        {{input, output}, {"dB", "In", "Spacer", "Out", "dB"}},
        {{input, output, &sideChain}, {"dB", "In", "Spacer", "Side", "Spacer", "Out", "dB"}},
        {{input, output, &sideChain, &reductions},
         {"log", "R", "Spacer", "dB", "In", "Spacer", "Side", "Spacer", "Out"}},
    };
    for (const auto& c : cases)
    {
        // A new strip for each case keeps the counts apart. It is declared before the control and
        // so outlives it.
        MeterStrip strip;
        ActivePresetsMetersControl meters(&window, strip, c.sources);
        EXPECT_EQ(Order(meters), c.order);
        EXPECT_EQ(meters.GetName(), "Meters");
        // Spacers stand between meters, so there is one meter more than spacers: 2 for the first
        // case, 4 for the last. Scales do not count as items.
        EXPECT_EQ(strip.GetItemCount(), static_cast<int>(std::ranges::count(c.order, "Spacer")) + 1);
    }
}

TEST_F(ActivePresetsMetersTest, TheMetersFollowWhatIsPublished)
{
    ActivePresetsMetersControl::Levels input;
    ActivePresetsMetersControl::Levels output;
    ActivePresetsMetersControl::Levels reductions;
    MeterStrip strip;
    ActivePresetsMetersControl meters(&window, strip, {input, output, nullptr, &reductions}, kStereoMeters);
    strip.SetChannels(2, 48000.0);
    input.Raise(1, 0.5f);
    // The raised values are exact in binary, so they can be compared with EXPECT_EQ after going
    // from float to double. Different channels are raised so that swapped channels would show.
    output.Raise(0, 0.25f);
    reductions.Raise(1, 0.75f);
    strip.Update();
    EXPECT_EQ(meters.GetInputMeter().GetChannelPeak(1), 0.5);
    EXPECT_EQ(meters.GetOutputMeter().GetChannelPeak(0), 0.25);
    EXPECT_EQ(meters.GetReductionMeter()->GetChannelPeak(0), 0.0);
    EXPECT_EQ(meters.GetReductionMeter()->GetChannelPeak(1), 0.75);
    EXPECT_EQ(meters.GetReductionMeter()->floorDecibels, -20.0);
}
} // namespace
