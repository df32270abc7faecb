/*
 * Follows changes both ways between a host's parameters and the editor of an envelope. A host's
 * change is written to the envelope at once, but the graph hears of it when UpdateEditor passes it
 * through the view to the handle and on to the attachment. An edit in the graph goes the other
 * way, through the attachment, the handle's callback and the adapter blocks, to the recorded
 * automation. The tests call UpdateEditor themselves, so they decide when a change arrives, also
 * in the middle of a drag.
 */
#include "core/threads/YLockGuard.h"
#include "dsp/signal/envelope/YADSR.h"
#include "dsp/signal/envelope/YEnvelope.h"
#include "gui/editors/adsr/YADSREditor.h"
#include "gui/editors/envelope/YEnvelopeGraph.h"
#include "gui/graphs/editor/YGraphEditor.h"
#include "plugin/core/automation/YAudioPluginAutomation.h"
#include "plugin/core/automation/YParameterView.h"
#include "plugin/core/editor/YSpecialParameterAttachment.h"
#include "plugin/core/editor/YSpecialParameterHandle.h"
#include "plugin/core/effect/YPlugin.h"
#include "plugin/core/parameters/YSpecialParameterDescription.h"
#include "plugin/core/special/SpecialParameterAdapters.h"
#include "support/gui/editors/EnvelopePixels.h"
#include "support/gui/window/WindowTest.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace
{
// Stands in for the host: what would be sent to it is recorded in order, so that the tests can
// count the messages and look for values.
struct Automation : YAudioPluginAutomation
{
    void SendAutomationToHost(int id, double value01) override { sent.emplace_back(id, value01); }
    std::vector<std::pair<int, double>> sent;
};

/// The editor's view of the effect's parameters, which has the one special parameter.
struct View : YParameterView
{
    explicit View(YSpecialParameterHandle& shown) : handle(shown) {}
    void RefreshParameter(int /*index*/) override {}
    void RefreshLayout() override {}
    void RefreshSpecialParameter(int index) override
    {
        // The adapters are added with index 0, so that is the index at which a refresh belongs to
        // this handle.
        if (index == 0)
            handle.onChange.Call();
    }
    YSpecialParameterHandle& handle;
};

/// The envelope of an effect's special parameter, shown by an envelope graph that is attached to the parameter's
/// handle, as the editor side does it.
class EnvelopeParameterEditorTest : public WindowTest
{
protected:
    // The members below are initialized before this body runs, so the attachment already exists
    // when the graph gets its envelope and the adapters are added.
    EnvelopeParameterEditorTest()
    {
        // The line and the inserted point make three points, with the middle one at index 1.
        // Parameter names count from one, so it is "Point 2" there.
        envelope.SetLine(0.0, 1.0);
        envelope.InsertPoint(1, {.x = 0.5, .y = 0.5});
        graph.SetEnvelope(&envelope);
        editor.AddGraph(graph, true);
        graph.onChange.Connect(&window, [this] { ++heard; });
        // The adapters get the address of the pointer and not the view itself, so a test can take
        // the editor away later by setting shown to null.
        blocks = AddSpecialParameterAdapters(
            plugin, effect, {.kind = YSpecialParameterKind::EnvelopeGraph, .name = "Shape", .object = &envelope}, false,
            {.view = &shown, .index = 0});
        // Comes after the adapters are added, since the tests look up the parameters that these
        // bring by name and index.
        plugin.NumberParameters();
        Show();
    }

    YAutomationAdapter& Adapter() const { return *plugin.GetAutomationAdapters()[0]; }

    std::unique_ptr<YSpecialParameterAttachment> Attach()
    {
        return std::make_unique<YSpecialParameterAttachment>(handle, editor, graph);
    }

    YPlugin effect;
    Automation plugin;
    YEnvelope envelope;
    YEnvelopeGraph graph;
    YGraphEditor& editor = Place<YGraphEditor>({10, 10, 389, 269}, "Shape");
    YSpecialParameterBlocks blocks;
    // The callback reads blocks when an edit is sent, so it may be set up here although the
    // constructor fills blocks later. The order of the members matters too: the attachment is
    // declared after the handle that it uses and is therefore destroyed before it.
    YSpecialParameterHandle handle{plugin.GetProcessingLock(),
                                   [this](const YSpecialEdit& edit) { blocks.SendEdits(edit); }};
    View view{handle};
    YParameterView* shown = &view;
    std::unique_ptr<YSpecialParameterAttachment> attachment = Attach();
    int heard = 0;
};

TEST_F(EnvelopeParameterEditorTest, AHostsChangeReachesTheGraphOnTheUserInterfaceThread)
{
    plugin.SetParameter(plugin.GetParameterIndexByName("Shape - Point 2 Y"), 0.8);
    EXPECT_EQ(envelope.points[1].y, 0.8);
    EXPECT_EQ(heard, 0) << "not on the thread that wrote it";

    // Delivers by hand what the write above left pending, and the graph's listener then counts one
    // change.
    Adapter().UpdateEditor();
    EXPECT_EQ(heard, 1);
    EXPECT_FALSE(graph.GetEditing().IsDragging());

    // A graph that is no longer attached, or no editor at all, hears nothing.
    attachment.reset();
    Adapter().UpdateEditor();
    EXPECT_EQ(heard, 1);
    // Attached again, so that the missing view alone accounts for the silence that follows.
    attachment = Attach();
    shown = nullptr;
    Adapter().UpdateEditor();
    EXPECT_EQ(heard, 1);
}

TEST_F(EnvelopeParameterEditorTest, TheUsersEditReachesTheHostOnceWhateverTheAttachments)
{
    // The right side is built before the old attachment is destroyed, so for a moment both are
    // there. Removing the old one must not cut off the new one.
    attachment = Attach(); // the new one takes the place of the old
    // The change is posted and not called directly, so nothing can be expected before the wait has
    // let it arrive.
    graph.PostChange(&graph);
    Wait(10);
    // Every setting of the five points once: the first three points exist.
    EXPECT_EQ(plugin.sent.size(), 20u);
    EXPECT_EQ(heard, 1) << "the graph's own notice, and no echo through the handle";
}

void SetSetting(YAudioPluginAutomation& plugin, const char* name, double value01)
{
    plugin.SetParameter(plugin.GetParameterIndexByName(name), value01);
}

/// Replaces the points, as a loaded state does.
void LoadPoints(YEnvelope& envelope, const std::vector<YEnvelope::Point>& points)
{
    // Writes past the parameters, so the host's side is not involved and the graph learns of it at
    // the next UpdateEditor.
    envelope.points.Assign(points);
    envelope.Validate();
}

/// Something that reaches the graph from the handle while the user drags its middle point up.
struct ChangeUnderDrag
{
    const char* what;
    std::function<void(YAudioPluginAutomation& plugin, YEnvelope& envelope)> change;
    bool dragGoesOn;
};

// GoogleTest finds this by argument-dependent lookup and shows the name in its messages instead of
// the raw bytes of the struct.
void PrintTo(const ChangeUnderDrag& change, std::ostream* out)
{
    *out << change.what;
}

class EnvelopeChangeUnderDragTest : public EnvelopeParameterEditorTest,
                                    public testing::WithParamInterface<ChangeUnderDrag>
{
protected:
    // The qualification is needed, because inside the class this member hides the free function of
    // the same name.
    YPoint PixelOf(double x, double y) const { return ::PixelOf(graph, x, y); }
};

// The last argument makes the test names from what, so those texts must be unique and may hold no
// spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    , EnvelopeChangeUnderDragTest,
    testing::Values(
        ChangeUnderDrag{"TheGraphsOwnEditComingBack",
                        [](YAudioPluginAutomation& plugin, YEnvelope& envelope) {
                            // Writes the value that the drag has just set, as a host does when it
                            // plays an edit back.
                            SetSetting(plugin, "Shape - Point 2 Y", envelope.points[1].y);
                        },
                        true},
        ChangeUnderDrag{
            "TheHostMovingAnotherPoint",
            [](YAudioPluginAutomation& plugin, YEnvelope&) { SetSetting(plugin, "Shape - Point 1 Y", 0.25); }, true},
        ChangeUnderDrag{
            "TheHostMovingTheDraggedPoint",
            [](YAudioPluginAutomation& plugin, YEnvelope&) { SetSetting(plugin, "Shape - Point 2 Y", 0.1); }, true},
        ChangeUnderDrag{"AStateWithAPointMore",
                        [](YAudioPluginAutomation&, YEnvelope& envelope) {
                            // The new point takes index 1 and the dragged one moves on to index 2,
                            // so a drag that kept its index would take hold of the wrong point.
                            LoadPoints(envelope, {{.x = 0.0}, {.x = 0.2, .y = 0.9}, {.x = 0.5}, {.x = 1.0, .y = 1.0}});
                        },
                        false},
        ChangeUnderDrag{"AStateWithAPointFewer",
                        [](YAudioPluginAutomation&, YEnvelope& envelope) {
                            // Index 1 still exists but is now the end point, so checking that the
                            // index is in range would not be enough to end the drag.
                            LoadPoints(envelope, {{.x = 0.0, .y = 1.0}, {.x = 1.0}});
                        },
                        false}),
    [](const testing::TestParamInfo<ChangeUnderDrag>& tried) { return tried.param.what; });

