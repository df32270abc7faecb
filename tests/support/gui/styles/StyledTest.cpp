/*
 * Builds the standard style from the library's embedded resources and gives tests a fixture that
 * uses it. The fixture registers the same blob for its module and replaces it with an empty one at
 * the end. The helpers act on windows that are already shown: they scroll by wheel events and read
 * the rectangles again after each one, or sort the controls of a tree by where they lie.
 */
#include "support/gui/styles/StyledTest.h"

#include "gui/controls/buttons/YButton.h"
#include "gui/controls/buttons/YCheckBox.h"
#include "gui/controls/scrolling/YScrollBar.h"
#include "gui/controls/scrolling/YScroller.h"
#include "gui/controls/values/YControlValue.h"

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

    // The qualified name calls the base's version directly, even if a derived style overrides it.
    // The configuration holds nothing but the two scale factors.
    style->YBaseStyle::LoadConfiguration(ScaleConfiguration(scale));
    return style;
}

// The cast holds because the default style is the one that MakeStandardStyle has just made.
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
    // The new factors must be in place before the definition is applied, and the screen settles
    // last so that callers see the finished layout.
    style.YBaseStyle::LoadConfiguration(ScaleConfiguration(scale));
    style.ApplyDefinition();
    screen.Settle();
}

bool StyledTest::ScrollIntoView(const YControl& control, const YScroller& view)
{
    // Ends the loop for a control that no amount of scrolling brings into the view.
    constexpr int kMostNotches = 100;
    // Beside the bars, which lie over the container. A control longer than the view fills it along that side.
    const auto shownRect = [&view] { return view.clientRect.Translated(view.GetScreenOrigin()); };
    // With a view from 0 to 100, a control from 20 to 60 fits because it lies inside. One of
    // length 150 fits at -30 to 120, where it covers the view, but not at 10 to 160.
    const auto fits = [](int shownStart, int shownEnd, int start, int end) {
        return end - start <= shownEnd - shownStart ? shownStart <= start && end <= shownEnd
                                                    : start <= shownStart && shownEnd <= end;
    };
    const auto fitsDown = [&] {
        return fits(shownRect().top, shownRect().bottom, ScreenRectOf(control).top, ScreenRectOf(control).bottom);
    };
    const auto inView = [&] {
        return fitsDown() &&
               fits(shownRect().left, shownRect().right, ScreenRectOf(control).left, ScreenRectOf(control).right);
    };
    // Over a bar: the controls in the view may take the wheel for themselves. Down first, then across.
    for (int notch = 0; notch < kMostNotches && !inView(); ++notch)
    {
        // The signs differ between the bars: a control above the view gets 1 on the vertical bar,
        // one to the left of it gets -1 on the horizontal bar.
        const YRect shown = shownRect();
        const YRect wanted = ScreenRectOf(control);
        if (!fitsDown() || !view.GetHorizontalBar().visible)
            Wheel(view.GetVerticalBar(), wanted.top < shown.top ? 1 : -1);
        else
            Wheel(view.GetHorizontalBar(), wanted.left < shown.left ? -1 : 1);
    }
    return inView();
}

void StyledTest::ExpectEachInReach(const std::vector<const YControl*>& controls, const YScroller& view)
{
    const YRect area = screen.workArea;
    for (const YControl* control : controls)
    {
        EXPECT_TRUE(ScrollIntoView(*control, view)) << control->GetQualifiedName().ToUtf8();
        // What shows of it, for one longer than the view.
        EXPECT_TRUE(area.Contains(ScreenRectOf(*control).Intersected(ScreenRectOf(view))))
            << control->GetQualifiedName().ToUtf8();
    }
}

StyledTest::WorkedControls StyledTest::FindWorkedControls(const YControl& root, const YControl& part)
{
    // Tests the given control first and then its ancestors up to the top of the tree, past `root`
    // if that has a parent.
    const auto within = [](const YControl* control, auto test) {
        for (; control != nullptr; control = control->GetParent())
        {
            if (test(*control))
                return true;
        }
        return false;
    };
    WorkedControls found;
    for (const YControl* control : FindShown<YButton, YCheckBox, YControlValue>(root))
    {
        // Starts at the parent, so a control that is itself collapsed still counts, and only what
        // lies inside one is left out.
        if (within(control->GetParent(), [](const YControl& holder) { return holder.collapsed; }))
            continue;
        // Starts at the control itself, so `part` counts as lying in itself.
        const bool inPart = within(control, [&part](const YControl& holder) { return &holder == &part; });
        (inPart ? found.inPart : found.others).push_back(control);
    }
    return found;
}
