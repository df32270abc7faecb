#include "EveryProduct.h"
#include "gui/controls/buttons/YButton.h"
#include "gui/controls/buttons/YCheckBox.h"
#include "gui/controls/scrolling/YScrollBar.h"
#include "gui/controls/scrolling/YWorkAreaScroller.h"
#include "gui/controls/values/YControlValue.h"
#include "gui/lists/menus/YMenu.h"
#include "plugin/core/editor/YEditor.h"
#include "plugin/core/settings/YPluginConfiguration.h"
#include "plugin/shell/OutputGainSetting.h"
#include "products/compressor/HaldeenTraits.h"
#include "products/equalizer/TolvanetTraits.h"
#include "products/ringmodulator/TassebryTraits.h"
#include "support/gui/styles/StyledTest.h"
#include "support/plugin/shell/ProductEditorRig.h"

#include <algorithm>
#include <limits>
#include <map>
#include <set>
#include <sstream>

namespace
{
/// At 150 %, on the default work area of 1,920 x 1,040: that of a 1,080-line screen above a task bar.
class StyledAtOneAndAHalf : public StyledTest
{
protected:
    StyledAtOneAndAHalf() : StyledTest(1.5) {}
};

/// A click on a button, found by the indices of the children that lead to it from its window, and where that opens a
/// menu, a click on one of its entries.
struct Step
{
    YString window; ///< empty for the editor
    std::vector<int> path;
    std::optional<int> entry;
    std::string label;
};

/// What one test sweeps: a share of the buttons of a product's editor, every so many of them in their order, with all
/// that they open.
struct Share
{
    const YProductTraits* product = nullptr;
    int part = 0;
    int parts = 1;
};

/// The editors whose buttons open the most windows are swept in shares, so that none takes long.
int SharesOf(const YProductTraits& product)
{
    if (&product == &kBrindossTraits)
        return 4;
    return &product == &kTolvanetTraits ? 2 : 1;
}

std::vector<Share> EveryShare()
{
    std::vector<Share> shares;
    for (const YProductTraits* product : kEveryProduct)
    {
        const int parts = SharesOf(*product);
        for (int part = 0; part < parts; ++part)
            shares.push_back({product, part, parts});
    }
    return shares;
}

/// Opens every product's editor at 150 % and clicks each button of it, each entry of the menus that they open, and so
/// on in the windows that open, two or three windows deep, and finds the windows that a user could not see whole.
/// Modal windows and menus are worked inside their loops. Each step starts from a fresh editor.
class EveryWindowAtOneAndAHalf : public ProductEditorRig<StyledAtOneAndAHalf>, public testing::WithParamInterface<Share>
{
protected:
    EveryWindowAtOneAndAHalf() : ProductEditorRig(*GetParam().product)
    {
        initial_ = rig->SaveState();
        // "Set" measures the output for four seconds of the system's clock; where its window lies shows at once.
        SetOutputGainMeasurementWait([](std::uint32_t) {});
        // The steps open the editor, and the windows on the way to each, afresh for every step, and what they look at
        // is where the windows lie: each window is painted the first time that it opens at a size.
        screen.paintsWindow = [this](const YControl& shown) {
            const YSize size = shown.GetCurrentSize();
            return painted_.emplace(shown.name, std::pair{size.width, size.height}).second;
        };
    }

    ~EveryWindowAtOneAndAHalf() override
    {
        screen.paintsWindow = {};
        SetOutputGainMeasurementWait({});
    }

    /// A window that the steps opened: its name, and for a menu, its entries that can be chosen.
    struct Opened
    {
        YString name;
        bool menu = false;
        std::vector<std::pair<int, std::string>> entries;
    };

    /// Sweeps the share of the editor's buttons. The oscillator stands for the others in the windows that all share,
    /// a level deeper.
    void SweepAll()
    {
        Sweep({}, {}, GetParam().product == &kBrindossTraits ? 3 : 2, GetParam());
        EndScript();
    }

