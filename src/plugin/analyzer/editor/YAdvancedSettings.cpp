/*
 * Builds the analyzer's settings window and keeps it in step with the analyzer while both are
 * live. The controls edit a private copy of the settings, the draft; Watch ties a control's event
 * to Commit, which copies the one changed member into the analyzer under its lock and applies it.
 * Loaded presets travel the other way: Refresh takes the analyzer's settings back into the draft
 * and makes the watched controls show them. The prefilter curve bypasses the draft and is edited
 * in place. The draft must be filled before controls are bound to it, and the rows must exist
 * before RefreshRows runs.
 */
#include "plugin/analyzer/editor/YAdvancedSettings.h"

#include "core/diagnostics/EntryGuard.h"
#include "core/object/YException.h"
#include "core/text/Translation.h"
#include "core/threads/YLockGuard.h"
#include "gui/controls/buttons/YButton.h"
#include "gui/controls/buttons/YCheckBox.h"
#include "gui/controls/buttons/YColorSelectButton.h"
#include "gui/controls/labels/YStatic.h"
#include "gui/controls/panels/YTabSet.h"
#include "gui/controls/scrolling/YWorkAreaScroller.h"
#include "gui/controls/values/YSelector.h"
#include "gui/controls/values/YSwitcher.h"
#include "gui/controls/values/YTracker.h"
#include "gui/controls/windows/YDialogButtons.h"
#include "gui/graphics/bitmaps/YBitmap.h"
#include "gui/graphics/colors/ColorText.h"
#include "gui/graphics/colors/YHSV.h"
#include "gui/graphs/editor/YGraphEditor.h"
#include "gui/presets/YPresetUI.h"
#include "gui/window/control/YCaptionButton.h"
#include "gui/window/control/YPanel.h"
#include "gui/window/layouts/YLayoutGrid.h"
#include "gui/window/layouts/YLayoutOccupyBorder.h"
#include "gui/window/layouts/YLayoutSide.h"
#include "gui/window/layouts/YLayoutSwitch.h"
#include "gui/window/style/YDrawerUsingStyle.h"
#include "plugin/analyzer/display/YAnalyzerButtons.h"
#include "plugin/analyzer/settings/SpectrumData.h"
#include "presets/store/PresetItems.h"
#include "values/choices/YValueEnum.h"
#include "values/numbers/YValue2Pow.h"
#include "values/numbers/YValueFrequency.h"
#include "values/numbers/YValueFrequencyLog.h"
#include "values/numbers/YValuePercents.h"
#include "values/numbers/YValueTimeMS.h"
#include "values/text/ValueText.h"

namespace
{
using Settings = YAnalyzerSettings;

constexpr int kMinimalWidth = 300;
constexpr int kGeneralBorder = 6;
constexpr int kSwitchHeight = 32;
constexpr int kRowEnableHeight = 24;
constexpr int kPanelBorder = 2;
constexpr YSize kPrefilterEditorSize{500, 300};
constexpr double kLowestPrefilterMark = -90.0; ///< dB
constexpr double kHighestPrefilterMark = 20.0;
constexpr int kPrefilterMarkStep = 10;
// Size before scaling; MakeColorStopsPresetImage scales width and height for the control that will
// show the image.
constexpr YSize kColorStopsImageSize{200, 24};

// Shared by the double levels made by Decibels and by the integer resolution, so a change here
// shows in both.
constexpr const char* kDecibelFormat = "{+0.2} dB";

/// The default stops of an analyzer's core, which a preset without a stop keeps.
constexpr double kDefaultStopSaturation = 1.0;
// With full saturation this gives plain hues at half brightness.
constexpr double kDefaultStopValue = 0.5;

// Copies one member, chosen at compile time, so that a control can be tied to a plain function
// pointer without any state. Since a commit writes just this member, settings that changed in the
// analyzer meanwhile are not overwritten by older values from the draft.
template <auto Member>
void CopyMember(Settings& to, const Settings& from)
{
    to.*Member = from.*Member;
}

// An element of an array has no pointer to member, so the processors need this variant, which
// takes the index instead.
template <int Kind>
void CopyProcessor(Settings& to, const Settings& from)
{
    to.processors[Kind] = from.processors[Kind];
}

using Copy = void (*)(Settings& to, const Settings& from);

// Indexed by kind, like kRowCaptions. A new kind needs an entry in both tables: the array takes
// its size from kKindCount, and an element left out would be a null pointer that Commit would
// call.
constexpr std::array<Copy, BlockProcessor::kKindCount> kCopyProcessor{CopyProcessor<0>, CopyProcessor<1>,
                                                                      CopyProcessor<2>, CopyProcessor<3>};

/// A number shown with a sign and the unit dB, which resets to `defaultValue`.
std::unique_ptr<YValue> Decibels(double* variable, double minimum, double maximum, double defaultValue)
{
    // The value works on `variable` through the pointer, so the variable must outlive the control
    // that takes the value. The callers pass members of the draft, and the destructor deletes the
    // controls before the draft goes.
    auto value = std::make_unique<YValueNumber<double>>(variable, minimum, maximum);
    value->SetFormat(kDecibelFormat);
    value->SetDefault(defaultValue);
    return value;
}

/// A ratio shown in percent, which resets to `defaultValue`.
std::unique_ptr<YValue> Percents(double* variable, double defaultValue, double minimum = 0.0, double maximum = 1.0)
{
    // The limits are ratios too: the default range of 0.0 to 1.0 reads as 0% to 100%, and a
    // maximum of 0.2 stops the control at 20%.
    auto value = std::make_unique<YValuePercents>(variable, minimum, maximum);
    value->SetDefault(defaultValue);
    return value;
}

// The graph's x axis holds the base-10 logarithm of the frequency, so 1000 Hz arrives here as 3.0.
YString FormatPrefilterFrequency(const YGraphEditor& /*editor*/, double log10Hz)
{
    return FormatFrequencyFromLog10(log10Hz);
}

// The y axis is already in decibels, so the value is formatted without conversion.
YString FormatPrefilterGain(const YGraphEditor& /*editor*/, double decibels)
{
    return FormatDecibelValue(decibels);
}

// One check box of a processor's row. The flag is a pointer to member rather than an address, so
// one table serves every row: CreateProcessorRow applies it to the options it was given.
struct OptionBox
{
    // Names the control; the text that the user sees is `label`, which goes through translation.
    const char* name;
    const char* label;
    bool YSpectrumGraphOptions::*flag;
    const char* help;
};

/// The options of a processor's row, from the top.
const std::array<OptionBox, 5> kOptionBoxes{{
    {"ShowPeaks", "Show peaks", &YSpectrumGraphOptions::peaks,
     "<name>Show peaks</name> enables detection of frequencies with highest magnitudes. Displayed are those "
     "frequencies, which are at most 20dB lower than the maximum, and there may be at most 8 of them. Note that this "
     "feature requires additional CPU power. "},
    {"ShowColorValues", "Show sonogram", &YSpectrumGraphOptions::showColorValues,
     "<name>Show sonogram</name> displays a small single-state sonogram in the bottom of the graph. This may help you "
     "compare relevant frequencies, because it is usually easier to compare colors than graph values."},
    {"ShowColorValuesFill", "Full sonogram", &YSpectrumGraphOptions::showColorValuesFill,
     "<name>Full sonogram</name> makes the sonogram enabled by <reference>Show sonogram</reference> fill the whole "
     "area."},
    {"FillInterior", "Fill interior", &YSpectrumGraphOptions::fill,
     "<name>Fill interior</name> makes the resulting graph filled. Note that this takes additional CPU power."},
    {"OverrideColor", "Override color", &YSpectrumGraphOptions::overrideColor,
     "<name>Override color</name> changes color of the graph to the one editable below."},
}};

// Indexed by kind. Each caption serves twice in CreateProcessorRow: as the text of the enable
// button and as the name of the container that holds the row's options.
constexpr std::array<const char*, BlockProcessor::kKindCount> kRowCaptions{"Average", "Average (infinite)", "Maximum",
                                                                           "Maximum (infinite)"};
} // namespace

