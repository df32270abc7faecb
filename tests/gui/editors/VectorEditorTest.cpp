/*
 * Checks a control that edits a direction: the mouse points it, code sets it, and text or XML
 * loads it. The fixture places one editor in a window and counts its change events, which mouse
 * input raises and SetVector does not. Vectors come out with length 1, or as zero when there is no
 * direction.
 */
#include "data/xml/YXMLItem.h"
#include "gui/editors/InstallEditors.h"
#include "gui/editors/vector/YVector2DEditor.h"
#include "support/gui/window/WindowTest.h"

namespace
{
using testing::DoubleNear;
using testing::FieldsAre;

// One divided by the square root of two: either component of a unit vector at 45 degrees.
constexpr double kHalfRoot = 0.70710678118654752;

class VectorEditorTest : public WindowTest
{
protected:
    VectorEditorTest()
    {
        editor.controlType = YControlType::NoBackground; // no border: the content is the whole 100 x 60
        editor.onChange.Connect(&window, [this] { ++changes; });
    }

    // The middle pixel of 100 x 60 in whole numbers: 99 / 2 = 49 and 59 / 2 = 29.
    static constexpr YPoint kCenter{49, 29};

    /// Within rounding.
    static auto Near(double x, double y) { return FieldsAre(DoubleNear(x, 1e-12), DoubleNear(y, 1e-12)); }

    // Both corners belong to the rectangle, so 10 to 109 is 100 pixels and 10 to 69 is 60.
    YVector2DEditor& editor = Place<YVector2DEditor>({10, 10, 109, 69}, "direction");
    int changes = 0;
};

TEST_F(VectorEditorTest, PointsTowardsAPressOrADragAndPostsEachStep)
{
    Show();
    Press(editor, kCenter + YPoint{10, -10});
    EXPECT_THAT(editor.GetVector(), Near(kHalfRoot, -kHalfRoot));
    // The offset from the centre becomes (10 - 10, -10 + 30) = (0, 20), straight down, which is
    // (0, 1) while y counts downwards.
    MoveBy({-10, 30});
    EXPECT_THAT(editor.GetVector(), Near(0, 1));
    Release();
    // One for the press and one for the move; the release adds none.
    EXPECT_EQ(changes, 2);

    editor.SetUpward(true);
    // The same spot as the first press now gives a positive y, since upward counts as positive.
    Click(editor, kCenter + YPoint{10, -10});
    EXPECT_THAT(editor.GetVector(), Near(kHalfRoot, kHalfRoot));

    // A press on the centre has no direction and gives the zero vector.
    Click(editor, kCenter);
    EXPECT_EQ(editor.GetVector(), YVector2D{});
    EXPECT_EQ(changes, 4);

    // Without a button held, moving over the control leaves the vector alone.
    MoveTo(editor, YPoint{90, 30});
    EXPECT_EQ(editor.GetVector(), YVector2D{});
}

TEST_F(VectorEditorTest, ScalesWhatItIsGivenToUnitLengthAndPostsNothing)
{
    editor.SetVector(YVector2D{3, 4});
    EXPECT_THAT(editor.GetVector(), Near(0.6, 0.8));

    YVector2D outside{0, -2};
    // Given a pointer, the editor works on the caller's vector: it scales it in place, and later
    // values are written through to it.
    editor.SetVector(&outside);
    EXPECT_THAT(outside, Near(0, -1));
    editor.SetVector(YVector2D{5, 0});
    EXPECT_THAT(outside, Near(1, 0));

    // An empty argument lets go of the caller's vector, and the editor's own value from before
    // shows again.
    editor.SetVector({});
    EXPECT_THAT(editor.GetVector(), Near(0.6, 0.8));
    // Zero has no length to divide by and stays zero.
    editor.SetVector(YVector2D{0, 0});
    EXPECT_EQ(editor.GetVector(), YVector2D{});
    EXPECT_EQ(changes, 0);
}

TEST_F(VectorEditorTest, ReadsVectorTextStateAndXml)
{
    struct Case
    {
        const char* text;
        YVector2D expected;
    };
    // Comma and semicolon both separate, and a lone number is x with y 0. The parser does not
    // scale: "3,4" stays (3, 4), and the editor brings it to length 1.
    const Case cases[] = {
        {"0,1", {0, 1}}, {"0;1", {0, 1}}, {"3,4", {3, 4}}, {"-2.5;1e3", {-2.5, 1000}}, {"7", {7, 0}}, {"", {0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseVector2DText(c.text), c.expected) << c.text;

    YXMLItem state("state");
    state.SetAttribute("x", "2");
    state.SetAttribute("y", "0");
    editor.LoadState(state);
    EXPECT_THAT(editor.GetVector(), Near(1, 0));

    editor.SetVector(YVector2D{1, 1});
    // A state without the attributes keeps the present vector instead of resetting it.
    editor.LoadState(YXMLItem("state"));
    EXPECT_THAT(editor.GetVector(), Near(kHalfRoot, kHalfRoot));

    YXMLItem saved("state");
    editor.SaveState(saved);
    EXPECT_THAT(YVector2D(saved.GetAttributeDouble("x"), saved.GetAttributeDouble("y")), Near(kHalfRoot, kHalfRoot));

    // The editors must be installed before the window can create a "vector2deditor" from its
    // description.
    InstallEditors(windows.popups);
    YXMLItem description("window");
    description.AddSubItem("vector2deditor").SetAttribute("value", "0;-3");
    window.LoadAttributes(description);
    // The fixture's own editor is a child already, so the loaded one is the last.
    const auto& loaded = dynamic_cast<const YVector2DEditor&>(*window.GetChildren().Last());
    EXPECT_THAT(loaded.GetVector(), Near(0, -1));
}

TEST_F(VectorEditorTest, DrawsACircleAroundTheCentreAndALineToItsDirection)
{
    editor.SetVector(YVector2D{1, 0});
    Show();
    const YColor shape = Style().GetColor(YStdColor::Shape, &editor, editor.GetState());
    EXPECT_NEAR(PixelAt(editor, kCenter + YPoint{20, 0}).green, shape.green, 1); // blending rounds down
    // Below the centre there is neither line nor circle, so the pixel matches the corner, which
    // lies outside the circle.
    EXPECT_EQ(PixelAt(editor, kCenter + YPoint{0, 20}), PixelAt(editor, {2, 2}));
    EXPECT_NE(PixelAt(editor, kCenter - YPoint{30, 0}), PixelAt(editor, kCenter - YPoint{25, 0})); // the circle
}
} // namespace
