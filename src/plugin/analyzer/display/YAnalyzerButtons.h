#pragma once

#include "core/events/YEventTarget.h"
#include "plugin/analyzer/analysis/BlockProcessor.h"

#include <cstdint>
#include <functional>
#include <optional>

class YButton;
class YControl;
class YSpectralAnalyzerAdvanced;

/// The row of buttons that goes with an analyzer display: switches for the analyzer, the full-height colour strip of
/// the average and the sonogram, the settings, the optional side-chain and pre switches, pause, normalize, reset and
/// the comparison's copy and paste.
///
/// A switch shows the analyzer's setting and changes it under the analyzer's lock, which then applies it, so that the
/// audio thread only ever sees settings that were copied under that lock. Update() follows changes made elsewhere,
/// such as a loaded preset. GUI thread; the analyzer and the parent outlive it.
class YAnalyzerButtons : public YEventTarget
{
public:
    struct Options
    {
        bool sideChain = false; ///< adds "Side-chain"
        bool pre = false;       ///< adds "Pre"
    };

    /// Adds the buttons to the parent's last layout. "Settings" shows only with a `showSettings` to call.
    YAnalyzerButtons(YControl& parent, YSpectralAnalyzerAdvanced& analyzer, std::function<void()> showSettings,
                     Options options);
    YAnalyzerButtons(YControl& parent, YSpectralAnalyzerAdvanced& analyzer) : YAnalyzerButtons(parent, analyzer, {}, {})
    {
    }

    /// Shows the switches as the analyzer's settings now are, if they changed.
    void Update();

    // What the buttons do, for a caller of its own

    void CopyComparison();
    /// Copies the curve of one processor, or of the first one switched on, to the clipboard; nothing if that one is
    /// off, whether or not the analyzer is on. The curve is taken under the analyzer's lock and written after it, so
    /// that no audio block waits for the clipboard. Returns whether it copied.
    static bool CopyCurve(YSpectralAnalyzerAdvanced& analyzer, std::optional<BlockProcessor::Kind> kind);
    void PasteComparison();
    void Reset();

private:
    /// Where a switch keeps its state in the settings.
    using Setting = bool& (*)(YSpectralAnalyzerAdvanced& analyzer);

    struct Switch
    {
        YButton* button = nullptr;
        Setting setting = nullptr;
        bool rebuilds = false;
        bool enablesAnalyzer = false; ///< switching it either way leaves the analyzer on
    };

    YButton& AddButton(const char* name, const class YContent& content, const char* help);
    void AddSwitch(const char* name, const YContent& content, const char* help, Setting setting, bool rebuilds,
                   bool enablesAnalyzer = false);
    void OnSwitchClicked(const Switch& entry);

    YControl& parent_;
    YSpectralAnalyzerAdvanced& analyzer_;
    std::function<void()> showSettings_;
    std::vector<Switch> switches_;
    std::uint32_t shownChanges_ = 0;
};