// Fills the stops with defaults, loads the preset over them and paints the result with the same
// function as the editor's bar, so the picture in the list matches what the editor would show.
// Exceptions from loading pass through; MakeColorStopsPresetRow handles them.
std::shared_ptr<YBitmap> MakeColorStopsPresetImage(const YControl& control, const YXMLItem& preset)
{
    YColorStops stops;
    for (std::size_t stop = 0; stop < stops.size(); ++stop)
    {
        // Hues run backwards from the lowest stop to the highest. With five stops they are 0.8,
        // 0.6, 0.4, 0.2 and 0.0, so the lowest level is violet and the highest red. The unsigned
        // subtraction cannot wrap, as `stop` stays below the size.
        const float hue = static_cast<float>(stops.size() - 1 - stop) / static_cast<float>(stops.size());
        // Gives the stop an opaque alpha first; the conversion below receives hue, saturation and
        // value, but no alpha.
        stops[stop] = kOpaqueBlack;
        HSVFloatToBGR(stops[stop], hue, kDefaultStopSaturation, kDefaultStopValue);
    }
    // The archive wants an item that is not const, hence the cast, although in this direction the
    // stops are what gets filled.
    SerializeColorStops(stops, YXMLArchive::Loading(const_cast<YXMLItem&>(preset)));

    auto image = std::make_shared<YBitmap>(
        YSize{control.ScaleWidth(kColorStopsImageSize.width), control.ScaleHeight(kColorStopsImageSize.height)}, true);
    // Declared after the image, so it is destroyed first, while the bitmap it draws on still
    // exists.
    YDrawerUsingStyle drawer(control);
    drawer.SetBitmap(image.get());
    const YRect whole = drawer.GetRect();
    // The same rectangle serves as outer and inner, so the gradient covers the image without a
    // margin. At a width of 200, the columns from 160 on show the highest stop.
    PaintValueToColorBar(drawer, &stops, whole, whole);
    return image;
}

// Makes a row of the preset list that shows the colours as a picture. When the preset cannot be
// expanded, loaded or drawn and a YException comes out, the result is empty instead of an error,
// so one bad preset does not stop the list from being built. Other exceptions pass through.
std::optional<YContent> MakeColorStopsPresetRow(const YControl& control, const YXMLItem& preset)
{
    std::shared_ptr<YBitmap> image;
    try
    {
        image = MakeColorStopsPresetImage(control, ExpandPresetContent(preset));
    }
    catch (const YException&)
    {
        return std::nullopt;
    }
    YContent row;
    // The provider hands out a bare pointer, so the lambda holds a shared reference of its own;
    // without it the bitmap would be gone as soon as this function returned.
    row.Edit().SetImageProvider([image](const YContent&) { return image.get(); });
    row.Edit().SetMargins(1, 1);
    return row;
}