    /// Sweeps the window that the steps open (the editor for none): each of its buttons, or of its share of them, and
    /// what they open.
    void Sweep(const std::vector<Step>& opening, const YString& name, int depth, const Share& share = {})
    {
        std::vector<Step> buttons;
        Reopen();
        Run(opening, 0, [&] {
            if (YControl* const window = name.IsEmpty() ? &Editor() : FindShownWindow(name))
                buttons = Collect(*window, name);
        });
        for (std::size_t index = static_cast<std::size_t>(share.part); index < buttons.size();
             index += static_cast<std::size_t>(share.parts))
        {
            std::vector<Step> steps = opening;
            steps.push_back(buttons[index]);
            Explore(steps, depth);
        }
    }

    /// Takes the steps, then each entry of a menu that they open, and sweeps each kind of window that opens once.
    void Explore(const std::vector<Step>& steps, int depth)
    {
        for (const Opened& opened : Take(steps))
        {
            if (!opened.menu)
            {
                if (ShallSweep(steps, opened.name, depth))
                    Sweep(steps, opened.name, depth - 1);
                continue;
            }
            for (const auto& [entry, text] : opened.entries)
            {
                std::vector<Step> picking = steps;
                picking.back().entry = entry;
                picking.back().label += " / " + text;
                for (const Opened& window : Take(picking))
                {
                    if (!window.menu && ShallSweep(picking, window.name, depth))
                        Sweep(picking, window.name, depth - 1);
                }
            }
        }
    }

    /// Whether the window that the steps open is to be swept, once for each kind. The windows of the frame and of the
    /// signal editor are the same in every product, and the oscillator, which has all of them, stands for the others;
    /// each product's own are looked at, and so are those of the frame that its controls open directly.
    bool ShallSweep(const std::vector<Step>& steps, const YString& name, int depth)
    {
        const std::string& first = steps.front().label;
        const bool shared = first.find("PluginParametersContainer") == std::string::npos ||
                            first.find("signaleditor") != std::string::npos;
        return depth > 1 && (!shared || GetParam().product == &kBrindossTraits) && swept_.insert(Kind(name)).second;
    }

    /// What was seen: each window that lay partly off the work area, with the steps that opened it.
    std::ostringstream findings;
    std::map<std::string, YSize> seen; ///< every window looked at, by name, and its size

private:
    static constexpr int kMostWindows = 8;
    static constexpr int kScanStep = 3; ///< pixels between the points that OwnPoint() tries
    static constexpr const char* kRest = "rest";

    /// Takes the steps from a fresh editor, looking at every window on the way, and returns the windows that the last
    /// one opened.
    std::vector<Opened> Take(const std::vector<Step>& steps)
    {
        Reopen();
        std::vector<Opened> opened;
        Run(steps, 0, [&] {
            for (YControl* shown : windows.GetWindowList())
            {
                if (!lastBefore_.contains(shown) && IsOther(*shown))
                    opened.push_back(Describe(*shown));
            }
        });
        return opened;
    }

    /// Takes the steps from `index` on, then calls `atEnd` while every window that they opened is still open. A step
    /// that opens a modal window or menu goes on inside its loop, and closes it again after.
    void Run(const std::vector<Step>& steps, std::size_t index, const std::function<void()>& atEnd)
    {
        if (index == steps.size())
        {
            atEnd();
            return;
        }
        const Step& step = steps[index];
        YControl* const holder = step.window.IsEmpty() ? &Editor() : FindShownWindow(step.window);
        YControl* const button = holder != nullptr ? Resolve(*holder, step.path) : nullptr;
        if (button == nullptr)
            return;

        // A step that no loop takes stays queued; it must then do nothing in the loops of the steps that follow.
        const auto armed = std::make_shared<bool>(true);
        bool continued = false;
        const std::function<void()> inside = [this, armed, &steps, index, &atEnd, &continued] {
            if (!*armed)
                return;
            continued = true;
            YControl& active = ActiveWindow();
            Look(active, steps[index].label);
            Run(steps, index + 1, atEnd);
            PressKey(YKey::Escape);
        };
        if (step.entry)
        {
            WhenWaiting([this, armed, &step, inside] {
                if (!*armed)
                    return;
                auto* const menu = dynamic_cast<YMenu*>(&ActiveWindow());
                if (menu == nullptr)
                {
                    inside();
                    return;
                }
                Look(*menu, step.label);
                WhenWaiting(inside);
                PickEntry(*menu, *step.entry);
            });
        }
        else
        {
            WhenWaiting(inside);
        }
        lastBefore_ = WindowsShowing(windows);
        Click(*button, OwnPoint(*button));
        // A window that a click opens may show from a timer, such as the editor's update.
        screen.AdvanceThroughTimers();
        if (auto* const menu = dynamic_cast<YMenu*>(screen.GetActiveFrameworkWindow()); menu != nullptr && step.entry)
        {
            Look(*menu, step.label);
            WhenWaiting(inside);
            PickEntry(*menu, *step.entry);
        }
        *armed = false;
        for (YControl* shown : windows.GetWindowList())
        {
            if (IsOther(*shown))
                Look(*shown, step.label);
        }
        if (!continued)
            Run(steps, index + 1, atEnd);
    }

