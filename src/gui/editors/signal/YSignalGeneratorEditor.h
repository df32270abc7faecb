#pragma once

#include "core/events/EventParams.h"
#include "dsp/signal/generator/YStepSequence.h"
#include "gui/controls/values/YControlValue.h"
#include "gui/graphics/bitmaps/YAlphaMask.h"
#include "gui/graphics/bitmaps/YBitmap.h"
#include "gui/graphs/axes/YAxisRenderer.h"
#include "gui/window/control/YControl.h"

#include <array>
#include <memory>

class HarmonicBarData;
class YButton;
class YGraphEditor;
template <typename Base>
class YBarGraph;
class YContainer;
class YMenu;
class YPresetUI;
class YSignalGenerator;
class YSignalGeneratorEditorAdvanced;
class YSignalGeneratorEditorHarmonicsGenerator;
class YSignalGeneratorPresets;
class YSignalGeneratorViewer;
class YStepSequencerEditor;

/// Edits a signal generator. In shape mode the wave is a blend of the basic shapes, reshaped by a drawn wave, a step
/// sequence and smoothing, and a viewer shows it; in harmonics mode it is a sum of harmonics. A right click on the
/// viewer offers the basic shapes, the presets and random settings; dragging it shifts the phase.
///
///     auto& shape = panel.AddChild<YSignalGeneratorEditor>("shape", &generator);
///
/// Every edit goes into the generator under its lock, which then makes its table anew, so the audio thread sees
/// either the old wave or the new one. The editor then posts `onChange` and the event of the group that changed, for
/// the host parameters that show the generator. User-interface thread only.
class YSignalGeneratorEditor : public YControl
{
public:
    /// Edits `generator`, which must outlive the editor, or without one a sine of its own. The `arrangement` puts
    /// the shape settings two to a row when it is above zero, or, with value buttons, when it is zero or more.
    YSignalGeneratorEditor(YControl* parent, YString editorName, YSignalGenerator* generator = nullptr,
                           YValueControlKind kind = YValueControlKind::Tracker, int arrangement = 0);

    /// Whether an editor of this kind and arrangement stands its shape settings two to a row.
    static bool HasWideRows(YValueControlKind kind, int arrangement) noexcept
    {
        return kind == YValueControlKind::ValueButton ? arrangement >= 0 : arrangement > 0;
    }
    ~YSignalGeneratorEditor() override;

    YSignalGenerator& GetGenerator() const noexcept { return *generator_; }
    YSignalGeneratorPresets& GetPresets() const noexcept { return *presets_; }
    YSignalGeneratorViewer& GetViewer() const noexcept { return *viewer_; }

    // What the controls do; each posts `onChange`.

    /// Shape mode or harmonics mode.
    void SetMode(int mode);

    /// Rebuilds the present wave from harmonics and goes to harmonics mode.
    void ConvertToHarmonics();

    /// New settings of the harmonics generator: slightly changed ones for a `strength` below 1.
    void RandomizeHarmonics(double strength);

    /// One of the basic shapes, at full share.
    void SelectBasicShape(int shape);

    /// Replaces the window of the advanced settings by a new one, shown modeless; null until then.
    void OpenAdvanced();
    YSignalGeneratorEditorAdvanced* GetAdvanced() const noexcept { return advancedWindow_.get(); }

    /// The drawn wave, in a modal window; its Cancel puts the curve back.
    void EditSignalShape();

    /// Replaces the window of the step sequence by a new one, shown modeless; null until then.
    void EditStepSequence();
    YStepSequencerEditor* GetStepSequencer() const noexcept { return stepWindow_.get(); }

    /// Replaces the harmonics generator window by a new one, shown modeless; null until then.
    void OpenHarmonicsGenerator();
    YSignalGeneratorEditorHarmonicsGenerator* GetHarmonicsGenerator() const noexcept { return harmonicsWindow_.get(); }

    /// The menu of the basic shapes, "Presets" and "Randomize", at the pointer. Null until it is first shown.
    void ShowSignalTypeMenu();
    YMenu* GetSignalTypeMenu() const noexcept { return signalTypeMenu_.get(); }

    /// Takes the four rows' values into the generator and makes the table anew.
    void ApplyValues();

    /// Makes the table anew from harmonics that were generated into the generator, shows them on the harmonics page
    /// and tells the owner.
    void ApplyGeneratedHarmonics();

    /// Shows the generator's present settings.
    void Actualise() override;