TEST_P(EnvelopeChangeUnderDragTest, EndsTheDragOnlyWhereItCouldNoLongerTellItsPoint)
{
    const YPoint grabbed = PixelOf(0.5, 0.5);
    Press(editor, grabbed);
    MoveBy({0, -20});
    ASSERT_TRUE(graph.GetEditing().IsDragging());
    ASSERT_EQ(graph.GetEditing().GetDragIndex(), 1);

    GetParam().change(plugin, envelope);
    Adapter().UpdateEditor();
    // Taken after the change has arrived, so the comparisons below show what the second move alone
    // does.
    const int shownPoints = envelope.points.GetCount();
    const double first = envelope.points[0].y;
    const double second = envelope.points[1].y;
    // Drops the messages of the first move and of the change, so that what is found below comes
    // from the second move.
    plugin.sent.clear();

    MoveBy({0, -20});
    // Both moves count from the grabbed pixel, 20 and 20 upwards making 40. The point goes to
    // where the mouse is, even after the host has set it to 0.1, and does not move on from there.
    const double wanted = graph.GetMappingY().ToValue(grabbed.y - 40);
    if (GetParam().dragGoesOn)
    {
        EXPECT_TRUE(graph.GetEditing().IsDragging());
        EXPECT_NEAR(envelope.points[1].y, wanted, 1e-9) << "the point follows the mouse";
        const int pointY = plugin.GetParameterIndexByName("Shape - Point 2 Y");
        EXPECT_THAT(plugin.sent, testing::Contains(testing::Pair(pointY, testing::DoubleNear(wanted, 1e-9))))
            << "and the host hears of it";
        EXPECT_EQ(envelope.points[0].y, first) << "the other points keep what the change gave them";
    }
    else
    {
        EXPECT_FALSE(graph.GetEditing().IsDragging());
        EXPECT_EQ(envelope.points.GetCount(), shownPoints);
        EXPECT_EQ(envelope.points[1].y, second) << "no point is dragged in the place of another";
        EXPECT_THAT(plugin.sent, testing::IsEmpty());
    }
    Release();
}

