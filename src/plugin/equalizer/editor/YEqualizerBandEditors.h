#pragma once

#include "core/events/YEventTarget.h"
#include "gui/controls/values/YControlValue.h"
#include "gui/window/control/YControlPointer.h"
#include "plugin/equalizer/YEqualizerAutomation.h"
#include "plugin/equalizer/YEqualizerBase.h"

#include <array>
#include <memory>
#include <optional>
#include <vector>

class YBandGraph;
class YBandWindow;
class YControl;
class YSpecialParameterHandle;

/// What a band control stands for, in its tag table: the band (0..5) under kBandTag, and under kKindTag the
/// YEqualizerAutomation::Kind of the parameter that it edits. A control without a kind edits several.
inline constexpr std::uint32_t kBandTag = FourCharacterKey("band");
inline constexpr std::uint32_t kKindTag = FourCharacterKey("kind");

/// Gives a control both tags; without a kind it edits several of the band's parameters.
void TagBandControl(YControl& control, int band, std::optional<YEqualizerAutomation::Kind> kind);

/// Every control that edits the equalizer's bands, wherever it stands (the band table, the band window, the graph),
/// kept in step with the bands: the equalizer's RefreshControls() refreshes them all. It also owns the one band
/// window.
///
///     YEqualizerBandEditors editors(equalizer, YValueControlKind::Tracker, context.FindSpecialParameter(0));
///     editors.bands[2].controls.push_back(&slider);
///     slider.onChange.Connect(&editors, [&] { editors.OnBandControlChanged(slider); });
///
/// Each control edits a band under the equalizer's lock and then reports the edit here, the one route of every edit.
/// Where the bands are an effect's special parameter, the edit goes on through its handle: the host hears of what
/// moved, the effect recomputes once and the handle's followers, these controls among them, show it. Otherwise the
/// equalizer hears of it itself (YEqualizerBase::OnBandChanged()).
///
/// The equalizer, and the handle if there is one, must outlive it. User-interface thread only.
class YEqualizerBandEditors : public YEventTarget
{
public:
    /// The controls of one band, each of which may be absent or gone.
    struct BandControls
    {
        YControlPointer bandEditor;                ///< the on/off switch: the band's point, faded while off
        YControlPointer imageButton;               ///< shows the picture of the band's filter type
        YControlPointer qControl;                  ///< enabled for the types that use Q
        std::vector<YControlPointer> controls;     ///< enabled while the band is on
        std::vector<YControlPointer> gainControls; ///< enabled for the types that use a gain
    };

    /// `kind` is that of the band window's value controls. `parameter` is null for bands that hosts do not see.
    YEqualizerBandEditors(YEqualizerBase& equalizer, YValueControlKind kind,
                          YSpecialParameterHandle* parameter = nullptr);
    ~YEqualizerBandEditors() override;

    YEqualizerBase& GetEqualizer() const noexcept { return equalizer_; }
    YValueControlKind GetControlKind() const noexcept { return kind_; }

    /// A band control has changed its band: tells the host, updates the filters and refreshes every control.
    void OnBandControlChanged(const YControl& sender);

    /// The same for a change that the caller has made to the band itself.
    void OnBandEdited(int band);

    /// The same for a change of every band at once, which the effect hears of once.
    void OnAllBandsEdited();

    /// Takes the graph's edits, repaints `editor` with every refresh, and opens the band window over it for a point
    /// that the user right-clicks.
    void AttachGraph(YControl& editor, YBandGraph& bands);

    /// Enables the band's controls for its type and state, and shows its type's picture on its image button.
    void UpdateBandControlStates(int band);
    void UpdateAllBandControls();

    /// Reads every band control and the band window's again, and repaints the graph.
    void RefreshBandEditors();

    /// Replaces the band window by one for `band`. As a tool window it belongs to the graph and stays in front of
    /// it; otherwise it is a window of its own, activated.
    void ShowBandWindow(int band, bool toolWindow);

    /// The band window while it is shown; null once it has closed.
    YBandWindow* GetBandWindow() const noexcept;

    /// The band of a control's kBandTag; -1 without one.
    static int GetBandOf(const YControl& control);

    std::array<BandControls, YEqualizerBase::kBandCount> bands;
    YControlPointer graph; ///< repainted with every refresh, and the owner of a tool band window

private:
    YEqualizerBase& equalizer_;
    const YValueControlKind kind_;
    YSpecialParameterHandle* const parameter_;
    std::unique_ptr<YBandWindow> bandWindow_;
    bool bandWindowShown_ = false;
};