    /// Reads "type", the name of a basic shape. Throws YException for a name that is none.
    void LoadAttributes(const YXMLItem& element) override;
    void GetHelp(YXMLItem& document) const override;
    bool IsFocusable() const override { return true; }

    /// Keeps the generator's settings in the sub-item "value".
    bool SaveState(YXMLItem& item) const override;
    void LoadState(const YXMLItem& item) override;

    // What changed, for the host parameters; each is posted after `onChange`.

    YEvent<> onShapeChange;              ///< the shape, a depth or the smoothness
    YEvent<> onPhaseChange;              ///< the phase, dragged in the viewer
    YEvent<> onTransformationsChange;    ///< phase, skew, full skew or halve
    YEvent<> onEnvelopeChange;           ///< the drawn wave
    YEvent<> onHarmonicsGeneratorChange; ///< the settings of the harmonics generator
    YEvent<YOnItemParams<int>> onStepValueChange;
    YEvent<YOnItemParams<int>> onStepTypeChange;
    YEvent<YOnItemParams<int>> onShapeHarmonicLevelChange; ///< item: harmonic 2 to 8, less 2
    YEvent<YOnItemParams<int>> onShapeHarmonicPhaseChange;
    YEvent<YOnItemParams<int>> onHarmonicLevelChange; ///< item: from 0 for the fundamental
    YEvent<YOnItemParams<int>> onHarmonicPhaseChange;

private:
    struct Rows
    {
        double shape = 0.0;
        double envelopeDepth = 0.0;
        double stepDepth = 0.0;
        double smoothness = 0.0;
    };

    void BuildModeBar();
    void DrawModeImages(); ///< at the style's scale
    YContent ModeContent(const YAlphaMask& image);
    void BuildShapePage(bool wideRows);
    void BuildHarmonicsPage();
    YControlValue& AddRow(YControl& parent, const char* name, const char* label, std::unique_ptr<YValue> value);
    void UpdateMode();
    using HarmonicBars = YBarGraph<HarmonicBarData>;

    YGraphEditor& AddHarmonicsGraph(YControl& page, const char* name, const char* help,
                                    std::unique_ptr<HarmonicBars>& bars, std::array<float, 256>& values,
                                    YEvent<YOnItemParams<int>>& relay);
    void UpdateHarmonicsAxis();
    void ReadRows();
    void ApplySteps();
    void Recalculate();
    void ShowHarmonics(); ///< takes the generator's harmonics anew into the bars, which paint without its lock
    void FinishEdit(YEvent<>* group = nullptr);
    void OnSignalTypeMenu();
    const YBitmap& GetShapePicture(int shape, YColor color);

    std::unique_ptr<YSignalGenerator> ownGenerator_;
    YSignalGenerator* generator_;
    std::unique_ptr<YSignalGeneratorPresets> presets_;
    std::unique_ptr<YPresetUI> presetUI_;
    YValueControlKind kind_;

    // What the controls edit, copied into the generator under its lock
    Rows rows_;
    double phase_ = 0.0;
    std::int32_t harmonicCount_ = 0;

    std::array<YControlValue*, 4> rowControls_{}; ///< shape, envelope depth, step depth, smoothness

    YAlphaMask shapeModeImage_;
    YAlphaMask harmonicsModeImage_;
    std::array<YButton*, 2> modeButtons_{}; ///< by mode
    std::array<YContainer*, 2> pages_{};    ///< by mode
    YButton* convertButton_ = nullptr;
    YSignalGeneratorViewer* viewer_ = nullptr;
    YControlValue* countControl_ = nullptr;

    // Harmonics mode: the levels and the phases as bars, over one axis of harmonic numbers
    std::unique_ptr<HarmonicBars> magnitudes_;
    std::unique_ptr<HarmonicBars> phases_;
    std::array<YGraphEditor*, 2> harmonicsEditors_{};
    YAxisRendererList harmonicsAxis_;

    std::unique_ptr<YMenu> signalTypeMenu_;
    std::unique_ptr<YSignalGeneratorEditorHarmonicsGenerator> harmonicsWindow_;
    std::unique_ptr<YSignalGeneratorEditorAdvanced> advancedWindow_;
    std::unique_ptr<YStepSequencerEditor> stepWindow_;
    YStepSequence editedSteps_; ///< what the step window edits, copied into the generator under its lock
    std::array<std::unique_ptr<YBitmap>, 16> shapePictures_; ///< drawn when first shown
};