// The order of the calls is the order of the window's parts, as each adds its layout after the
// earlier ones: switches, general values, tabs, then the pages. `full` adds the enable switch, the
// averaging and the smoothness.
YSpectralAnalyzerAdvanced::YAdvancedSettings::YAdvancedSettings(YString windowName, YSpectralAnalyzerAdvanced& analyzer,
                                                                bool full)
    : YWorkAreaWindow(std::move(windowName), nullptr, TranslateText("Analyzer settings")),
      analyzer_(analyzer),
      analyzerAlive_(analyzer.GetLifetime()),
      draft_(analyzer.GetCore().GetPointCount()),
      frequencyMarks_(YValueFrequencyLog::kLog20Hz, YValueFrequencyLog::kLog20kHz),
      presets_(analyzer),
      prefilteringPresets_(analyzer)
{
    {
        // Taken for the copy alone, so that the draft is not a mixture of settings from before and
        // after a change made under the lock. Building the controls needs no lock, as they work on
        // the draft.
        const YLockGuard guard(analyzer_.GetLock());
        draft_ = analyzer_.settings;
    }
    SetCaptionType(YCaptionType::Normal);
    minimalClientSize.width = kMinimalWidth;
    saveSubControlState = false;
    levelMarks_.SetDecibelMarks(kLowestPrefilterMark, kHighestPrefilterMark, kPrefilterMarkStep, true);

    // The Ok row stays at the foot; the rest scrolls on a screen too low for the window.
    YDialogButtons(*this, false);
    YControl& body = AddScrollingBody("Body").GetContainer();
    BuildSwitches(body, full);

    presetsUI_ = std::make_unique<YPresetUI>(presets_.GetManager());
    presetsUI_->CreatePresetsButton(*this, false, true).content = YContent(TranslateText("Presets"), YStdIcon::Process);
    // Loading one of these presets changes the analyzer and not the draft, so Refresh has to fetch
    // the result. The colour editor's manager is not listed: its presets change the draft's stops
    // and arrive through the editor's onChange, like an edit by hand.
    for (YPresetManager* manager : {&presets_.GetManager(), &prefilteringPresets_.GetManager()})
        manager->onLoaded.Connect(this, [this] { OnAnalyzer("OnPresetLoaded", [this] { Refresh(); }); });

    BuildGeneral(body, full);

    body.AddLayout<YLayoutOccupyBorder>(0, kGeneralBorder, 0, 0);
    auto& tabs = body.AddChild<YTabSet>("Header", true);
    tabs.SetFont(YStdFont::Large1);
    tabs.SetHelp(TranslateText(
        "<name>Settings tab</name> contains the main analyzers settings - measurement & display options. "
        "<name>Prefiltering tab</name> contains a weighting filter settings. This basically lets you adjust gain to "
        "each frequency and can be used to simulate human auditory system for example."));
    body.AddLayout<YLayoutTop>().AddLoaded(tabs);
    auto& pages = body.AddLayout<YLayoutSwitch>();
    auto& settingsPage = body.AddChild<YContainer>("Settings");
    auto& prefilterPage = body.AddChild<YContainer>("Prefilter");
    // A page has to be known to both sides: the switching layout, which gives it its place, and
    // the tab that selects it.
    for (auto [page, caption] : {std::pair{&settingsPage, "Settings"}, std::pair{&prefilterPage, "Prefiltering"}})
    {
        pages.AddLoaded(*page);
        tabs.AddTab(YContent(TranslateText(caption)), page);
    }

    BuildBasicPanel(settingsPage);
    BuildAppearancePanel(settingsPage);
    BuildSonogramPanel(settingsPage);
    BuildPrefilterPage(prefilterPage);
    // Runs last, when both tabs have their pages and the pages have their content.
    tabs.Actualise();
}

YSpectralAnalyzerAdvanced::YAdvancedSettings::~YAdvancedSettings()
{
    // The preset windows go before their managers, one of which lives in the colour editor; the controls show the
    // graph and the draft, which go before the children would.
    colorsUI_.reset();
    prefilteringUI_.reset();
    presetsUI_.reset();
    DeleteChildren();
}

// Runs the window modally from the stack, so the window and its draft end with the call. Nothing
// has to be saved on closing, because Commit has already applied the changes one by one; the
// result just tells how the window was closed.
YModalValue YSpectralAnalyzerAdvanced::YAdvancedSettings::Show(YSpectralAnalyzerAdvanced& analyzer, YControl* owner,
                                                               bool full)
{
    return GuardEntry(full ? "OnShowSettingsFull" : "OnShowSettings", YModalValue::Cancel, [&] {
        YAdvancedSettings window("AnalyzerSettings", analyzer, full);
        return window.ShowModal(owner);
    });
}

// Builds the row of switch buttons from a table, so a further switch takes just one more entry.
void YSpectralAnalyzerAdvanced::YAdvancedSettings::BuildSwitches(YControl& body, bool full)
{
    struct Switch
    {
        const char* name;
        const char* text;
        YStdIcon icon;
        // Binds the button to the draft, while `copy` below carries the same member to the
        // analyzer. Both must name the same member, or the button would show a change that the
        // analyzer does not get.
        bool Settings::*flag;
        Copy copy;
        // Passed on to Commit, where it decides whether a rebuild is forced and whether the rows
        // are refreshed.
        Reaction reaction;
        const char* help;
    };
    const std::array<Switch, 3> switches{{
        {"enabled", "Enable", YStdIcon::Enable, &Settings::enabled, CopyMember<&Settings::enabled>, Reaction::Rebuild,
         "<name>Enable button</name> enables the analyzer."},
        {"freeze", "Freeze", YStdIcon::Pause, &Settings::freeze, CopyMember<&Settings::freeze>, Reaction::Reconfigure,
         "<name>Freeze button</name> stops processing temporarily."},
        {"normalize", "Normalize", YStdIcon::Process, &Settings::normalize, CopyMember<&Settings::normalize>,
         Reaction::Display, "<name>Normalize button</name> makes the loudest frequency reach 0dB."},
    }};

    auto& row = body.AddLayout<YLayoutTop>();
    for (const Switch& entry : switches)
    {
        // Compares pointers to members, so the test does not depend on the order of the table or
        // on the button's name.
        if (!full && entry.flag == &Settings::enabled)
            continue;
        auto& button = body.AddChild<YButton>(entry.name, YContent(entry.text, entry.icon));
        button.switchable = true;
        button.SetShowBackground(false);
        button.minimalClientSize.height = kSwitchHeight;
        button.BindSwitched(&(draft_.*entry.flag));
        button.SetHelp(TranslateText(entry.help));
        row.AddLoaded(button);
        // Commit copies whatever the draft holds at that moment, so this relies on the bound flag
        // having been switched before onClick fires.
        Watch(button.onClick, button, entry.copy, entry.reaction);
    }
}

