#include "EveryProduct.h"
#include "core/threads/YLockGuard.h"
#include "gui/controls/buttons/YButton.h"
#include "gui/controls/panels/YTabSet.h"
#include "gui/dialogs/InstallDialogs.h"
#include "gui/dialogs/files/YFileDialog.h"
#include "gui/dialogs/help/ShowControlHelp.h"
#include "gui/dialogs/help/YViewerWindow.h"
#include "gui/dialogs/progress/YProgressWindow.h"
#include "gui/editors/InstallEditors.h"
#include "gui/editors/adsr/YADSREditor.h"
#include "gui/editors/color/ColorChoice.h"
#include "gui/editors/signal/YSignalGeneratorEditor.h"
#include "gui/editors/signal/YSignalGeneratorViewer.h"
#include "gui/editors/styles/YBaseStyleConfiguration.h"
#include "gui/graphs/editor/YGraphEditor.h"
#include "gui/lists/InstallLists.h"
#include "gui/window/control/YCaptionButton.h"
#include "gui/window/control/YPanel.h"
#include "plugin/core/editor/YEditor.h"
#include "plugin/modulators/YMultiParameterSet.h"
#include "plugin/modulators/multiparameters/YMultiParameter.h"
#include "support/TestFolder.h"
#include "support/gui/styles/StyledTest.h"
#include "support/plugin/shell/ProductEditorRig.h"
#include "support/plugin/shell/ProductRig.h"

#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>

