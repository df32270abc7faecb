#pragma once

#include "core/events/EventParams.h"
#include "dsp/signal/generator/YShapeOperations.h"
#include "gui/controls/scrolling/YWorkAreaWindow.h"

#include <array>
#include <vector>

class YEnvelopeEditorControl;
class YControlValue;
class YPanel;
class YSignalGenerator;
class YSignalGeneratorEditor;

/// The modeless window of a signal generator's less common settings: a custom sample mixed into the wave, the phase,
/// the skews and the halving, the harmonics 2 to 8 of the shape, and the two transformation curves with their
/// switches. Each change goes into the generator under its lock at once and posts `onChange`; a change of a
/// harmonic posts `onHarmonicChange` instead, with the harmonic's number less 2 and whether it was its phase.
///
/// The controls edit copies of the numbers; the curves are edited in place under the generator's lock. The editor
/// owns the window. User-interface thread only.
class YSignalGeneratorEditorAdvanced : public YWorkAreaWindow
{
public:
    struct Harmonic
    {
        int index = 0; ///< of the harmonic, 0 for the 2nd
        bool isPhase = false;
    };

    YSignalGeneratorEditorAdvanced(YSignalGenerator& generator, YSignalGeneratorEditor& editor);
    ~YSignalGeneratorEditorAdvanced() override;

    /// Reads an audio file, chosen in a file dialog, as the custom sample.
    void LoadCustomSample();

    /// Shows the generator's present settings.
    void Actualise() override;

    /// On a screen too low for the window, it is as high as the screen and scrolls all but its Ok row.

    YEvent<YOnItemParams<Harmonic>> onHarmonicChange;

private:
    /// What the controls edit.
    struct Values
    {
        double depth = 0.0;
        double phase = 0.0;
        double skew = 0.0;
        double fullSkew = 0.0;
        double halve = 0.0;
        std::array<double, YShapeOperations::kHarmonicCount> harmonic{};
        std::array<double, YShapeOperations::kHarmonicCount> harmonicPhase{};
        bool transformEnable = false;
        bool amplitudeTransformEnable = false;
    };

    YControlValue& AddTracker(YControl& parent, const YString& name, std::unique_ptr<class YValue> value);
    class YLayoutGrid& BuildShapePanel(YControl& container);
    void BuildHarmonicsPanel(YControl& container);
    YEnvelopeEditorControl& AddTransform(YControl& body, const char* name, const char* caption, const char* help,
                                         YEnvelope& curve, bool& enable);
    void Load();
    void Store();
    void OnChanged();
    void UpdateEnables();

    YSignalGenerator& generator_;
    YSignalGeneratorEditor& editor_;
    Values values_;
    bool hasCustomSample_ = false;
    std::vector<YControlValue*> controls_;
    YPanel* customSample_ = nullptr;
    YEnvelopeEditorControl* transform_ = nullptr;
    YEnvelopeEditorControl* amplitudeTransform_ = nullptr;
};