    /// The point nearest to the middle of the button that none of its shown children, such as the slider of a
    /// multiparameter's button, covers.
    static YPoint OwnPoint(const YControl& button)
    {
        const auto covered = [&button](YPoint point) {
            const YPoint inWindow = button.positionInWindow + point;
            return std::ranges::any_of(button.GetChildren(), [inWindow](const YControl* child) {
                return child->IsShowing() && YRect::FromSize(child->positionInWindow, child->size).Contains(inWindow);
            });
        };
        const YPoint middle{button.size.width / 2, button.size.height / 2};
        YPoint best = middle;
        int bestDistance = std::numeric_limits<int>::max();
        for (int y = 1; y < button.size.height - 1; y += kScanStep)
        {
            for (int x = 1; x < button.size.width - 1; x += kScanStep)
            {
                const int distance = std::abs(x - middle.x) + std::abs(y - middle.y);
                if (distance < bestDistance && !covered({x, y}))
                {
                    best = {x, y};
                    bestDistance = distance;
                }
            }
        }
        return best;
    }

    /// A window that shows, other than the test's, the editor and the one that ends a loop that no step took.
    bool IsOther(const YControl& shown) const
    {
        return shown.IsShowing() && &shown != &window && &shown != &Editor() && shown.name != kRest;
    }

    void Reopen()
    {
        CloseSubWindows();
        EndScript();
        rig->DestroyEditor();
        EXPECT_TRUE(rig->LoadState(initial_));
        OpenEditor();
        screen.AdvanceThroughTimers();
        const YSize editor = Editor().GetCurrentSize();
        seen.emplace("editor", editor);
        if (editor.height + YAudioPlugin::YEditor::kHostFrameHeight > screen.workArea.GetHeight() ||
            editor.width > screen.workArea.GetWidth())
            Report("the editor", editor);
    }

    void PickEntry(YMenu& menu, int entry)
    {
        if (entry >= menu.GetCount())
            return;
        const YPoint point = menu.GetItemRect(entry).GetTopLeft() + YPoint{3, 1};
        MoveTo(menu, point);
        Click(menu, point);
        screen.AdvanceThroughTimers();
    }

    static Opened Describe(const YControl& shown)
    {
        Opened found{shown.name};
        if (const auto* const menu = dynamic_cast<const YMenu*>(&shown))
        {
            found.menu = true;
            for (int entry = 0; entry < menu->GetCount(); ++entry)
            {
                if (menu->GetItem(entry).enabled)
                    found.entries.emplace_back(entry, menu->GetItem(entry).content.GetText().ToUtf8());
            }
        }
        return found;
    }

    void Look(const YControl& shown, const std::string& label)
    {
        const YRect rect = ScreenRectOf(shown);
        seen.emplace(shown.name.ToUtf8(), rect.GetSize());
        if (!screen.workArea.Contains(rect))
            Report(shown.name.ToUtf8() + " after " + label, rect.GetSize());
    }

    void Report(const std::string& what, YSize size)
    {
        if (reported_.insert(what).second)
            findings << "\n  " << what << ": " << size.width << " x " << size.height;
    }