namespace
{
YPoint Middle(const YRect& rect)
{
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

/// The shown controls of the kind T below `root`, of the name given or of any.
template <typename T>
std::vector<T*> FindAllShownOf(YControl& root, const YString& name = {})
{
    std::vector<const YControl*> found;
    CollectShown(root, found, [&name](const YControl& control) {
        return dynamic_cast<const T*>(&control) != nullptr && (name.IsEmpty() || control.name == name);
    });
    std::vector<T*> all;
    for (const YControl* control : found)
        all.push_back(const_cast<T*>(dynamic_cast<const T*>(control)));
    return all;
}

template <typename T>
T* FindShownOf(YControl& root, const YString& name = {})
{
    const std::vector<T*> all = FindAllShownOf<T>(root, name);
    return all.empty() ? nullptr : all.front();
}

/// Whether `control` lies inside a control of the kind T.
template <typename T>
bool IsWithin(const YControl& control)
{
    for (const YControl* parent = control.GetParent(); parent != nullptr; parent = parent->GetParent())
    {
        if (dynamic_cast<const T*>(parent) != nullptr)
            return true;
    }
    return false;
}

/// A control that draws a graph: a graph editor, or the wave of a signal generator's editor.
bool IsGraph(const YControl& control)
{
    return dynamic_cast<const YGraphEditor*>(&control) != nullptr ||
           dynamic_cast<const YSignalGeneratorViewer*>(&control) != nullptr;
}

/// A help text that a user reads in a window, on F1 over a control or on a click of its "?".
struct ShownHelp
{
    std::string control;
    std::string markup;
};

/// A product's editor and the windows that open from it, walked as a user who wants to know what each control does: F1
/// over each control that shows, "?" on each help button, on every tab of each tab set. The windows that every product
/// shares are walked with the oscillator's.
class HelpOnF1 : public StyledTest, public testing::WithParamInterface<const YProductTraits*>
{
protected:
    HelpOnF1()
    {
        InstallLists(windows.popups);
        InstallDialogs(windows.popups);
        InstallEditors(windows.popups);
        // What the help window would show.
        windows.popups.showHelp = [this](YHelpMode, YControl& control) {
            asked_ = &control;
            markup_ = BuildControlHelp(control).ToUtf8();
            return YModalValue::Ok;
        };
    }

    /// Asks every control below `root`, and `root` itself, for its help, under the title of the place.
    void Walk(const std::string& place, YControl& root)
    {
        std::set<const YControl*> asked;
        std::set<const YControl*> turned;
        WalkShown(place, root, asked, turned);
    }

    /// The window that `action` opened, walked under `place`; `more` may then work it before it closes.
    void WalkOpened(const std::string& place, const std::function<void()>& action,
                    const std::function<void(YControl&)>& more = {})
    {
        std::set<const YControl*> before;
        for (const YControl* shown : windows.GetWindowList())
            before.insert(shown);
        action();
        screen.Settle();
        std::vector<YControl*> opened;
        for (YControl* shown : windows.GetWindowList())
        {
            if (!before.contains(shown) && shown->IsShowing())
                opened.push_back(shown);
        }
        ASSERT_FALSE(opened.empty()) << place << " opened no window";
        Walk(place, *opened.front());
        if (more)
            more(*opened.front());
        // It goes again, so that it covers no window that a later walk asks.
        screen.CloseWindow(*opened.front());
        screen.Settle();
    }

    /// The modal window that `action` opens, walked under `place` and then closed.
    void WalkModal(const std::string& place, const std::function<void()>& action)
    {
        bool walked = false;
        WhenWaiting([this, place, &walked] {
            YControl& dialog = ActiveWindow();
            Walk(place, dialog);
            walked = true;
            screen.CloseWindow(dialog);
        });
        action();
        screen.Settle();
        EXPECT_TRUE(walked) << place << " opened no window";
    }

    /// The step sequencer that the menu of the envelope graph opens, in the modal envelope window that `action`
    /// opens, walked under `place`; then all three windows close again.
    void WalkEnvelopeStepSequencer(const std::string& place, const std::function<void()>& action)
    {
        bool walked = false;
        WhenWaiting([this, place, &walked] {
            YControl& envelope = ActiveWindow();
            WhenWaiting([this] { Click(Find(ActiveWindow(), "StepSequencer")); });
            WhenWaiting([this, place, &walked] {
                YControl& steps = ActiveWindow();
                Walk(place, steps);
                walked = true;
                screen.CloseWindow(steps);
            });
            WhenWaiting([this] { screen.CloseWindow(ActiveWindow()); }); // the menu
            RightClick(Find(envelope, "graph"));
            screen.CloseWindow(envelope);
        });
        action();
        screen.Settle();
        EXPECT_TRUE(walked) << place << " opened no window";
    }

    /// The control that the style made for a caption button.
    YControl& CaptionControl(YControl& owner, const YString& buttonName)
    {
        for (const YCaptionButton& button : owner.GetCaptionButtons())
        {
            if (button.name == buttonName)
                return *style.GetCaptionButtonControl(button);
        }
        throw std::invalid_argument(buttonName.ToUtf8());
    }

    /// The control that the style made for the caption button `buttonName` of any shown control below `root`, or
    /// null.
    YControl* FindCaptionControl(YControl& root, const YString& buttonName)
    {
        std::vector<const YControl*> owners;
        CollectShown(root, owners, [&buttonName](const YControl& control) {
            return std::ranges::any_of(control.GetCaptionButtons(), [&buttonName](const YCaptionButton& button) {
                return button.name == buttonName;
            });
        });
        return owners.empty() ? nullptr : &CaptionControl(const_cast<YControl&>(*owners.front()), buttonName);
    }

    /// The editor and the windows that open from it.
    void WalkProduct(const YProductTraits& traits);

    std::map<std::string, std::vector<ShownHelp>> shown; ///< by place
    bool showsSignalGenerator = false;                   ///< whether the product's editor shows one

    /// What F1 showed over the middle of each graph.
    struct GraphHelp
    {
        std::string graph;
        std::string ownText; ///< the help text of the graph, or of the editor whose part it is; may be empty
        std::string markup;
    };
    std::vector<GraphHelp> graphs;

private:
    void WalkShown(const std::string& place, YControl& root, std::set<const YControl*>& asked,
                   std::set<const YControl*>& turned)
    {
        std::vector<const YControl*> controls{&root};
        CollectShown(root, controls, [](const YControl&) { return true; });
        for (const YControl* control : controls)
        {
            if (!asked.insert(control).second)
                continue;
            Ask(place, *control);
            if (IsGraph(*control))
                AskOverGraph(place, *control);
        }
        for (const YControl* control : controls)
        {
            // A collapsed panel opens on a click of its caption.
            auto* const folded = const_cast<YControl*>(control);
            if (folded->collapsable && folded->collapsed && turned.insert(folded).second)
            {
                if (YControl* const caption = FindShownOf<YContainer>(*folded, "CaptionPanel"))
                {
                    Click(*caption, YPoint{2, 2});
                    WalkShown(place, root, asked, turned);
                }
            }
        }
        for (const YControl* control : controls)
        {
            auto* const tabs = dynamic_cast<YTabSet*>(const_cast<YControl*>(control));
            if (tabs == nullptr || !turned.insert(tabs).second)
                continue;
            const int first = tabs->GetValue();
            for (int tab = 0; tab < tabs->GetTabCount(); ++tab)
            {
                AskAt(place, *tabs, Middle(tabs->GetTabRect(tab)));
                if (tab == first)
                    continue;
                Click(*tabs, Middle(tabs->GetTabRect(tab)));
                WalkShown(place, root, asked, turned);
            }
            Click(*tabs, Middle(tabs->GetTabRect(first)));
        }
    }

    /// A point of the control where no child lies over it, as at a panel's border or in a gap between its children;
    /// the middle if there is none.
    static YPoint OwnPoint(const YControl& control)
    {
        const YSize size = control.GetCurrentSize();
        const YPoint middle{size.width / 2, size.height / 2};
        const auto isOwn = [&control](YPoint local) {
            return &const_cast<YControl&>(control).FindControlAt(control.positionInWindow + local) == &control;
        };
        if (isOwn(middle))
            return middle;
        constexpr int kStep = 2;
        for (const int x : {1, middle.x, size.width - 2})
        {
            for (int y = 1; y < size.height - 1; y += kStep)
            {
                if (isOwn({x, y}))
                    return {x, y};
            }
        }
        for (const int y : {1, middle.y, size.height - 2})
        {
            for (int x = 1; x < size.width - 1; x += kStep)
            {
                if (isOwn({x, y}))
                    return {x, y};
            }
        }
        return middle;
    }

    void Ask(const std::string& place, const YControl& control)
    {
        asked_ = nullptr;
        markup_.clear();
        MoveTo(control, OwnPoint(control));
        const bool isHelpButton =
            control.name == "Help" && control.GetParent() != nullptr && control.GetParent()->name == "CaptionPanel";
        if (isHelpButton)
            Click(control);
        else
            PressKey(YKey::F1);
        Note(place);
    }

    /// F1 over the middle of a graph, as a user presses it, whatever part of the graph lies there.
    void AskOverGraph(const std::string& place, const YControl& graph)
    {
        const YSize size = graph.GetCurrentSize();
        AskAt(place, graph, {size.width / 2, size.height / 2});
        const YControl* subject = &graph;
        while (subject->help.IsEmpty() && subject->useParentHelp && subject->GetParent() != nullptr)
            subject = subject->GetParent();
        graphs.push_back({place + " / " + graph.GetQualifiedName().ToUtf8(), subject->help.ToUtf8(), markup_});
    }

    void AskAt(const std::string& place, const YControl& control, YPoint local)
    {
        asked_ = nullptr;
        markup_.clear();
        MoveTo(control, local);
        PressKey(YKey::F1);
        Note(place);
    }

    void Note(const std::string& place)
    {
        if (asked_ != nullptr && !markup_.empty())
            shown[place].push_back({asked_->name.ToUtf8(), markup_});
    }

    const YControl* asked_ = nullptr;
    std::string markup_;
};

/// Each row: the place, the control that answers and a text that it must show.
struct ExpectedHelp
{
    std::string place;
    std::string control;
    std::string text;
};

std::vector<ExpectedHelp> ReadExpectedHelp()
{
    std::vector<ExpectedHelp> rows;
    std::ifstream file("tests/plugin/shell/HelpTexts.txt");
    for (std::string line; std::getline(file, line);)
    {
        if (line.empty() || line.starts_with('#'))
            continue;
        std::istringstream fields(line);
        ExpectedHelp row;
        std::getline(fields, row.place, '\t');
        std::getline(fields, row.control, '\t');
        std::getline(fields, row.text);
        rows.push_back(row);
    }
    return rows;
}

void HelpOnF1::WalkProduct(const YProductTraits& traits)
{
    ProductRig rig(traits);
    const std::string name = traits.name;
    if (traits.multiparameterCount > 1)
    {
        // The second multiparameter switches between banks, which have their own page.
        YMultiParameter& banks = rig->GetMultiParameters()[1];
        const YLockGuard guard(banks.GetLock());
        banks.mode = YMultiParameterMode::Banks;
        banks.bankCount = 4;
    }
    YControl& editor = rig.OpenEditor();
    Show(editor);
    Walk(name, editor);

    if (YSignalGeneratorEditor* const signal = FindShownOf<YSignalGeneratorEditor>(editor))
    {
        showsSignalGenerator = true;
        WalkOpened(name + " advanced shape", [signal] { signal->OpenAdvanced(); });
        WalkOpened(name + " step sequencer", [signal] { signal->EditStepSequence(); });
        WalkModal(name + " signal shape", [signal] { signal->EditSignalShape(); });
        WalkEnvelopeStepSequencer(name + " envelope step sequencer", [signal] { signal->EditSignalShape(); });
        signal->SetMode(1);
        screen.Settle();
        Walk(name + " harmonics", *signal);
        WalkOpened(name + " harmonics generator", [signal] { signal->OpenHarmonicsGenerator(); });
        signal->SetMode(0);
    }
    if (YControl* const reset = FindCaptionControl(editor, "MIDIReset"))
        WalkOpened(name + " MIDI reset", [this, reset] { Click(*reset); });
    if (YButton* const modulator = FindShownOf<YButton>(editor, "lfo0"))
    {
        WalkOpened(
            name + " modulator", [modulator] { modulator->Click(); },
            [&](YControl& window) {
                auto& modes = Find<YTabSet>(window, "Mode");
                for (int tab = 0; tab < modes.GetTabCount(); ++tab)
                {
                    Click(modes, Middle(modes.GetTabRect(tab)));
                    if (YADSREditor* const adsr = FindShownOf<YADSREditor>(window))
                    {
                        Click(CaptionControl(*adsr, "CustomShape"));
                        Walk(name + " custom envelope", *adsr);
                        Click(CaptionControl(*adsr, "CustomShape"));
                    }
                    // The shape of the Normal page and the level detector of the other pages both have an
                    // "Advanced" button, which open different windows.
                    for (YButton* const advanced : FindAllShownOf<YButton>(window, "Advanced"))
                    {
                        const char* const opens = IsWithin<YSignalGeneratorEditor>(*advanced)
                                                      ? " modulator advanced shape"
                                                      : " advanced detector";
                        WalkOpened(name + opens, [advanced] { advanced->Click(); });
                    }
                }
            });
    }
    if (traits.multiparameterCount > 0)
    {
        WalkOpened(name + " multiparameter", [&] { Find<YButton>(editor, "multiparam0").Click(); });
        if (traits.multiparameterCount > 1)
            WalkOpened(name + " multiparameter banks", [&] { Find<YButton>(editor, "multiparam1").Click(); });
    }
    if (traits.midiControllers)
        WalkOpened(name + " MIDI settings", [&] { rig->OpenMIDISettings(0, false); });
    if (traits.presets)
        WalkOpened(name + " presets", [&] { Click(CaptionControl(editor, "presetbutton")); });
    if (YButton* const settings = FindShownOf<YButton>(editor, "Settings"))
        WalkModal(name + " analyzer settings", [settings] { settings->Click(); });
    if (YButton* const type = FindShownOf<YButton>(editor, "type1"))
        WalkOpened(name + " band", [type] { type->Click(); });
    if (YButton* const areas = FindShownOf<YButton>(editor, "Areas"))
        WalkModal(name + " areas", [areas] { areas->Click(); }); // with no stored areas, straight to the editor
    if (name == "Brindoss")
    {
        WalkOpened("main menu", [&] { Click(CaptionControl(editor, "settings")); });
        WalkModal("style",
                  [&] { static_cast<void>(windows.popups.configureStyle(&editor, windows.GetDefaultStyle())); });
        WalkModal("style colours", [&] {
            // The window of a style that has no definitions to choose from: its main colours and the buttons that
            // load and save its definition.
            YBaseStyleConfiguration colours(&editor, style, true);
            static_cast<void>(colours.ShowModal(&editor));
        });
        WalkModal("colour", [&] { static_cast<void>(ChooseColor(editor, YColor::FromRGB(0x12, 0xA3, 0xF1), {})); });
        {
            // What a long operation shows, such as the gain that AGC measures.
            YProgressWindow progress(YContent("Working"), &editor);
            progress.ShowNow();
            screen.Settle();
            Walk("progress", progress);
        }
        WalkModal("help", [&] { static_cast<void>(ShowHelpTextWithBrowserButton(YContent("Help."), &editor)); });
        WalkModal("file", [&] {
            const YFileFilterList filters{YFileFilter("Presets", "qfp"), YFileFilter("Texts", "txt")};
            YFileDialog dialog("Files", YFileDialog::Mode::Save, "Save", &filters,
                               YString::FromUtf8(TestFolder().string()));
            static_cast<void>(dialog.ShowModal(&editor));
        });
    }
    rig->DestroyEditor();
}

/// The product that a row of the table is about: the one that its place names first, or the oscillator, with which
/// the windows that every product shares are walked.
const YProductTraits* ProductOf(const ExpectedHelp& row)
{
    const std::string first = row.place.substr(0, row.place.find(' '));
    const auto named =
        std::ranges::find_if(kEveryProduct, [&first](const YProductTraits* traits) { return first == traits->name; });
    return named != kEveryProduct.end() ? *named : &kBrindossTraits;
}

TEST_P(HelpOnF1, EveryHelpTextThatAControlGivesComesOnF1OrItsHelpButton)
{
    const YProductTraits& traits = *GetParam();
    WalkProduct(traits);
    if (&traits == &kBrindossTraits)
    {
        // Stored active presets show with their meters.
        WriteWetActivePresets("Brindoss");
        ProductRig rig(kBrindossTraits);
        YControl& editor = rig.OpenEditor();
        Show(editor);
        Walk("Brindoss active presets", editor);
        rig->DestroyEditor();
    }

    const std::vector<ExpectedHelp> table = ReadExpectedHelp();
    ASSERT_FALSE(table.empty());
    for (const ExpectedHelp& expected : table)
    {
        if (ProductOf(expected) != &traits)
            continue;
        const std::vector<ShownHelp>& helps = shown[expected.place];
        const bool isShown = std::ranges::any_of(helps, [&](const ShownHelp& help) {
            return help.control == expected.control && help.markup.find(expected.text) != std::string::npos;
        });
        EXPECT_TRUE(isShown) << expected.place << " / " << expected.control << ": " << expected.text;
    }

    // Among them those of the signal generators and of the compressor.
    if (showsSignalGenerator || &traits == &kHaldeenTraits)
    {
        EXPECT_FALSE(graphs.empty()) << "F1 came over none of its graphs";
    }
    for (const GraphHelp& graph : graphs)
    {
        EXPECT_FALSE(graph.markup.empty()) << graph.graph;
        EXPECT_NE(graph.markup.find(graph.ownText), std::string::npos) << graph.graph << ": " << graph.ownText;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryProduct, HelpOnF1, testing::ValuesIn(kEveryProduct),
                         [](const testing::TestParamInfo<const YProductTraits*>& product) {
                             return std::string(product.param->name);
                         });
} // namespace
