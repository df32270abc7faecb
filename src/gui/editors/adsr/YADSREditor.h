#pragma once

#include "gui/controls/values/YControlValue.h"
#include "gui/editors/envelope/YEnvelopeGraph.h"
#include "gui/window/control/YPanel.h"

#include <memory>
#include <vector>

class YADSR;
class YCaptionButton;
class YContainer;
class YGraphEditor;
class YLayoutSwitch;
class YSelector;

/// Edits the stages of an ADSR envelope beside a drawing of the curve they give. Its caption's pencil switches to
/// custom shapes: then the attack with the decay, and the release, are drawn by hand, and a selector chooses which
/// of them the graph edits, or the preview of the whole curve.
///
/// The controls edit copies of the settings, which go into the envelope under its lock; each change fires
/// `onChange` at once and rebuilds the curve. User-interface thread only.
class YADSREditor : public YPanel
{
public:
    enum class Part
    {
        Preview,
        Attack,
        Release,
    };

    /// Edits `adsr`, which must outlive the editor, or one of its own. A knob kind gives value buttons. The pencil
    /// goes into the caption of `captionOwner`, or of the editor.
    YADSREditor(YControl* parent, YString editorName, YADSR* adsr = nullptr,
                YValueControlKind kind = YValueControlKind::Tracker, bool sideBySide = false, bool compact = false,
                YControl* captionOwner = nullptr);
    ~YADSREditor() override;

    YADSR& GetADSR() const noexcept { return *adsr_; }
    YEnvelopeGraph& GetGraph() noexcept { return graph_; }
    YGraphEditor& GetGraphEditor() const;

    /// Custom shapes on or off, as the pencil does.
    void SetCustomShape(bool isOn);
    void SelectPart(Part part);

    /// Shows the envelope's present settings and curve. The user's drag of a custom shape goes on while its points are
    /// where it left them (see YEnvelopePointEditor::FollowChange()).
    void Actualise() override;

private:
    struct Values
    {
        double delay = 0.0;
        double attack = 0.01;
        double hold = 0.0;
        double decay = 0.01;
        double release = 0.05;
        double sustain = 0.5;
        double attackShape = 0.0;
        double decayShape = 0.0;
        double releaseShape = 0.0;
        double smoothing = 0.0;
    };

    YControlValue& AddControl(YControl& page, const char* name, const char* caption, std::unique_ptr<YValue> value,
                              bool bold);
    std::unique_ptr<YValue> TimeValue(double& setting, double defaultValue) const;
    static std::unique_ptr<YValue> ShareValue(double& setting, double minimum);
    void BuildNormalPage(bool sideBySide, bool compact);
    void BuildCustomPage(bool sideBySide);
    YGraphEditor& AddGraphEditor(YControl& page);
    void Load();
    void Store();
    void OnParameterChanged();
    void OnCustomShapeChanged();
    void ShowCurve();

    std::unique_ptr<YADSR> own_;
    YADSR* adsr_;
    YValueControlKind kind_;
    Values values_;
    bool customShape_ = false;

    YEnvelopeGraph graph_;
    YLayoutSwitch* pages_ = nullptr;
    YContainer* normalPage_ = nullptr;
    YContainer* customPage_ = nullptr;
    YGraphEditor* normalEditor_ = nullptr;
    YGraphEditor* customEditor_ = nullptr;
    YSelector* selector_ = nullptr;
    YCaptionButton* customShapeButton_ = nullptr;
    std::vector<YControlValue*> controls_;
};