    /// Lets a loop of its own take the steps of WhenWaiting() that no loop took, which do nothing by then.
    void EndScript()
    {
        if (screen.IsScriptFinished())
            return;
        YWindow rest(kRest);
        static_cast<void>(rest.ShowModal(rig->GetEditor()));
    }

    void CloseSubWindows()
    {
        for (int round = 0; round < kMostWindows; ++round)
        {
            YControl* const active = screen.GetActiveFrameworkWindow();
            if (active == nullptr || active == rig->GetEditor() || active == &window)
                return;
            PressKey(YKey::Escape);
            screen.AdvanceThroughTimers();
        }
    }

    /// The buttons of the window, as steps.
    static std::vector<Step> Collect(YControl& window, const YString& windowName)
    {
        std::vector<Step> steps;
        VisitShownEnabled(window, [&](YControl& control, std::span<const int> path) {
            if (dynamic_cast<YButton*>(&control) != nullptr)
                steps.push_back({windowName, {path.begin(), path.end()}, {}, control.GetQualifiedName().ToUtf8()});
        });
        return steps;
    }

    static YControl* Resolve(YControl& window, const std::vector<int>& path)
    {
        YControl* control = &window;
        for (const int index : path)
        {
            const auto& children = control->GetChildren();
            if (index >= static_cast<int>(children.size()))
                return nullptr;
            control = children[static_cast<std::size_t>(index)];
        }
        return control->IsShowing() && control->IsEnabledInTree() ? control : nullptr;
    }

    /// The window's name without the number of the object that it edits.
    static YString Kind(const YString& name)
    {
        int end = name.GetLength();
        while (end > 0 && name[end - 1] >= u'0' && name[end - 1] <= u'9')
            --end;
        return name.Left(end);
    }

    std::vector<std::uint8_t> initial_;
    std::set<YString> swept_;
    std::set<std::pair<YString, std::pair<int, int>>> painted_; ///< the windows painted, by name and size
    std::set<const YControl*> lastBefore_;                      ///< the windows that showed before the last step
    std::set<std::string> reported_;
};

TEST_P(EveryWindowAtOneAndAHalf, LiesInsideTheWorkArea)
{
    SweepAll();
    std::ostringstream sizes;
    for (const auto& [name, size] : seen)
        sizes << " " << name << " " << size.width << "x" << size.height;
    std::cout << GetParam().product->name << ":" << sizes.str() << "\n";
    EXPECT_TRUE(findings.str().empty()) << GetParam().product->name << ", off the screen:" << findings.str();
}

/// The ring modulator, the tallest editor, on a screen that is too low for it at 150 %.
class LowScreenEditor : public ProductEditorRig<StyledAtOneAndAHalf>
{
protected:
    LowScreenEditor() : ProductEditorRig(kTassebryTraits) {}

    YWorkAreaScroller& View() { return Find<YWorkAreaScroller>(Editor(), "PluginParametersView"); }

    int Room() const { return screen.workArea.GetHeight() - YAudioPlugin::YEditor::kHostFrameHeight; }
};

TEST_F(LowScreenEditor, ScrollsItsParametersBetweenTheRowsAboveAndBelow)
{
    OpenEditor();
    EXPECT_EQ(Editor().GetCurrentSize().height, Room());
    ASSERT_TRUE(View().IsHeld());

    const std::vector<const YControl*> controls = FindShown<YButton, YCheckBox, YControlValue>(View());
    ASSERT_FALSE(controls.empty());
    for (const YControl* control : controls)
        EXPECT_TRUE(ScrollIntoView(*control, View())) << control->GetQualifiedName().ToUtf8();
}

TEST_F(LowScreenEditor, TellsTheHostTheFittedSizeOnlyWhenItIsBuiltAgain)
{
    OpenEditor();
    const YSize opened = Editor().GetCurrentSize();
    std::vector<YEditorSize>& told = rig.host.editorSizes;
    told.clear();

    ASSERT_TRUE(rig->RebuildEditor());
    EXPECT_EQ(Editor().GetCurrentSize(), opened);
    EXPECT_TRUE(View().IsHeld());
    ASSERT_EQ(told.size(), 1U);
    EXPECT_EQ((YSize{told.back().width, told.back().height}), opened);
}

TEST_F(LowScreenEditor, TakesAKeptSizeOnlyAsFarAsTheScreenHasRoom)
{
    YPluginConfiguration::SetDefaultSize(rig->GetConfigurationName(), {900, 2000});
    OpenEditor();
    EXPECT_EQ(Editor().GetCurrentSize(), (YSize{900, Room()}));
}

TEST_F(LowScreenEditor, IsMeasuredAsBeforeOnAScreenWithRoom)
{
    screen.workArea = {0, 0, 1919, 1439};
    OpenEditor();
    EXPECT_FALSE(View().IsHeld());
    EXPECT_EQ(Editor().GetCurrentSize(), Editor().minimalSize);
    EXPECT_GT(Editor().GetCurrentSize().height, 1100);
}

/// The ring modulator, opened at 100 % on the 1,040-line work area, where it fits, and then given another scale.
class RescaledEditor : public ProductEditorRig<StyledTest>
{
protected:
    RescaledEditor() : ProductEditorRig(kTassebryTraits) {}

