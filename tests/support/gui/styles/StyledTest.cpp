#include "support/gui/styles/StyledTest.h"

#include "gui/controls/scrolling/YScrollBar.h"
#include "gui/controls/scrolling/YScroller.h"

namespace
{
YXMLItem ScaleConfiguration(double scale)
{
    YXMLItem configuration;
    configuration.SetAttributeDouble("ResizeX", scale);
    configuration.SetAttributeDouble("ResizeY", scale);
    return configuration;
}
} // namespace

std::unique_ptr<YTexturedStyle> MakeStandardStyle(double scale)
{
    const std::span<const uint8_t> blob = GetLibraryResources();
    YMemoryStream stream(blob.data(), static_cast<std::int32_t>(blob.size()));
    YResourceTable library;
    library.ReadFromMemoryStream(stream);

    auto style = std::make_unique<YTexturedStyle>();
    style->LoadResources(*library.Find("ystyle").Open());

    style->YBaseStyle::LoadConfiguration(ScaleConfiguration(scale));
    return style;
}

StyledTest::StyledTest(double scale)
    : WindowTest(MakeStandardStyle(scale)), style(static_cast<YTexturedStyle&>(windows.GetDefaultStyle()))
{
    RegisterResourceBlob(GetLibraryResources());
    module.LoadGlobalResources();
}

StyledTest::~StyledTest()
{
    RegisterResourceBlob({});
}

void StyledTest::Rescale(double scale)
{
    style.YBaseStyle::LoadConfiguration(ScaleConfiguration(scale));
    style.ApplyDefinition();
    screen.Settle();
}

bool StyledTest::ScrollIntoView(const YControl& control, const YScroller& view)
{
    constexpr int kMostNotches = 100;
    const auto inView = [&] { return ScreenRectOf(view).Contains(ScreenRectOf(control)); };
    // Over the bar: the controls in the view may take the wheel for themselves.
    for (int notch = 0; notch < kMostNotches && !inView(); ++notch)
        Wheel(view.GetVerticalBar(), ScreenRectOf(control).top < ScreenRectOf(view).top ? 1 : -1);
    return inView();
}

void StyledTest::ExpectEachInReach(const std::vector<const YControl*>& controls, const YScroller& view)
{
    const YRect area = screen.workArea;
    for (const YControl* control : controls)
    {
        EXPECT_TRUE(ScrollIntoView(*control, view)) << control->GetQualifiedName().ToUtf8();
        EXPECT_TRUE(area.Contains(ScreenRectOf(*control))) << control->GetQualifiedName().ToUtf8();
    }
}
