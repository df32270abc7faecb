#include "gui/meters/MeterAxes.h"
#include "gui/controls/labels/YStatic.h"
#include "gui/graphs/axes/YStaticAxis.h"
#include "support/gui/window/WindowTest.h"

namespace
{
using MeterAxesTest = WindowTest;

std::vector<YString> Labels(const YAxisRendererList& renderer)
{
    std::vector<YString> labels;
    for (const YAxisMark& mark : renderer.GetMarks())
        labels.push_back(mark.label.GetText());
    return labels;
}

TEST_F(MeterAxesTest, ALogarithmicScaleTakesAQuarterOfItsRangeAsTheStepItIsNotGiven)
{
    const struct
    {
        double minimum;
        int step;
        std::vector<YString> labels;
    } cases[] = {
        {-20.0, 0, {"-20 dB", "-15 dB", "-10 dB", "-5 dB", "0 dB"}},
        {-21.0, 0, {"-20 dB", "-15 dB", "-10 dB", "-5 dB", "0 dB"}},
        {-22.0, 0, {"-18 dB", "-12 dB", "-6 dB", "0 dB"}},
        {-20.0, 10, {"-20 dB", "-10 dB", "0 dB"}},
    };
    for (const auto& c : cases)
    {
        auto& axis = window.AddChild<YPeakMeter::AxisdBLogarithmic>(c.minimum, 0.0, c.step);
        EXPECT_EQ(Labels(axis.GetRenderer()), c.labels) << c.minimum << " " << c.step;
        EXPECT_EQ(axis.GetClientControl(), axis.GetAxis());
        EXPECT_EQ(axis.GetAxis()->GetName(), "dB");
    }

    auto& loudness = YPeakMeter::AxisdBLogarithmic::Create(window);
    EXPECT_EQ(Labels(loudness.GetRenderer()).front(), "-36 dB");
    EXPECT_EQ(Labels(loudness.GetRenderer()).back(), "18 dB");
    EXPECT_EQ(loudness.GetRenderer().GetMarks().size(), 10u);
}

TEST_F(MeterAxesTest, TheAxisPanelKeepsTheCaptionAndReadOutPlacesOfAnItem)
{
    for (const bool narrow : {false, true})
    {
        YPeakMeter::AxisBase panel(&window, kEditorMeters, narrow);
        ASSERT_EQ(panel.GetChildren().GetCount(), 2);
        auto& name = Find<YStatic>(panel, "name");
        auto& readOut = Find<YStatic>(panel, "Content");
        EXPECT_EQ(name.GetContent().GetText(), "");
        EXPECT_EQ(name.minimalClientSize.width, narrow ? 21 : 32);
        EXPECT_EQ(readOut.GetContent().GetText(), " ");
        EXPECT_EQ(readOut.font, YStdFont::Small);
        EXPECT_EQ(readOut.minimalClientSize.height, 16);
        EXPECT_EQ(readOut.layoutRatio, (YPoint{0, 0}));
        EXPECT_TRUE(panel.useParentHelp && name.useParentHelp && readOut.useParentHelp);
    }
}
} // namespace