    YWorkAreaScroller& View() { return Find<YWorkAreaScroller>(Editor(), "PluginParametersView"); }
};

TEST_F(RescaledEditor, FitsTheScreenAtTheNewScaleAndTellsTheHostThatSizeOnly)
{
    const int room = screen.workArea.GetHeight() - YAudioPlugin::YEditor::kHostFrameHeight;
    OpenEditor();
    const YSize opened = Editor().GetCurrentSize();
    ASSERT_FALSE(View().IsHeld());
    ASSERT_LE(opened.height, room);
    std::vector<YEditorSize>& told = rig.host.editorSizes;

    told.clear();
    Rescale(1.5);
    const YSize larger = Editor().GetCurrentSize();
    EXPECT_GT(larger.width, opened.width);
    EXPECT_EQ(larger.height, room);
    EXPECT_TRUE(View().IsHeld());
    ExpectEachInReach(FindShown<YButton, YCheckBox, YControlValue>(View()), View());
    ASSERT_EQ(told.size(), 1U);
    EXPECT_EQ((YSize{told.back().width, told.back().height}), larger);

    told.clear();
    Rescale(1.0);
    EXPECT_FALSE(View().IsHeld());
    EXPECT_EQ(Editor().GetCurrentSize(), opened) << "the size that it opened with";
    ASSERT_EQ(told.size(), 1U);
    EXPECT_EQ((YSize{told.back().width, told.back().height}), opened);
}

/// The equalizer, whose own size, at 150 %, is more than the 1,040-line work area has room for.
class RescaledEqualizer : public ProductEditorRig<StyledTest>
{
protected:
    RescaledEqualizer() : ProductEditorRig(kTolvanetTraits) {}
};

TEST_F(RescaledEqualizer, LetsItsOwnSizeGiveWayAtTheNewScaleAndTakesItBackAtTheOld)
{
    const int room = screen.workArea.GetHeight() - YAudioPlugin::YEditor::kHostFrameHeight;
    OpenEditor();
    const YSize opened = Editor().GetCurrentSize();
    std::vector<YEditorSize>& told = rig.host.editorSizes;

    told.clear();
    Rescale(1.5);
    EXPECT_GT(Editor().GetCurrentSize().width, opened.width);
    EXPECT_LE(Editor().GetCurrentSize().height, room);
    ASSERT_EQ(told.size(), 1U);
    EXPECT_LE(told.back().height, room);

    Rescale(1.0);
    EXPECT_EQ(Editor().GetCurrentSize(), opened);
    EXPECT_EQ(Editor().minimalSize, opened) << "the size that the product asks for, whole again";
}

/// The equalizer opened at 150 % on the 1,040-line work area, which is too low for the size that it asks for.
class LowScreenEqualizer : public ProductEditorRig<StyledAtOneAndAHalf>
{
protected:
    LowScreenEqualizer() : ProductEditorRig(kTolvanetTraits) {}
};

TEST_F(LowScreenEqualizer, OpensAsHighAsTheScreenHasRoomForOnceItsOwnSizeHasGivenWay)
{
    const int room = screen.workArea.GetHeight() - YAudioPlugin::YEditor::kHostFrameHeight;
    OpenEditor();
    EXPECT_FALSE(Find<YWorkAreaScroller>(Editor(), "PluginParametersView").IsHeld());
    EXPECT_LT(Editor().minimalSize.height, room) << "the size that the product asks for gave way";
    EXPECT_EQ(Editor().GetCurrentSize().height, room);
}

/// An editor whose content changes after it has opened at 150 %, on the 1,040-line work area.
class ChangingEditor : public ProductEditorRig<StyledAtOneAndAHalf>
{
protected:
    explicit ChangingEditor(const YProductTraits& traits) : ProductEditorRig(traits) {}

