#include "dsp/signal/envelope/YEnvelope.h"
#include "gui/editors/envelope/YEnvelopeGraph.h"
#include "gui/graphs/editor/YGraphEditor.h"
#include "plugin/core/automation/YAudioPluginAutomation.h"
#include "plugin/core/automation/YParameterView.h"
#include "plugin/core/editor/YSpecialParameterAttachment.h"
#include "plugin/core/editor/YSpecialParameterHandle.h"
#include "plugin/core/effect/YPlugin.h"
#include "plugin/core/parameters/YSpecialParameterDescription.h"
#include "plugin/core/special/SpecialParameterAdapters.h"
#include "support/gui/window/WindowTest.h"

#include <memory>

namespace
{
/// The envelope of an effect's special parameter, shown by an envelope graph that is attached to the parameter's
/// handle, as the editor side does it.
class EnvelopeParameterEditorTest : public WindowTest
{
protected:
    struct Automation : YAudioPluginAutomation
    {
        void SendAutomationToHost(int id, double /*value01*/) override { sent.push_back(id); }
        std::vector<int> sent;
    };

    /// The editor's view of the effect's parameters, which has the one special parameter.
    struct View : YParameterView
    {
        explicit View(YSpecialParameterHandle& shown) : handle(shown) {}
        void RefreshParameter(int /*index*/) override {}
        void RefreshLayout() override {}
        void RefreshSpecialParameter(int index) override
        {
            if (index == 0)
                handle.onChange.Call();
        }
        YSpecialParameterHandle& handle;
    };

    EnvelopeParameterEditorTest()
    {
        envelope.SetLine(0.0, 1.0);
        envelope.InsertPoint(1, {.x = 0.5, .y = 0.5});
        graph.SetEnvelope(&envelope);
        editor.AddGraph(graph, true);
        graph.onChange.Connect(&window, [this] { ++heard; });
        blocks = AddSpecialParameterAdapters(
            plugin, effect, {.kind = YSpecialParameterKind::EnvelopeGraph, .name = "Shape", .object = &envelope}, false,
            {.view = &shown, .index = 0});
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

    Adapter().UpdateEditor();
    EXPECT_EQ(heard, 1);
    EXPECT_FALSE(graph.GetEditing().IsDragging());

    // A graph that is no longer attached, or no editor at all, hears nothing.
    attachment.reset();
    Adapter().UpdateEditor();
    EXPECT_EQ(heard, 1);
    attachment = Attach();
    shown = nullptr;
    Adapter().UpdateEditor();
    EXPECT_EQ(heard, 1);
}

TEST_F(EnvelopeParameterEditorTest, TheUsersEditReachesTheHostOnceWhateverTheAttachments)
{
    attachment = Attach(); // the new one takes the place of the old
    graph.PostChange(&graph);
    Wait(10);
    // Every setting of the five points once: the first three points exist.
    EXPECT_EQ(plugin.sent.size(), 20u);
    EXPECT_EQ(heard, 1) << "the graph's own notice, and no echo through the handle";
}
} // namespace