// Adds the values that stand above the tabs, in two columns. The controls fill the grid in the
// order in which they are added, so moving a call moves its control.
void YSpectralAnalyzerAdvanced::YAdvancedSettings::BuildGeneral(YControl& body, bool full)
{
    body.AddLayout<YLayoutOccupyBorder>(0, kGeneralBorder, 0, kGeneralBorder);
    body.AddLayout<YLayoutGrid>(2);

    // Opacity resets to a half, though it starts opaque.
    AddTracker(body,
               {"Opacity", "Opacity", CopyMember<&Settings::alpha>, Reaction::Display,
                "<name>Opacity</name> controls opacity of all analyzer graphs."},
               Percents(&draft_.alpha, 0.5));
    if (full)
    {
        // The value is kept in seconds: one step is 1 ms, a page 10 ms, and the whole range of 0.0
        // to 1.0 reaches 1000 ms.
        constexpr double kAveragingStep = 0.001; ///< s
        constexpr double kAveragingPage = 0.01;
        auto averaging = std::make_unique<YValueTimeMS>(&draft_.averageLength, 0.0, 1.0);
        averaging->SetSteps(kAveragingStep, kAveragingPage);
        averaging->SetDefault(YAnalyzerSettings::kDefaultAverageLength);
        AddTracker(body,
                   {"Averaging", "Averaging", CopyMember<&Settings::averageLength>, Reaction::Rebuild,
                    "<name>Averaging</name> makes the analyser show mean values over a specified period of time, "
                    "which makes the values \"jump\" less and display more user-friendly value, which is however not "
                    "so accurate in the time-domain."},
                   std::move(averaging));
        // The range ends at 0.2, so the full travel of the control covers 0% to 20%.
        AddTracker(body,
                   {"Smoothness", "Smoothness", CopyMember<&Settings::smoothness>, Reaction::Reconfigure,
                    "<name>Smoothness</name> makes the analyser smooth out the curve, so it contains fewer bumps. It "
                    "approximates energy in each frequency and resulting graph should be easier to understand."},
                   Percents(&draft_.smoothness, YAnalyzerSettings::kDefaultSmoothness, 0.0, 0.2));
    }

    auto& viewType = body.AddChild<YSelector>("ViewType");
    // The items carry no value of their own, so a choice rests on its position. Reordering them or
    // inserting one in the middle would change what an already stored viewType means.
    for (const char* item : {"Normal", "1/3 oct", "1 oct"})
        viewType.AddItem(YContent(TranslateText(item)));
    viewType.SetValue(&draft_.viewType);
    viewType.SetHelp(TranslateText(
        "<name>View type</name> controls the way the spectrum is displayed. By default a smooth curve is presented. "
        "This view provides the best resolution and detail, but other modes (1/3 octave, 1 octave) may be easier to "
        "read."));
    AddLabeledControl(body, YContent(TranslateText("View type")), viewType);
    Watch(viewType.onChange, viewType, CopyMember<&Settings::viewType>, Reaction::Display);
}

void YSpectralAnalyzerAdvanced::YAdvancedSettings::BuildBasicPanel(YControl& page)
{
    auto& panel = page.AddChild<YPanel>("Basic");
    panel.SetCaption(TranslateText("Basic settings"), YCaptionType::Small);
    panel.layoutBorder.height = kPanelBorder;
    page.AddLayout<YLayoutTop>().AddLoaded(panel);

    // Pairs the setting with its flag. The check boxes need the address of a bool, unlike the
    // trackers and switchers, which come with a YValue that already points into the draft.
    struct Option
    {
        bool Settings::*flag;
        Setting setting;
    };
    const std::array<Option, 3> options{{
        {&Settings::superResolution,
         {"Super-resolution mode", "SuperResolution", CopyMember<&Settings::superResolution>, Reaction::Rebuild,
          "<name>Super-resolution mode</name> activates a special processing algorithm, which provides high "
          "resolution even in low frequency spectrum. Using standard FFT algorithms you can increase FFT size to get "
          "better bass resolution, but this also slows down the response. Super-resolution mode performs complicated "
          "processing, which keeps quick response in high frequencies as they are naturally quicker, but also highly "
          "enhances bass spectrum resolution. It requires additional CPU power."}},
        {&Settings::maximizedSmoothing,
         {"Analytical smoothing", "MaximizedSmoothing", CopyMember<&Settings::maximizedSmoothing>, Reaction::Display,
          "<name>Analytical smoothing mode</name> activates a more complicated smoothing algorithm, which provides "
          "more accurate results, however it may require much more CPU power. Unlike normal smoothing this method "
          "doesn't change proportions of frequencies with higher magnitudes. It is useful mostly for technical "
          "analysis and for most musical signals it is often better to use the default smoothing method."}},
        {&Settings::enableWhenHidden,
         {"Enable when hidden", "EnableWhenHidden", CopyMember<&Settings::enableWhenHidden>, Reaction::Reconfigure,
          "<name>Enable when hidden</name> causes the engine to process even when GUI is hidden. Otherwise the "
          "sonogram is stopped, therefore will not be immediately available when the GUI is shown again."}},
    }};
    // The check boxes get a layout of their own above the grid, so they do not take up its cells.
    auto& boxes = panel.AddLayout<YLayoutTop>();
    for (const auto& [flag, setting] : options)
    {
        auto& box = panel.AddChild<YCheckBox>(setting.name, YContent(TranslateText(setting.label)), &(draft_.*flag));
        box.SetHelp(TranslateText(setting.help));
        boxes.AddLoaded(box);
        Watch(box.onChange, box, setting.copy, setting.reaction);
    }

    panel.AddLayout<YLayoutGrid>(4);
    // The order matters for the grid: the eight trackers fill two rows of four, and the choices
    // follow below them.
    BuildMeasurementValues(panel);
    BuildMeasurementChoices(panel);
}