    YWorkAreaScroller& View() { return Find<YWorkAreaScroller>(Editor(), "PluginParametersView"); }

    /// Checks that the host's window around the editor fits the work area, and that every control of the parameters
    /// can be scrolled into view there.
    void ExpectAllInReach()
    {
        const YSize editor = Editor().GetCurrentSize();
        EXPECT_LE(editor.height + YAudioPlugin::YEditor::kHostFrameHeight, screen.workArea.GetHeight());
        EXPECT_GE(editor.height, Editor().minimalSize.height) << "nothing is squeezed below what it needs";
        ExpectEachInReach(FindShown<YButton, YCheckBox, YControlValue>(View()), View());
    }
};

/// The ring modulator, the tallest editor, with active presets: it opens in their reduced view.
class ActivePresetsEditor : public ChangingEditor
{
protected:
    ActivePresetsEditor() : ChangingEditor(kTassebryTraits) { WriteWetActivePresets("Tassebry"); }
};

TEST_F(ActivePresetsEditor, FitsInEitherViewAndScrollsTheParametersOfTheFullEditor)
{
    ProductRig rig(kTassebryTraits);
    YControl& editor = rig.OpenEditor();
    Show(editor);
    const auto fits = [&] {
        return editor.GetCurrentSize().height + YAudioPlugin::YEditor::kHostFrameHeight <= screen.workArea.GetHeight();
    };
    EXPECT_TRUE(fits()) << "the reduced view";

    Click(Find(editor, "Edit"));
    Wait(100);
    ASSERT_TRUE(Find(editor, "ActivePresetsEditor").IsShowing());
    EXPECT_TRUE(fits()) << "the full editor";
    auto& view = Find<YWorkAreaScroller>(editor, "PluginParametersView");
    EXPECT_TRUE(view.IsHeld());
    ExpectEachInReach(FindShown<YButton, YCheckBox, YControlValue>(view), view);

    // The caption's own, which the style has put into a row of the editor's.
    YButton* caption = nullptr;
    for (const YControl* row : editor.GetChildren())
    {
        for (YControl* part : row->GetChildren())
        {
            auto* const button = dynamic_cast<YButton*>(part);
            if (button != nullptr && button->IsShowing() && button->GetContent().GetText() == "Edit")
                caption = button;
        }
    }
    ASSERT_NE(caption, nullptr);
    Click(*caption);
    Wait(100);
    EXPECT_TRUE(Find(editor, "ActivePresets").IsShowing());
    EXPECT_TRUE(fits()) << "the reduced view again";
    rig->DestroyEditor();
}

/// An editor with a panel that opens collapsed. Its caption's button expands it, and collapses it again.
class ExpandingEditor : public ChangingEditor
{
protected:
    ExpandingEditor(const YProductTraits& traits, YString panel) : ChangingEditor(traits), panel_(std::move(panel)) {}

    YControl& Panel() { return Find(Editor(), panel_); }

