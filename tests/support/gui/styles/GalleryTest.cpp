/*
 * Builds a table of controls by state, saves a page as a picture, and checks that the controls fit
 * into their parents. The first row creates the table and its headings, and later rows join it.
 * SavePage shows the page before it runs the stored poses, then lets the screen settle, so that
 * the capture contains them.
 */
#include "support/gui/styles/GalleryTest.h"

#include "gui/controls/labels/YStatic.h"
#include "gui/controls/scrolling/YScroller.h"
#include "gui/graphics/kernels/Blits.h"

#include <utility>

namespace
{
// Goes down the tree. A hidden or scrolled child is skipped with all that is below it; a collapsed
// one is checked itself, but its content is not.
void ExpectChildrenInside(const YControl& parent)
{
    const auto* const scroller = dynamic_cast<const YScroller*>(&parent);
    for (const YControl* child : parent.GetChildren())
    {
        if (!child->IsShowing() || child->scrollOffset != YPoint{})
            continue;
        // A scroller's content may be larger than it, even before it has been scrolled, and so may caption buttons
        // that scroll across their bar.
        const bool scrolls = (scroller != nullptr && child == &scroller->GetContainer()) ||
                             (parent.captionButtonsScroll && child->name == "CaptionPanel");
        if (!scrolls)
        {
            EXPECT_TRUE(parent.GetLocalRect().Contains(child->GetRectInParent())) << child->GetQualifiedName().ToUtf8();
        }
        if (!child->collapsed)
            ExpectChildrenInside(*child);
    }
}
} // namespace

// The parameter is a percentage: 150 gives the scale 1.5.
GalleryTest::GalleryTest() : StyledTest(GetParam() / 100.0)
{
    window.autoDetectMinimalSize = true;
    window.SetCaption("Gallery", YCaptionType::Large);
}

YLayoutGrid& GalleryTest::BeginRow(const YString& title, std::span<const State> states)
{
    if (table_ == nullptr)
    {
        // One column more than there are states, for the titles; the skipped cell is the corner
        // above them. Five states make six columns.
        table_ = &window.AddLayout<YLayoutGrid>(1 + static_cast<int>(states.size()));
        table_->space = 4;
        table_->SkipCell();
        for (const auto& [heading, state] : states)
            table_->AddLoaded(window.AddChild<YStatic>(heading, heading));
        tableStates_ = states;
    }
    // Compares the addresses of the state arrays, not their entries.
    EXPECT_EQ(tableStates_.data(), states.data()) << "a page has rows of one kind";
    table_->AddLoaded(window.AddChild<YStatic>(title, title));
    return *table_;
}

void GalleryTest::ShowUnderMouse(YControl& part)
{
    part.hovered = true;
    part.Invalidate();
}

void GalleryTest::SavePage(const std::string& name, YControl& page)
{
    Show(page);
    // The exchange empties the list first, so a second page does not run poses that refer to
    // controls of the first.
    for (const std::function<void()>& pose : std::exchange(poses_, {}))
        pose();
    screen.Settle();
    YBitmap picture = screen.CaptureWindow(page);
    // A tip that shows over the page belongs in its picture, where it lies on the screen.
    if (YControl* const tip = screen.GetTextTip().GetShownWindow(); tip != nullptr && tip->GetOwnerWindow() == &page)
    {
        const YBitmap tipPicture = screen.CaptureWindow(*tip);
        // Both corners are in screen coordinates: a tip at (130, 90) over a page at (100, 50) goes
        // to (30, 40) in the picture.
        const YPoint at = ScreenRectOf(*tip).GetTopLeft() - ScreenRectOf(page).GetTopLeft();
        const YRect area = YRect::FromSize(at, tipPicture.GetSize());
        EXPECT_TRUE(picture.GetRect().Contains(area)) << "the tip lies on the page";
        CopyBitmapRect(picture, area.Intersected(picture.GetRect()), tipPicture, {});
    }
    SavePicture(picture, "gallery-" + name + "-" + std::to_string(GetParam()));
    // Comes last, so the picture is written even if a control does not fit.
    ExpectChildrenInside(page);
}