/// An ADSR's editor attached to the ADSR's special parameter, as the parameter panel does it, with the attack of a
/// custom shape in its graph.
class ADSRParameterEditorTest : public WindowTest
{
protected:
    ADSRParameterEditorTest()
    {
        blocks = AddSpecialParameterAdapters(plugin, effect,
                                             {.kind = YSpecialParameterKind::ADSR, .name = "Envelope", .object = &adsr},
                                             false, {.view = &shown, .index = 0});
        plugin.NumberParameters();
        Show();
        // The custom shape and the selected part together put the attack's envelope into the
        // graph, which the test asserts before it drags.
        editor.SetCustomShape(true);
        editor.SelectPart(YADSREditor::Part::Attack);
        screen.Settle();
    }

    // The editor is held by reference, so destroying the members does not delete it, yet it was
    // given the address of the member adsr. It is therefore deleted here, while adsr still exists,
    // and after the attachment that refers to it.
    ~ADSRParameterEditorTest() override
    {
        attachment.reset();
        delete &editor;
    }

    YEnvelopeGraph& Graph() { return editor.GetGraph(); }
    YEnvelope& Attack() { return adsr.envelopeAttack; }

    YPlugin effect;
    Automation plugin;
    YADSR adsr;
    YADSREditor& editor = Place<YADSREditor>({10, 10, 409, 309}, "adsr", &adsr);
    YSpecialParameterBlocks blocks;
    YSpecialParameterHandle handle{plugin.GetProcessingLock(),
                                   [this](const YSpecialEdit& edit) { blocks.SendEdits(edit); }};
    View view{handle};
    YParameterView* shown = &view;
    std::unique_ptr<YSpecialParameterAttachment> attachment =
        std::make_unique<YSpecialParameterAttachment>(handle, editor);
};

TEST_F(ADSRParameterEditorTest, TheDragOfACustomShapeGoesOnThroughAHostsChangeOfAStageButNotOfThePoints)
{
    ASSERT_EQ(&Graph().GetEnvelope(), &Attack());
    YGraphEditor& graphEditor = editor.GetGraphEditor();
    const YPoint grabbed = PixelOf(Graph(), Attack().points[1]);
    Press(graphEditor, grabbed);
    MoveBy({0, 20});
    ASSERT_TRUE(Graph().GetEditing().IsDragging());
    ASSERT_EQ(Graph().GetEditing().GetDragIndex(), 1);

    // This changes a stage's time and leaves the points of the attack's envelope alone, so the
    // drag can still tell its point.
    SetSetting(plugin, "Envelope - Attack", 0.3);
    plugin.GetAutomationAdapters()[0]->UpdateEditor();
    ASSERT_NE(adsr.attack, 0.01) << "the host's change reached the ADSR";
    MoveBy({0, 20});
    EXPECT_TRUE(Graph().GetEditing().IsDragging());
    EXPECT_NEAR(Attack().points[1].y, Graph().GetMappingY().ToValue(grabbed.y + 40), 1e-9) << "the point follows";

    // A state loaded meanwhile with a point more: the drag could no longer tell its point from another.
    {
        // The points are changed under the ADSR's lock, and the block ends before UpdateEditor, so
        // the lock is not held while the editor refreshes.
        const YLockGuard lock(adsr.lock);
        // Pushes the dragged point from index 1 to index 2.
        Attack().InsertPoint(1, {.x = 0.25, .y = 0.75});
        Attack().Validate();
    }
    plugin.GetAutomationAdapters()[0]->UpdateEditor();
    EXPECT_FALSE(Graph().GetEditing().IsDragging());
    const double second = Attack().points[1].y;
    MoveBy({0, 20});
    EXPECT_EQ(Attack().points[1].y, second) << "no point is dragged in the place of another";
    Release();
}
} // namespace
