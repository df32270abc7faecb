#pragma once

#include "core/events/YEventTarget.h"
#include "gui/controls/values/YControlValue.h"
#include "gui/window/control/YControlPointer.h"
#include "plugin/equalizer/YEqualizerAutomation.h"
#include "plugin/equalizer/YEqualizerBase.h"

#include <array>
#include <functional>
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
/// kept in step with the bands as a follower of the bands' handle: RefreshControls() refreshes them all. It also owns
/// the one band window.
///
///     YEqualizerBandEditors editors(equalizer, YValueControlKind::Tracker, *context.FindSpecialParameter(0));
///     auto depth = std::make_unique<YValuePercents>(&editors.GetShownBand(2).harmonics.depth, -1.0, 1.0);
///     YTracker& slider = table.AddChild<YTracker>("harmonics3", std::move(depth));
///     TagBandControl(slider, 2, YEqualizerAutomation::Kind::Harmonics);
///     editors.bands[2].controls.push_back(&slider);
///     slider.onChange.Connect(&editors, [&] { editors.OnBandControlChanged(slider); });
///
/// The audio thread reads the bands, and the host may change them, under the processing lock; the table's and the
/// window's controls therefore edit a copy of them (GetShownBand()) that only this thread touches and that every
/// refresh reads again. Each edit reaches the bands under that lock and is then passed on, the one route of every
/// edit: a control that has changed its copy reports it (OnBandControlChanged(), CommitShownBand()), a command edits
/// the bands themselves through EditBand(), and the graph, which changes them under the lock itself, reports it with
/// OnBandChanged(). The edit goes on through the bands' handle: the host hears of what moved, the owner recomputes
/// once and the handle's followers, these controls among them, show it. A change from anywhere else reaches these
/// controls the same way, as the handle's followers.
///
/// The equalizer and the handle must outlive it. User-interface thread only.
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

    /// `kind` is that of the band window's value controls. `handle` is that of the equalizer's bands, whose lock is
    /// the equalizer's.
    YEqualizerBandEditors(YEqualizerBase& equalizer, YValueControlKind kind, YSpecialParameterHandle& handle);
    ~YEqualizerBandEditors() override;

    YEqualizerBase& GetEqualizer() const noexcept { return equalizer_; }
    YValueControlKind GetControlKind() const noexcept { return kind_; }

    /// What the controls show of a band and edit. Read again with every refresh; see CommitShownBand().
    BandPoint& GetShownBand(int band) { return shown_.at(static_cast<std::size_t>(band)); }

    /// CommitShownBand() for the band of a control's kBandTag.
    void OnBandControlChanged(const YControl& sender);

    /// Carries what the user has changed in the band's shown copy since it was read over to the band, under the
    /// processing lock, and passes the edit on: the host hears of it, the filters follow and every control refreshes.
    /// The band keeps what anyone else has changed in its other settings meanwhile.
    void CommitShownBand(int band);

    /// Runs `change` on the equalizer's bands under the processing lock and passes the edit of `band` on.
    void EditBand(int band, const std::function<void()>& change);

    /// The same for a change of every band at once, which the effect hears of once.
    void EditAllBands(const std::function<void()>& change);

    /// Passes on an edit that the caller has made to the band under the processing lock itself, as the graph does.
    void OnBandChanged(int band) { EditBand(band, {}); }

    /// Takes the graph's edits, repaints `editor` with every refresh, and opens the band window over it for a point
    /// that the user right-clicks.
    void AttachGraph(YControl& editor, YBandGraph& bands);

    /// Enables the band's controls for its type and state, and shows its type's picture on its image button.
    void UpdateBandControlStates(int band);
    void UpdateAllBandControls();

    /// Reads the bands into their shown copies, every band control and the band window again, and repaints the graph.
    /// The handle's followers run it after every change.
    void RefreshControls();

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
    /// Copies the bands into shown_ and read_, under the lock.
    void ReadBands();

    YEqualizerBase& equalizer_;
    const YValueControlKind kind_;
    YSpecialParameterHandle& handle_;
    std::unique_ptr<YBandWindow> bandWindow_;
    bool bandWindowShown_ = false;
    std::array<BandPoint, YEqualizerBase::kBandCount> shown_;
    std::array<BandPoint, YEqualizerBase::kBandCount> read_; ///< the bands as shown_ was last read from them
};