// Adds the numeric settings of the measurement. They work on the draft and differ in their
// reaction: the resolution is a matter of display, the others ask the analyzer to reconfigure.
void YSpectralAnalyzerAdvanced::YAdvancedSettings::BuildMeasurementValues(YControl& panel)
{
    AddTracker(panel,
               {"Slope", "Slope", CopyMember<&Settings::slope>, Reaction::Reconfigure,
                "<name>Slope</name> makes the analyser increase magnitude of higher frequencies, since they are "
                "typically lower in energy. 3dB per octave is a typical value, which makes pink noise horizontal as "
                "pink noise contains equal energy in each octave. Therefore if you set slope to 3dB, the response "
                "would be the same for the FFT and 1/3 octave graphs."},
               Decibels(&draft_.slope, -9.0, 9.0, YAnalyzerSettings::kDefaultSlope));
    AddTracker(panel,
               {"Deharmonize", "Deharmonize", CopyMember<&Settings::deharmonize>, Reaction::Reconfigure,
                "<name>Deharmonize</name> tries to remove harmonics in the content and leave only fundamentals. This "
                "may help you find the dominant frequencies in the signal."},
               Percents(&draft_.deharmonize, 0.0));
    AddTracker(panel,
               {"Decay", "Decay", CopyMember<&Settings::decay>, Reaction::Reconfigure,
                "<name>Decay</name> controls the speed the magnitudes return to the minimum value, the silence. It is "
                "an alternative to averaging, which affects both the speed the frequencies gain and lose their "
                "magnitudes. With 0% the magnitude goes to minimum immediately. With 100% it stays the same forever, "
                "so it basically computes the maximum."},
               Percents(&draft_.decay, 0.0));
    AddTracker(panel,
               {"Gain", "Gain", CopyMember<&Settings::gain>, Reaction::Reconfigure,
                "<name>Gain</name> makes all frequencies change magnitude by specified amount. This has no meaning "
                "when normalization is enabled."},
               Decibels(&draft_.gain, -48.0, 48.0, 0.0));

    constexpr int kResolutionPage = 10;
    // A whole number of decibels, unlike the other levels here, so it cannot go through Decibels,
    // which takes a double.
    auto resolution = std::make_unique<YValueNumber<int>>(&draft_.resolution, YAnalyzerSettings::kMinResolution,
                                                          YAnalyzerSettings::kMaxResolution);
    // A step is 1 dB and a page 10 dB.
    resolution->SetSteps(1, kResolutionPage);
    resolution->SetFormat(kDecibelFormat);
    resolution->SetDefault(YAnalyzerSettings::kDefaultResolution);
    AddTracker(panel,
               {"Resolution", "Resolution", CopyMember<&Settings::resolution>, Reaction::Display,
                "<name>Resolution</name> defines vertical range on the display. Human auditory system has a "
                "resolution of about 90dB and the relevant range is usually less than 60dB. However you may want to "
                "use a higher resolution to check for technical problems - aliasing, distortion etc."},
               std::move(resolution));
    AddTracker(panel,
               {"Time resolution", "TimeResolution", CopyMember<&Settings::timeResolution>, Reaction::Reconfigure,
                "<name>Time resolution</name> improves time resolution, but lowers spectral resolution. This is "
                "typically useful for more scientific analyses, where the signal is moving quickly and you need to "
                "follow its movements quickly. This is often advantageous for sonograms with very high FFT sizes."},
               Percents(&draft_.timeResolution, 0.0));
    AddTracker(panel,
               {"Peak detection", "PeakDetection", CopyMember<&Settings::peakDetection>, Reaction::Reconfigure,
                "<name>Peak detection</name> tries to remove skirts of separate sinusoids letting you view the "
                "frequencies contained in your audio material. This may be handy when performing more scientific "
                "analyses."},
               Percents(&draft_.peakDetection, 0.0));
    // The level is relative to the maximum, so the range has no positive side: -40 stands for 40
    // dB below the loudest, and 0 for the maximum itself.
    AddTracker(
        panel,
        {"Peak threshold", "PeakDetectionThreshold", CopyMember<&Settings::peakDetectionThreshold>,
         Reaction::Reconfigure,
         "<name>Peak threshold</name> defines the level of a peak below the maximum used for peak detection. "
         "You can use this to control which peaks get through and get rid of small insignificant ones."},
        Decibels(&draft_.peakDetectionThreshold, -100.0, 0.0, YAnalyzerSettings::kDefaultPeakDetectionThreshold));
}

