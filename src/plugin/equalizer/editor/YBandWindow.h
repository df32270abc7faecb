#pragma once

#include "core/text/YStringList.h"
#include "gui/dialogs/clipboard/YClipboardManagerT.h"
#include "gui/window/control/YWindow.h"
#include "plugin/equalizer/BandPoint.h"
#include "plugin/equalizer/YEqualizerAutomation.h"

#include <array>
#include <optional>
#include <vector>

class YButton;
class YCheckBox;
class YControlValue;
class YEqualizerBandEditors;
class YSwitcher;

/// "Band N settings": every setting of one band, which it edits in the band editors' shown copy of it. There is no
/// Cancel: each change is heard and reaches the host at once, and OK only closes the window.
///
/// A button for each filter type a band can take, the general settings, "Invert gain", the harmonics with their
/// spacing, and copying, pasting, loading and saving of the band ("EqBand", "yeqb" files). The band editors own the
/// window (YEqualizerBandEditors::ShowBandWindow()) and refresh it with every change. User-interface thread only.
class YBandWindow : public YWindow
{
public:
    static constexpr int kTypeButtonCount = 9; ///< the types before the all-passes

    YBandWindow(YEqualizerBandEditors& editors, int band);
    ~YBandWindow() override;

    int GetBandIndex() const noexcept { return bandIndex_; }

    /// Reads the band into every control again.
    void Refresh();

    /// Gives each type button its picture and text, with the slope of the band's order, marks the band's type, and
    /// enables Gain, Q and Order for it.
    void UpdateTypeButtons();

    YButton& GetTypeButton(int type) const { return *typeButtons_.at(static_cast<std::size_t>(type)); }
    YClipboardManagerT<BandPoint>& GetClipboard() noexcept { return clipboard_; }

private:
    void BuildTypeButtons();
    void BuildGeneralPanel(bool compact);
    void BuildHarmonicsPanel(bool compact);
    YControlValue& AddValue(YControl& panel, const char* name, const char* label, const char* help,
                            std::unique_ptr<YValue> value, std::optional<YEqualizerAutomation::Kind> kind);
    void Watch(YControl& control);

    void OnTypeClicked(int type);
    void OnInvertGain();
    void OnHarmonicSwitched(int harmonic);
    void OnBandReplaced();

    YEqualizerBandEditors& editors_;
    BandPoint& band_; ///< the shown copy
    const int bandIndex_;

    std::array<YButton*, kTypeButtonCount> typeButtons_{};
    std::vector<YControlValue*> valueControls_; ///< Frequency, Q, Gain, Depth, Semitones, Maximal count
    YSwitcher* orderControl_ = nullptr;
    YControlValue* gainControl_ = nullptr;
    YControlValue* qControl_ = nullptr;
    std::array<YCheckBox*, BandHarmonics::kMaxCount> harmonicBoxes_{};
    std::array<bool, BandHarmonics::kMaxCount> harmonicStates_{}; ///< what the boxes show of the band's switches
    YStringList orderTexts_;
    std::optional<YAudioFilters::FilterType> shownType_; ///< what the type buttons show
    int shownOrder_ = 0;
    YClipboardManagerT<BandPoint> clipboard_;
};
