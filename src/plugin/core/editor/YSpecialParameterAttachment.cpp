#include "plugin/core/editor/YSpecialParameterAttachment.h"

#include "gui/editors/adsr/YADSREditor.h"
#include "gui/editors/envelope/YEnvelopeGraph.h"
#include "gui/editors/signal/YSignalGeneratorEditor.h"
#include "gui/graphs/editor/YGraphEditor.h"
#include "plugin/core/editor/YSpecialParameterHandle.h"

#include <utility>

namespace
{
using Part = YSpecialEdit::Part;
} // namespace

void YSpecialParameterAttachment::Report(YSpecialParameterHandle& handle, const YSpecialEdit& edit)
{
    // The control shows its edit already; the other followers hear of it.
    const bool wasReporting = std::exchange(reporting_, true);
    handle.Edit(edit);
    reporting_ = wasReporting;
}

bool YSpecialParameterAttachment::Follows() const noexcept
{
    return !reporting_ && control_;
}

YSpecialParameterAttachment::YSpecialParameterAttachment(YSpecialParameterHandle& handle,
                                                         YSignalGeneratorEditor& editor)
    : control_(&editor)
{
    const auto send = [this, &handle](YEvent<>& event, Part part) {
        event.Connect(this, [this, &handle, part] { Report(handle, {.part = part}); });
    };
    send(editor.onShapeChange, Part::Shape);
    send(editor.onPhaseChange, Part::Phase);
    send(editor.onTransformationsChange, Part::Transformations);
    send(editor.onHarmonicsGeneratorChange, Part::HarmonicsGenerator);

    const auto sendItem = [this, &handle](YEvent<YOnItemParams<int>>& event, Part part) {
        event.Connect(this, [this, &handle, part](const YOnItemParams<int>& params) {
            Report(handle, {.part = part, .item = params.item});
        });
    };
    sendItem(editor.onStepValueChange, Part::StepLevel);
    sendItem(editor.onStepTypeChange, Part::StepType);
    sendItem(editor.onShapeHarmonicLevelChange, Part::ShapeHarmonicLevel);
    sendItem(editor.onShapeHarmonicPhaseChange, Part::ShapeHarmonicPhase);
    sendItem(editor.onHarmonicLevelChange, Part::HarmonicLevel);
    sendItem(editor.onHarmonicPhaseChange, Part::HarmonicPhase);

    // The drawn wave is heard, but no host parameter shows it.
    handle.onChange.Connect(this, [this] {
        if (Follows())
            control_->Actualise();
    });
}

YSpecialParameterAttachment::YSpecialParameterAttachment(YSpecialParameterHandle& handle, YADSREditor& editor)
    : control_(&editor)
{
    editor.onChange.Connect(this, [this, &handle] { Report(handle, {}); });
    handle.onChange.Connect(this, [this] {
        if (Follows())
            control_->Actualise();
    });
}

YSpecialParameterAttachment::YSpecialParameterAttachment(YSpecialParameterHandle& handle, YGraphEditor& editor,
                                                         YEnvelopeGraph& graph)
    : control_(&editor)
{
    graph.onEdit.Connect(this, [this, &handle] { Report(handle, {}); });

    // The graph's listeners and its drag are touched here, on the user-interface thread, not on the thread that wrote
    // the points. The graph lives as long as the editor that shows it. The graph's own edits come back this way too,
    // through the settings that the host sees, while the user may still be dragging: only a change that moves the
    // drag's points in the list ends the drag.
    handle.onChange.Connect(this, [this, &graph] {
        if (!Follows())
            return;
        auto* const shown = static_cast<YGraphEditor*>(control_.Get());
        graph.FollowChange();
        graph.onChange.Call({});
        shown->InvalidateAll();
        shown->Invalidate();
    });
}