void YSpectralAnalyzerAdvanced::YAdvancedSettings::BuildMeasurementChoices(YControl& panel)
{
    // The enumerations take the value they find as their default.
    AddSwitcher(panel,
                {"Channel mode", "ChannelMode", CopyMember<&Settings::channelMode>, Reaction::Rebuild,
                 "<name>Channel mode</name> defines which channels should be analyzed. By default all channels are "
                 "merged into a mono sum, which is then analyzed. However you may want to analyze separate channels "
                 "or display left and right channel at once."},
                std::make_unique<YValueEnum<YSpectralAnalyzerChannelMode>>(&draft_.channelMode));
    // The draft holds the exponent and the control shows the power: 0 appears as "1x" and 3 as
    // "8x". Limits and default are exponents too.
    auto overlap = std::make_unique<YValue2Pow>(&draft_.overlapPow, 0, YAnalyzerSettings::kMaxOverlapPow);
    overlap->SetFormat("{0}x");
    overlap->SetDefault(YAnalyzerSettings::kDefaultOverlapPow);
    AddSwitcher(panel,
                {"Overlap", "Overlap", CopyMember<&Settings::overlapPow>, Reaction::Rebuild,
                 "<name>Overlapping</name> makes the analyser perform multiple FFT processing on the same data which "
                 "results in better precision at the cost of higher CPU impact. With higher overlapping the response "
                 "also speeds up."},
                std::move(overlap));
    // An exponent again: 12 stands for an FFT of 4096 samples.
    auto fftSize = std::make_unique<YValue2Pow>(&draft_.fftSizePow, YAnalyzerSettings::kMinFftSizePow,
                                                YAnalyzerSettings::kMaxFftSizePow);
    fftSize->SetDefault(YAnalyzerSettings::kDefaultFftSizePow);
    AddSwitcher(panel,
                {"FFT size", "FFTSize", CopyMember<&Settings::fftSizePow>, Reaction::Rebuild,
                 "<name>FFT size</name> defines FFT processing block size. It basically controls the resolution. "
                 "However for higher resolution in bass content it is recommended to use super-resolution mode "
                 "instead as it keeps the quick response in higher frequencies."},
                std::move(fftSize));
    AddSwitcher(panel,
                {"Window type", "WindowType", CopyMember<&Settings::windowType>, Reaction::Reconfigure,
                 "<name>Window type</name> defines type of the window used to preprocess source samples. This has "
                 "several consequences in the frequency response, but it is a little scientific parameter. If you do "
                 "not have specific requirements you can just leave this default."},
                std::make_unique<YValueEnum<YSignalWindowType>>(&draft_.windowType));
}

// Adds a tracker that carries its own label. The Setting is used during the call alone, and Watch
// keeps its copy function and reaction by value, so callers may pass a temporary.
void YSpectralAnalyzerAdvanced::YAdvancedSettings::AddTracker(YControl& parent, const Setting& setting,
                                                              std::unique_ptr<YValue> value)
{
    YControlValue* control = YControlValue::CreateByKind(
        parent, YValueControlKind::Tracker, YContent(TranslateText(setting.label)), setting.name, std::move(value));
    control->SetHelp(TranslateText(setting.help));
    Watch(control->onChange, *control, setting.copy, setting.reaction);
}

// Works like AddTracker, except that a switcher has no label of its own and AddLabeledControl has
// to place one with it.
void YSpectralAnalyzerAdvanced::YAdvancedSettings::AddSwitcher(YControl& parent, const Setting& setting,
                                                               std::unique_ptr<YValue> value)
{
    auto& switcher = parent.AddChild<YSwitcher>(setting.name, std::move(value));
    switcher.SetHelp(TranslateText(setting.help));
    AddLabeledControl(parent, YContent(TranslateText(setting.label)), switcher);
    Watch(switcher.onChange, switcher, setting.copy, setting.reaction);
}

// Builds one row of options for each kind of processor and, if the analyzer offers the comparison
// clipboard, one more for a pasted curve. The members set here, the panel and its two layouts,
// must be in place before CreateProcessorRow is called, as it adds to them.
void YSpectralAnalyzerAdvanced::YAdvancedSettings::BuildAppearancePanel(YControl& page)
{
    auto& panel = page.AddChild<YPanel>("Appearance");
    panel.SetCaption(TranslateText("Appearance"), YCaptionType::Small);
    panel.layoutBorder.height = kPanelBorder;
    page.AddLayout<YLayoutTop>().AddLoaded(panel);
    appearance_ = &panel;
    // Two layouts, one above the other: CreateProcessorRow makes a button and its options in turn,
    // yet all the buttons end up in the upper layout and all the options in the lower one.
    enableButtons_ = &panel.AddLayout<YLayoutTop>();
    rowStack_ = &panel.AddLayout<YLayoutTop>();

    // Binds controls to elements inside the draft. Their addresses stay valid because Refresh
    // assigns to the draft in place and does not replace it.
    for (int kind = 0; kind < BlockProcessor::kKindCount; ++kind)
        rows_[kind] = &CreateProcessorRow(kRowCaptions[kind], kind == 0, draft_.processors[kind], kCopyProcessor[kind]);
    // Without this option the comparison row is not created, which is why RefreshRows tests its
    // pointer first.
    if (analyzer_.displayOptions.comparisonClipboard)
    {
        for (int kind = 0; kind < BlockProcessor::kKindCount; ++kind)
        {
            auto& copy = rows_[kind]->AddChild<YButton>("comparecopy", YContent(YStdIcon::ClipboardCopy));
            copy.SetShowBackground(false);
            copy.SetHelp(TranslateText("<name><img icon=clipboardcopy> button</name> copies current state into a "
                                       "clipboard so you can paste into another analyzer for comparison."));
            rows_[kind]->AddLayout<YLayoutTop>().AddLoaded(copy);
            // Takes `kind` by value, because the loop variable is gone by the time of a click. The
            // button is not passed to Watch, as it changes no setting.
            copy.onClick.Connect(this, [this, kind] { OnCompareCopyClick(kind); });
        }
        YControl& comparison = CreateProcessorRow(TranslateText("Comparison"), false, draft_.comparison,
                                                  CopyMember<&Settings::comparison>);
        auto& paste = comparison.AddChild<YButton>("comparepaste", YContent(YStdIcon::ClipboardPaste));
        paste.SetShowBackground(false);
        paste.SetHelp(
            TranslateText("<name><img icon=clipboardpaste> button</name> pastes a comparison from system clipboard."));
        comparison.AddLayout<YLayoutTop>().AddLoaded(paste);
        paste.onClick.Connect(this, [this] { OnComparePasteClick(); });
        // Must be set before RefreshRows below, which recognises the paste button by this pointer
        // and would otherwise disable it along with a comparison that is off.
        comparePaste_ = &paste;
        rows_[kComparisonRow] = &comparison;
    }
    // Must follow the creation of all processor rows, since it uses their pointers without a test.
    RefreshRows();
}

