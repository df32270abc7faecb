#pragma once

#include "dsp/audiofiles/YAudioData.h"
#include "dsp/signal/generator/YHarmonicsGenerator.h"
#include "gui/controls/values/YControlValue.h"
#include "gui/graphs/audio/YAudioImageGraph.h"
#include "gui/graphs/axes/YAxisRenderer.h"
#include "gui/graphs/ranges/YLineGraphVertical.h"
#include "gui/window/control/YWindow.h"

#include <vector>

class YGraphEditor;
class YMultiLineEdit;
class YSignalGenerator;
class YSignalGeneratorEditor;

/// The window that makes a signal generator's harmonics: a random generator of timbres, an analyzer that takes one
/// period of a recorded sound, and a post-processor for their mix. Every change makes the harmonics anew, and the
/// editor posts `onChange` and `onHarmonicsGeneratorChange`.
///
/// Its controls edit a copy of the settings, which goes into the generator under its lock. The editor owns the
/// window; both live on the user-interface thread.
class YSignalGeneratorEditorHarmonicsGenerator : public YWindow
{
public:
    YSignalGeneratorEditorHarmonicsGenerator(YSignalGenerator& generator, YSignalGeneratorEditor& editor,
                                             YValueControlKind kind);
    ~YSignalGeneratorEditorHarmonicsGenerator() override;

    /// A new seed from the library's random state, and new harmonics from it.
    void OnNewSeed();

    /// Reads an audio file for the analyzer, chosen in a file dialog.
    void OnLoadFile();

    /// Takes the settings into the generator and makes the harmonics and the wave anew.
    void OnParameterChanged();

    /// Shows the generator's present settings.
    void Actualise() override;

    const YAudioData& GetShownPeriod() const noexcept { return period_; }

private:
    YControlValue& AddControl(YControl& panel, const char* name, const char* label, double& setting, double minimum,
                              double defaultValue, const char* help);
    YGraphEditor& AddImageEditor(YControl& parent, const char* name, const char* caption, const char* help);
    void ShowAnalysis();

    YSignalGenerator& generator_;
    YSignalGeneratorEditor& editor_;
    YValueControlKind kind_;

    YHarmonicsGenerator settings_; ///< what the controls edit
    std::vector<YControlValue*> controls_;

    YAudioData period_; ///< the analysed period as last shown, copied under the lock
    YAudioImageGraph sampleImage_;
    YAudioImageGraph periodImage_;
    YLineGraphVertical positionMark_;
    YAxisRendererPercents percentAxis_;
    YGraphEditor* sampleEditor_ = nullptr;
    YGraphEditor* periodEditor_ = nullptr;
    YMultiLineEdit* log_ = nullptr;
};
