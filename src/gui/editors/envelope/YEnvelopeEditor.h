#pragma once

#include "gui/editors/envelope/YEnvelopeGraph.h"
#include "gui/window/control/YWindow.h"
#include "presets/YPresetManager.h"

#include <memory>

class YPresetUI;

/// The picture of an envelope preset, 48 x 48 in the control's scale, beside its name; none for a preset made in
/// another range than the envelope's.
[[nodiscard]] std::optional<YContent> MakeEnvelopePresetRow(const YXMLItem& preset, YEnvelopePresetBase& face,
                                                            const YControl& control);

/// The parts that both envelope editors share: percent axes, the graph, its editor control and presets of the type
/// "yenvelope" with their caption buttons. The edited envelope belongs to the owner, whose lock (null for none)
/// guards it against the audio thread; every edit, preset load and restore holds that lock.
class YEnvelopeEditorParts
{
public:
    YEnvelopeEditorParts();
    ~YEnvelopeEditorParts();

    YEnvelopeGraph graph;
    YAxisRendererPercents horizontalMarks;
    YAxisRendererPercents verticalMarks;
    YGraphEditor* graphEditor = nullptr;
    YPresetManager presets;
    std::unique_ptr<YPresetUI> presetUI;

    /// Percent marks in steps of 20 over the envelope's ranges, or 0 to 100 without one.
    void SetMarks(const YEnvelope* envelope);

    /// Makes the editor "name" in `owner`, the owner's client, with the graph in it and the preset buttons.
    void Build(YControl& owner, const YString& editorName);
};

/// A control that edits an envelope handed to it, or shows a disabled, empty graph while it has none. Every edit
/// posts the control's `onChange` with the graph as sender.
class YEnvelopeEditorControl : public YControl
{
public:
    YEnvelopeEditorControl(YControl* parent, YString controlName, YEnvelope* envelope = nullptr,
                           YSynchronizer* lock = nullptr);
    ~YEnvelopeEditorControl() override;

    /// Edits another envelope, or none.
    void SetEnvelope(YEnvelope* envelope, YSynchronizer* lock = nullptr);

    [[nodiscard]] YEnvelopeGraph& GetGraph() noexcept { return parts_.graph; }
    [[nodiscard]] YGraphEditor& GetGraphEditor() const noexcept { return *parts_.graphEditor; }
    [[nodiscard]] YPresetManager& GetPresets() noexcept { return parts_.presets; }

private:
    YEnvelopeEditorParts parts_;
};

/// A dialog with OK and Cancel that edits an envelope in place and puts it back as it was on Cancel.
class YEnvelopeEditor : public YWindow
{
public:
    YEnvelopeEditor(YString windowName, const YString& caption, YEnvelope& envelope, YSynchronizer* lock = nullptr);
    ~YEnvelopeEditor() override;

    /// Puts back the envelope of the moment the window opened, under the owner's lock.
    void OnCancel();

    [[nodiscard]] YEnvelopeGraph& GetGraph() noexcept { return parts_.graph; }
    [[nodiscard]] YGraphEditor& GetGraphEditor() const noexcept { return *parts_.graphEditor; }
    [[nodiscard]] YPresetManager& GetPresets() noexcept { return parts_.presets; }
    [[nodiscard]] YPresetUI& GetPresetUI() const noexcept { return *parts_.presetUI; }

private:
    YEnvelope backup_;
    YEnvelopeEditorParts parts_;
};