// Makes an enable button and the options that belong to it. `options` must lie in the draft, and
// `copy` must carry that same structure. It is copied whole, so a click on any box of the row also
// commits the row's colour and its enabled flag as the draft has them.
YControl& YSpectralAnalyzerAdvanced::YAdvancedSettings::CreateProcessorRow(const YString& caption, bool withHelp,
                                                                           YSpectrumGraphOptions& options, Copy copy)
{
    YControl& panel = *appearance_;
    // The button is a child of the panel and not of the row, so it stays usable when RefreshRows
    // disables the row; otherwise a processor that was switched off could not be switched on
    // again.
    auto& enable = panel.AddChild<YButton>("Enable", YContent(caption, YStdIcon::Enable));
    enable.switchable = true;
    enable.SetShowBackground(false);
    enable.SetFont(YStdFont::Bold);
    enable.minimalClientSize.height = kRowEnableHeight;
    enable.BindSwitched(&options.enabled);
    enableButtons_->AddLoaded(enable);
    Watch(enable.onClick, enable, copy, Reaction::Rebuild);

    auto& row = panel.AddChild<YContainer>(caption);
    rowStack_->AddLoaded(row);
    for (const OptionBox& option : kOptionBoxes)
    {
        auto& box = row.AddChild<YCheckBox>(option.name, YContent(TranslateText(option.label), YContent::kLabelFlags),
                                            &(options.*option.flag));
        // The options mean the same in every row, so the caller asks for the help in the first row
        // alone.
        if (withHelp)
            box.SetHelp(TranslateText(option.help));
        row.AddLayout<YLayoutTop>().AddLoaded(box);
        Watch(box.onChange, box, copy, Reaction::Display);
    }
    auto& color = row.AddChild<YColorSelectButton>("Color", &options.color);
    row.AddLayout<YLayoutTop>().AddLoaded(color);
    Watch(color.onChange, color, copy, Reaction::Display);
    return row;
}

// Adds the colour editor with its presets, and the opacity of the sonogram. The editor becomes the
// panel's client control, and the panel that of the page.
void YSpectralAnalyzerAdvanced::YAdvancedSettings::BuildSonogramPanel(YControl& page)
{
    auto& panel = page.AddChild<YPanel>("Sonogram");
    panel.SetCaption(TranslateText("Sonogram settings"), YCaptionType::Small);
    panel.layoutBorder.height = kPanelBorder;
    page.SetClientControl(&panel);

    colors_ = &panel.AddChild<YValueToColor<5>::Editor>("Colors", &draft_.colorStops);
    // The function that makes the preset rows uses this window for scaling, so the preset UI must
    // not outlive it; the destructor drops it first.
    colorsUI_ = std::make_unique<YPresetUI>(
        colors_->GetPresets(), [this](const YXMLItem& preset) { return MakeColorStopsPresetRow(*this, preset); });
    colorsUI_->CreatePresetsButton(panel, true, true);
    // Commits all stops together, whichever of them changed. This covers a loaded colour preset as
    // well, since the editor fires the same event for it.
    Watch(colors_->onChange, *colors_, CopyMember<&Settings::colorStops>, Reaction::Display);

    panel.AddLayout<YLayoutGrid>(2);
    AddTracker(panel,
               {"Opacity", "Opacity", CopyMember<&Settings::sonogramAlpha>, Reaction::Display,
                "<name>Opacity</name> controls opacity of the sonogram."},
               Percents(&draft_.sonogramAlpha, 1.0));
    panel.SetClientControl(colors_);
}

// Adds the depth, which goes through the draft like other values, and the curve, which does not.
void YSpectralAnalyzerAdvanced::YAdvancedSettings::BuildPrefilterPage(YControl& page)
{
    page.AddLayout<YLayoutGrid>(2);
    AddTracker(page,
               {"Depth", "Depth", CopyMember<&Settings::prefilterDepth>, Reaction::Reconfigure,
                "<name>Depth</name> controls the amount of prefiltering. 100% makes the analyzer follow the "
                "prefiltering graph precisely, 0% essentially disables this feature."},
               Percents(&draft_.prefilterDepth, 1.0));

    auto& editor = page.AddChild<YGraphEditor>("Prefiltering");
    editor.SetCaption(TranslateText("Prefiltering"), YCaptionType::Normal);
    editor.minimalClientSize = kPrefilterEditorSize;
    page.SetClientControl(&editor);
    prefilterEditor_ = &editor;

    // The curve is the analyzer's, edited under its lock; only the applying follows.
    prefilterGraph_.SetEnvelope(&analyzer_.settings.prefilter, &analyzer_.GetLock());
    // No Copy function is needed, because the curve in the analyzer has already changed by now.
    // The draft's own prefilter may lag behind until the next Refresh; this does no harm as long
    // as no Copy function writes that member back.
    prefilterGraph_.onChange.Connect(
        this, [this] { OnAnalyzer("OnPrefilterChange", [this] { analyzer_.ApplySettings(); }); });
    editor.AddGraph(prefilterGraph_, true);
    editor.SetXTextCallback(FormatPrefilterFrequency);
    editor.SetYTextCallback(FormatPrefilterGain);
    // The axis renderers are members of the window and the editor gets their addresses, so the
    // editor has to go before them, as it does in the destructor.
    editor.xAxisRenderer = &frequencyMarks_;
    editor.yAxisRenderer = &levelMarks_;

    prefilteringUI_ = std::make_unique<YPresetUI>(prefilteringPresets_.GetManager());
    prefilteringUI_->CreatePresetsButton(editor, true, true);
}