    void TogglePanel()
    {
        Click(Find(Panel(), "Collapse"));
        Wait(100);
    }

private:
    YString panel_;
};

/// The equalizer, whose "Bands" panel needs more than the screen has once expanded.
class ExpandingEqualizer : public ExpandingEditor
{
protected:
    ExpandingEqualizer() : ExpandingEditor(kTolvanetTraits, "editors") { OpenEditor(); }
};

TEST_F(ExpandingEqualizer, ScrollsItsParametersOnceAPanelIsExpandedAndLetsGoWhenItCollapses)
{
    ASSERT_TRUE(Panel().collapsed);
    ASSERT_FALSE(View().IsHeld()) << "the collapsed panel leaves room";
    const YSize opened = Editor().GetCurrentSize();

    TogglePanel();
    ASSERT_FALSE(Panel().collapsed);
    EXPECT_TRUE(View().IsHeld());
    ExpectAllInReach();

    // Scrolled down to the last control, then let go: the body shows from its top again.
    TogglePanel();
    ASSERT_TRUE(Panel().collapsed);
    EXPECT_FALSE(View().IsHeld());
    EXPECT_EQ(Editor().GetCurrentSize(), opened);
    const YRect view = ScreenRectOf(View());
    const auto inPanel = [this](const YControl* control) {
        while (control != nullptr && control != &Panel())
            control = control->GetParent();
        return control != nullptr;
    };
    for (const YControl* control : FindShown<YButton, YCheckBox, YControlValue>(View()))
    {
        if (inPanel(control))
            continue;
        EXPECT_TRUE(view.Contains(ScreenRectOf(*control))) << control->GetQualifiedName().ToUtf8();
    }
}

/// The compressor, whose side-chain panel is collapsed while the side chain is off.
class ExpandingCompressor : public ExpandingEditor
{
protected:
    ExpandingCompressor() : ExpandingEditor(kHaldeenTraits, "sidechain") {}
};

TEST_F(ExpandingCompressor, GrowsByWhatTheExpandedPanelNeedsOnAScreenWithRoom)
{
    screen.workArea = {0, 0, 1919, 1439};
    OpenEditor();
    ASSERT_TRUE(Panel().collapsed);
    const YSize opened = Editor().GetCurrentSize();

    TogglePanel();
    ASSERT_FALSE(Panel().collapsed);
    EXPECT_FALSE(View().IsHeld());
    EXPECT_GT(Editor().GetCurrentSize().height, opened.height);
    EXPECT_EQ(Editor().GetCurrentSize().width, opened.width);
    const YControl& graph = Find(Editor(), "shapeeditor");
    EXPECT_GE(graph.size.height, graph.minimalSize.height) << "the graph below keeps the height that it needs";

    TogglePanel();
    ASSERT_TRUE(Panel().collapsed);
    EXPECT_EQ(Editor().GetCurrentSize(), opened) << "the collapsed panel gives back what it took";
}

TEST_F(ExpandingCompressor, GoesBackToTheSizeThatTheHostChoseOnceThePanelCollapses)
{
    screen.workArea = {0, 0, 1919, 1439};
    OpenEditor();
    auto& editor = dynamic_cast<YAudioPlugin::YEditor&>(Editor());
    const YSize opened = editor.GetCurrentSize();
    // Wider than the opening, and lower than the expanded panel needs.
    const YSize chosen{opened.width + 120, opened.height + 10};
    editor.ResizeForHost(chosen);
    ASSERT_EQ(editor.GetCurrentSize(), chosen);
    // As many hosts do, it answers each request by giving its window the size asked for.
    rig.host.onEditorSize = [&editor](YEditorSize asked) { editor.ResizeForHost({asked.width, asked.height}); };

    TogglePanel();
    ASSERT_FALSE(Panel().collapsed);
    EXPECT_EQ(editor.GetCurrentSize().width, chosen.width);
    EXPECT_GT(editor.GetCurrentSize().height, chosen.height);

    TogglePanel();
    EXPECT_EQ(editor.GetCurrentSize(), chosen) << "the host's answer to a request is no choice of its own";
    rig.host.onEditorSize = nullptr;
}

TEST_F(ExpandingCompressor, GrowsAsFarAsTheScreenHasRoomAndThenScrolls)
{
    // On the larger screen the editor opens with room to spare, on a laptop's it scrolls already.
    for (const int bottom : {1039, 727})
    {
        SCOPED_TRACE(bottom);
        rig->DestroyEditor();
        screen.workArea = {0, 0, 1919, bottom};
        OpenEditor();
        ASSERT_TRUE(Panel().collapsed);
        TogglePanel();
        EXPECT_TRUE(View().IsHeld());
        ExpectAllInReach();
        const YControl& graph = Find(Editor(), "shapeeditor");
        EXPECT_GE(graph.size.height, graph.minimalSize.height) << "the graph keeps the height that it needs";
    }
}

/// The compressor at 150 %, in a host's window that keeps about the size that the editor has at 100 %: as a VST 3
/// host that refuses every new size, the host keeps its window whatever the editor asks for.
class CompressorKeptByHost : public ExpandingCompressor
{
protected:
    CompressorKeptByHost()
    {
        OpenEditor();
        whole_ = Editor().GetCurrentSize();
        kept_ = {whole_.width * 3 / 4, whole_.height * 7 / 10};
        rig.host.onEditorSize = [this](YEditorSize) { Kept().KeepWithinHost(kept_); };
        Kept().KeepWithinHost(kept_);
    }

