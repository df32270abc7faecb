/*
 * Builds the row of analyzer buttons and keeps its switches and the analyzer's settings in step.
 * Each switch pairs a button with a function that returns a reference to one bool of the settings.
 * A click writes the button's state through that reference and applies the settings, and Update()
 * reads it back the other way once the analyzer's change count has moved. Both do so under the
 * analyzer's lock. The plain buttons call the settings callback, the reset, and the copy and paste
 * of the comparison.
 */
#include "plugin/analyzer/display/YAnalyzerButtons.h"

#include "core/diagnostics/EntryGuard.h"
#include "core/text/Translation.h"
#include "core/threads/YLockGuard.h"
#include "gui/controls/buttons/YButton.h"
#include "plugin/analyzer/YSpectralAnalyzerAdvanced.h"
#include "plugin/analyzer/settings/SpectrumData.h"

#include <vector>

namespace
{
using Settings = YSpectralAnalyzerAdvanced;

// This and the functions below return a reference, so that one function serves both the click that
// writes the setting and the update that reads it. Use the reference only while holding the
// analyzer's lock.
bool& Enabled(Settings& analyzer)
{
    return analyzer.settings.enabled;
}

bool& AverageFill(Settings& analyzer)
{
    return analyzer.settings.processors[BlockProcessor::kAverage].showColorValuesFill;
}

bool& Sonogram(Settings& analyzer)
{
    return analyzer.settings.sonogramEnabled;
}

bool& SideChain(Settings& analyzer)
{
    return analyzer.settings.useSideChain;
}

bool& Pre(Settings& analyzer)
{
    return analyzer.settings.pre;
}

bool& Freeze(Settings& analyzer)
{
    return analyzer.settings.freeze;
}

bool& Normalize(Settings& analyzer)
{
    return analyzer.settings.normalize;
}
} // namespace

YAnalyzerButtons::YAnalyzerButtons(YControl& parent, YSpectralAnalyzerAdvanced& analyzer,
                                   std::function<void()> showSettings, Options options)
    : parent_(parent), analyzer_(analyzer), showSettings_(std::move(showSettings))
{
    AddSwitch("Analyzer", "Analyzer", "<name>Analyzer button</name> enables or disables the analyzer.", Enabled, true);
    AddSwitch("Fill", TranslateText("Fill"),
              "<name>Fill button</name> enables or disables the full-sized analyzer microsonogram.", AverageFill, true,
              true);
    AddSwitch("Sonogram", TranslateText("Sonogram"), "<name>Sonogram button</name> enables or disables the sonogram.",
              Sonogram, true);
    // Tests the member, since the parameter has been moved from by now.
    if (showSettings_)
    {
        AddButton("Settings", "Settings", "<name>Settings button</name> shows settings of the analyzer and sonogram.")
            .onClick.Connect(this, [this] { GuardEntry("OnShowSettings", [this] { showSettings_(); }); });
    }
    if (options.sideChain)
    {
        AddSwitch("Side-chain", "Side-chain",
                  "<name>Side-chain button</name> makes the analyzer & sonogram work with the sidechain signal instead "
                  "of the normal input.",
                  SideChain, false);
        // AddSwitch has just appended this entry, so back() is the new button. Another switch
        // added in between would get the font instead.
        switches_.back().button->SetFont(YStdFont::Small);
    }
    if (options.pre)
    {
        AddSwitch("Pre", "Pre",
                  "<name>Pre button</name> makes the analyzer & sonogram work with the input signal instead of the "
                  "output.",
                  Pre, false);
        switches_.back().button->SetFont(YStdFont::Small);
    }

    // The parent may hold other children already, and the text buttons come before this index.
    // Only what is added from here on loses its layout ratio below, so a new text button belongs
    // above this line.
    const int firstIcon = parent.GetChildren().GetCount();
    AddSwitch("Pause", YStdIcon::Pause, "<name><img icon=pause> button</name> stops the analyzer temporarily.", Freeze,
              false);
    AddSwitch("Normalize", YStdIcon::Up,
              "<name><img icon=up> button</name> controls the normalization, which makes the loudest frequency reach "
              "0dB.",
              Normalize, false);
    AddButton("Reset", YStdIcon::Cancel,
              "<name><img icon=Cancel> button</name> resets analyzer state. This is particularly useful when analyzing "
              "infinite average and maximum.")
        .onClick.Connect(this, [this] { GuardEntry("OnReset", [this] { Reset(); }); });
    // Read once, at construction: a later change of the option neither adds nor removes these
    // buttons.
    if (analyzer.displayOptions.comparisonClipboard)
    {
        AddButton("Copy", YStdIcon::ClipboardCopy,
                  "<name><img icon=ClipboardCopy> button</name> copies current analysis to clipboard. Then you can use "
                  "the paste button to show the analysis in any of analyzer instances.")
            .onClick.Connect(this, [this] { GuardEntry("OnCompareCopy", [this] { CopyComparison(); }); });
        AddButton("Paste", YStdIcon::ClipboardPaste,
                  "<name><img icon=ClipboardPaste> button</name> pastes analysis from the system clipboard and "
                  "displays it in the graph.")
            .onClick.Connect(this, [this] { GuardEntry("OnComparePaste", [this] { PasteComparison(); }); });
    }
    // The icon buttons keep their own width.
    for (int i = firstIcon; i < parent.GetChildren().GetCount(); ++i)
        parent.GetChildren()[i]->layoutRatio.x = 0;

    // One less than the current count can't equal it, even when it wraps around from 0, so the
    // Update() that follows is sure to set every switch.
    shownChanges_ = analyzer_.GetSettingsChanges() - 1;
    Update();
}