// Entry for events that touch the analyzer. It does nothing once the analyzer's lifetime has
// ended, so an event that still arrives at the open window does not reach through a dangling
// reference. New handlers that use analyzer_ should go through here.
template <typename Action>
void YSpectralAnalyzerAdvanced::YAdvancedSettings::OnAnalyzer(const char* entryName, Action action)
{
    if (analyzerAlive_)
        GuardEntry(entryName, action);
}

// Registers a control for both directions: its event commits the draft's value, and Refresh makes
// it show the draft again. To be called once for each control, after it has been bound to the
// draft.
template <typename Event>
void YSpectralAnalyzerAdvanced::YAdvancedSettings::Watch(Event& event, YControl& control, Copy copy, Reaction reaction)
{
    // A bare pointer, so a watched control must stay until the window goes.
    bound_.push_back(&control);
    // The outer lambda is kept by the event and holds its values by copy; the inner one runs
    // within the call and may use references.
    event.Connect(this, [this, copy, reaction] {
        OnAnalyzer(reaction == Reaction::Rebuild ? "OnReconfigureRebuild" : "OnReconfigure",
                   [&] { Commit(copy, reaction); });
    });
}

// Brings one change from the draft into the analyzer. Moving the slope, a Reconfigure, copies that
// member and applies with IfNeeded, and the window stays as it is. A Display change also applies
// with IfNeeded but then refreshes the rows, while a Rebuild applies with Always and refreshes
// them too.
void YSpectralAnalyzerAdvanced::YAdvancedSettings::Commit(Copy copy, Reaction reaction)
{
    using enum YSpectralAnalyzerAdvanced::Rebuild;
    {
        // Held over both the copy and the applying, so that others who take the lock do not find a
        // changed setting that has not been applied yet. The block ends before the layout work,
        // which needs just the draft.
        const YLockGuard guard(analyzer_.GetLock());
        copy(analyzer_.settings, draft_);
        analyzer_.ApplySettings(reaction == Reaction::Rebuild ? Always : IfNeeded);
    }
    if (reaction != Reaction::Reconfigure)
    {
        RefreshRows();
        UpdateLayout();
    }
}

// Replaces the draft with the analyzer's settings and shows them everywhere, after a preset has
// been loaded. The draft comes first, as all later steps read from it.
void YSpectralAnalyzerAdvanced::YAdvancedSettings::Refresh()
{
    {
        const YLockGuard guard(analyzer_.GetLock());
        draft_ = analyzer_.settings;
    }
    // Ends a drag that may still be going on, because the curve under it may have been replaced.
    prefilterGraph_.EndDrag();
    for (YControl* control : bound_)
        control->Actualise();
    // The prefilter editor was not passed to Watch and shows the analyzer's curve, so the loop
    // above does not reach it.
    prefilterEditor_->Invalidate();
    RefreshRows();
    UpdateLayout();
    PostChangeEvent();
}

// Greys out the options of whatever is switched off. It reads the draft and not the analyzer, so
// the draft has to be up to date before the call.
void YSpectralAnalyzerAdvanced::YAdvancedSettings::RefreshRows()
{
    for (int kind = 0; kind < BlockProcessor::kKindCount; ++kind)
        rows_[kind]->SetEnabled(draft_.processors[kind].enabled);
    // The comparison's options follow it, but a paste, which switches it on, is always there to make.
    if (YControl* comparison = rows_[kComparisonRow])
    {
        // Goes through the children one by one instead of disabling the whole row, since the paste
        // button lies inside it. With the comparison off, the check boxes, the colour and the rest
        // are disabled, and paste alone stays enabled.
        for (YControl* control : comparison->GetChildren())
            control->SetEnabled(draft_.comparison.enabled || control == comparePaste_);
    }
}

// The row index doubles as the processor's kind, so the cast holds for the processor rows but not
// for the comparison row, which gets no copy button.
void YSpectralAnalyzerAdvanced::YAdvancedSettings::OnCompareCopyClick(int row)
{
    OnAnalyzer("OnCompareCopy",
               [&] { YAnalyzerButtons::CopyCurve(analyzer_, static_cast<BlockProcessor::Kind>(row)); });
}

// Hands the spectrum from the clipboard to the analyzer and then brings the draft into line. If
// reading or setting it throws, the draft is left as it was.
void YSpectralAnalyzerAdvanced::YAdvancedSettings::OnComparePasteClick()
{
    OnAnalyzer("OnComparePaste", [&] {
        YXMLItem document = ReadSpectrumFromClipboard();
        analyzer_.SetComparison(document);
        {
            const YLockGuard guard(analyzer_.GetLock());
            // Needed because a row commits its options as a whole: with an outdated flag here, the
            // next click on a box of this row would write it back and undo what the paste did.
            // Colour and display options are not fetched, so the row keeps its own.
            draft_.comparison.enabled = analyzer_.settings.comparison.enabled;
            draft_.comparisonSpectrum = analyzer_.settings.comparisonSpectrum;
        }
        rows_[kComparisonRow]->Invalidate();
        RefreshRows();
        UpdateLayout();
    });
}
