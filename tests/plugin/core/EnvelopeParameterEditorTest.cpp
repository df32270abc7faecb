#include "dsp/signal/envelope/YEnvelope.h"
#include "gui/editors/envelope/YEnvelopeGraph.h"
#include "gui/graphs/editor/YGraphEditor.h"
#include "plugin/core/automation/YAudioPluginAutomation.h"
#include "plugin/core/effect/YPlugin.h"
#include "plugin/core/parameters/YSpecialParameterDescription.h"
#include "plugin/core/special/SpecialParameterAdapters.h"
#include "support/gui/window/WindowTest.h"

namespace
{
/// The envelope of an effect's special parameter, shown by an envelope graph in the editor.
class EnvelopeParameterEditorTest : public WindowTest
{
protected:
    struct Automation : YAudioPluginAutomation
    {
        void SendAutomationToHost(int id, double /*value01*/) override { sent.push_back(id); }
        std::vector<int> sent;
    };

    EnvelopeParameterEditorTest()
    {
        envelope.SetLine(0.0, 1.0);
        envelope.InsertPoint(1, {.x = 0.5, .y = 0.5});
        graph.SetEnvelope(&envelope);
        editor.AddGraph(graph, true);
        graph.onChange.Connect(&window, [this] { ++heard; });
        AddSpecialParameterAdapters(
            plugin, effect,
            {.kind = YSpecialParameterKind::EnvelopeGraph, .name = "Shape", .object = &envelope, .editor = &shown},
            false);
        plugin.NumberParameters();
        Show();
    }

    YAutomationAdapter& Adapter() const { return *plugin.GetAutomationAdapters()[0]; }

    YPlugin effect;
    Automation plugin;
    YEnvelope envelope;
    YEnvelopeGraph graph;
    YGraphEditor& editor = Place<YGraphEditor>({10, 10, 389, 269}, "Shape");
    YControl* shown = &editor;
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

    // Without an editor there is nothing to tell.
    shown = nullptr;
    Adapter().UpdateEditor();
    EXPECT_EQ(heard, 1);
}

TEST_F(EnvelopeParameterEditorTest, TheUsersEditReachesTheHostOnceWhateverTheConnections)
{
    Adapter().ConnectEditor();
    Adapter().ConnectEditor();
    graph.PostChange(&graph);
    Wait(10);
    // Every setting of the five points once: the first three points exist.
    EXPECT_EQ(plugin.sent.size(), 20u);
}
} // namespace