    ~CompressorKeptByHost() override { rig.host.onEditorSize = nullptr; }

    YAudioPlugin::YEditor& Kept() { return dynamic_cast<YAudioPlugin::YEditor&>(Editor()); }
    YWorkAreaScroller& Body() { return Find<YWorkAreaScroller>(Editor(), "EditorView"); }

    /// Every control below the caption scrolls into the host's window, and every one of the caption lies in it.
    void ExpectAllInTheHostsWindow()
    {
        EXPECT_EQ(Editor().GetCurrentSize(), kept_);
        EXPECT_TRUE(Body().IsHeld());
        const WorkedControls controls = FindWorkedControls(Editor(), Body());
        for (const YControl* control : controls.others)
            EXPECT_TRUE(ScreenRectOf(Editor()).Contains(ScreenRectOf(*control)))
                << control->GetQualifiedName().ToUtf8();
        const std::vector<const YControl*>& below = controls.inPart;
        EXPECT_GT(below.size(), 20U);
        ExpectEachInReach(below, Body());
    }

    /// Scrolls the panel's caption into the host's window first.
    void TogglePanelInView()
    {
        ASSERT_TRUE(ScrollIntoView(Find(Panel(), "Collapse"), Body()));
        TogglePanel();
    }

    YSize whole_;
    YSize kept_;
};

TEST_F(CompressorKeptByHost, ScrollsWhatItCannotShowAndHasTheHostsSizeAsItsPanelOpensAndCloses)
{
    ExpectAllInTheHostsWindow();
    EXPECT_EQ(Kept().GetSizeKeptByHost(), kept_);

    // It asks for what the open panel needs, and the host keeps its window.
    TogglePanelInView();
    ASSERT_FALSE(Panel().collapsed);
    EXPECT_TRUE(
        std::ranges::any_of(rig.host.editorSizes, [&](YEditorSize asked) { return asked.height > whole_.height; }));
    ExpectAllInTheHostsWindow();
    TogglePanelInView();
    ExpectAllInTheHostsWindow();
}

TEST_F(CompressorKeptByHost, ShowsWholeAgainOnceTheHostGivesWhatItAsksFor)
{
    rig.host.onEditorSize = [this](YEditorSize asked) {
        Kept().ResizeForHost({asked.width, asked.height});
        Kept().KeepWithinHost({});
    };
    TogglePanelInView();
    ASSERT_FALSE(Panel().collapsed);
    EXPECT_FALSE(Kept().GetSizeKeptByHost());
    EXPECT_FALSE(Body().IsHeld());
    EXPECT_FALSE(Editor().captionTextYields);
    const YSize opened = Editor().GetCurrentSize();
    EXPECT_EQ((YEditorSize{opened.width, opened.height}), rig.host.editorSizes.back());
    EXPECT_EQ(opened.width, whole_.width);
    EXPECT_GT(opened.height, whole_.height);
}

INSTANTIATE_TEST_SUITE_P(Products, EveryWindowAtOneAndAHalf, testing::ValuesIn(EveryShare()),
                         [](const testing::TestParamInfo<Share>& share) {
                             const std::string name = share.param.product->name;
                             return share.param.parts > 1 ? name + "_" + std::to_string(share.param.part + 1) : name;
                         });
} // namespace