// Translates the help itself, while the caption comes as the caller made it. The button goes into
// the parent's last layout, if there is one.
YButton& YAnalyzerButtons::AddButton(const char* name, const YContent& content, const char* help)
{
    auto& button = parent_.AddChild<YButton>(name, content);
    button.SetShowBackground(false);
    button.SetFont(YStdFont::Bold);
    button.SetHelp(TranslateText(help));
    if (YLayout* layout = parent_.GetLastLayout())
        layout->Add(button);
    return button;
}

void YAnalyzerButtons::AddSwitch(const char* name, const YContent& content, const char* help, Setting setting,
                                 bool rebuilds, bool enablesAnalyzer)
{
    YButton& button = AddButton(name, content, help);
    button.switchable = true;
    switches_.push_back({&button, setting, rebuilds, enablesAnalyzer});
    const std::size_t index = switches_.size() - 1;
    // Captures the index, not a reference to the entry, because later switches may make the vector
    // move its entries. The name is captured as a pointer, so it must outlive the button, as a
    // literal does.
    button.onClick.Connect(this, [this, index, name] { GuardEntry(name, [&] { OnSwitchClicked(switches_[index]); }); });
}

void YAnalyzerButtons::OnSwitchClicked(const Switch& entry)
{
    using enum YSpectralAnalyzerAdvanced::Rebuild;

    const YLockGuard guard(analyzer_.GetLock());
    // Takes the state that the button now shows rather than inverting the setting, so the two
    // agree after the click even if the setting had changed elsewhere since the last Update().
    entry.setting(analyzer_) = entry.button->IsSwitched();
    // Only the setting changes here. The analyzer's own button shows it with a later Update().
    if (entry.enablesAnalyzer)
        analyzer_.settings.enabled = true;
    analyzer_.ApplySettings(entry.rebuilds ? Always : IfNeeded);
}

void YAnalyzerButtons::Update()
{
    const std::uint32_t changes = analyzer_.GetSettingsChanges();
    if (changes == shownChanges_)
        return;
    // Remembers the count read before the lock was taken. If a change slips in between, the count
    // is ahead of this one at the next call, and the switches are read again.
    shownChanges_ = changes;
    const YLockGuard guard(analyzer_.GetLock());
    for (const Switch& entry : switches_)
        entry.button->SetSwitched(entry.setting(analyzer_));
}

void YAnalyzerButtons::CopyComparison()
{
    CopyCurve(analyzer_, std::nullopt);
}

bool YAnalyzerButtons::CopyCurve(YSpectralAnalyzerAdvanced& analyzer, std::optional<BlockProcessor::Kind> kind)
{
    // Allocated before the lock is taken, to keep the time under it short.
    std::vector<float> curve(static_cast<std::size_t>(analyzer.GetCore().GetPointCount()));
    {
        // By the processors' own switches: with the analyzer off, a processor still holds what it measured last,
        // and the first one measures on for the sonogram.
        const YLockGuard guard(analyzer.GetLock());
        const auto isOn = [&analyzer](int index) { return analyzer.settings.processors[index].enabled; };
        int chosen = kind.value_or(BlockProcessor::kAverage);
        // Only without a requested kind does the search move on: it starts at the average and goes
        // up through the kinds until one is switched on. A requested kind that is off is not
        // replaced by another.
        while (!kind && chosen < BlockProcessor::kKindCount && !isOn(chosen))
            ++chosen;
        // The range is tested first, since a search that found nothing ends at kKindCount, one
        // past the last processor's settings.
        if (chosen >= BlockProcessor::kKindCount || !isOn(chosen))
            return false;
        analyzer.GetSpectrum(YSpectralAnalyzerAdvanced::kChannelA, static_cast<BlockProcessor::Kind>(chosen), curve);
        analyzer.ApplyPrefilter(curve);
    }
    CopySpectrumToClipboard(curve);
    return true;
}

// The clipboard is read to the end before the analyzer is touched, and this method holds no lock
// while it waits for it.
void YAnalyzerButtons::PasteComparison()
{
    YXMLItem document = ReadSpectrumFromClipboard();
    analyzer_.SetComparison(document);
}

void YAnalyzerButtons::Reset()
{
    analyzer_.Reset();
}
