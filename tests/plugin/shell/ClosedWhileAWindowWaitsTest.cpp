#include "EveryProduct.h"
#include "gui/controls/buttons/YButton.h"
#include "gui/controls/buttons/YCheckBox.h"
#include "gui/controls/edit/YKeyboardControl.h"
#include "gui/controls/panels/YTabSet.h"
#include "gui/controls/values/YSelector.h"
#include "gui/controls/values/YSwitcher.h"
#include "gui/controls/values/YValueButton.h"
#include "gui/dialogs/InstallDialogs.h"
#include "gui/dialogs/help/ShowControlHelp.h"
#include "gui/editors/InstallEditors.h"
#include "gui/editors/envelope/YEnvelopeGraph.h"
#include "gui/graphs/editor/YGraphEditor.h"
#include "gui/lists/InstallLists.h"
#include "gui/lists/listbox/YListBoxBase.h"
#include "gui/lists/menus/YMenu.h"
#include "gui/window/clipboard/YClipboard.h"
#include "gui/window/control/YControlPointer.h"
#include "plugin/core/editor/YEditor.h"
#include "plugin/equalizer/YEqualizerBase.h"
#include "plugin/equalizer/graphs/YBandGraph.h"
#include "plugin/shell/OutputGainSetting.h"
#include "plugin/shell/YQuillfernAudioEffectPlugin.h"
#include "support/TestFolder.h"
#include "support/gui/editors/EnvelopePixels.h"
#include "support/gui/styles/StyledTest.h"
#include "support/plugin/shell/ControlNames.h"
#include "support/plugin/shell/HostedProduct.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <iostream>
#include <iterator>
#include <map>
#include <memory>
#include <numeric>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

namespace
{
/// What a step does to its control.
enum class Gesture
{
    Click,
    Cell,       ///< a click on a cell of a tab set or a selector, or on a row of a list, which chooses it
    RightClick, ///< which opens the control's context menu, where it has one
    Help,       ///< F1 with the pointer over it, which asks it for its help
    Drag,       ///< a press on a point of a graph and a move, with the button still down
};

/// One action on the way to a window or to a state of one: a click or a right-click on a control of a shown window or
/// a click on an entry of the menu that is active, or F1 over a control of a shown window.
struct Step
{
    YString window;        ///< the name of the window that holds the control; empty for the editor
    std::vector<int> path; ///< the indices of the children that lead from that window to the control
    int item = -1;         ///< else the entry of the menu
    bool modal = false;    ///< whether a loop waits after the action, in which the next step comes
    std::string label;     ///< the control's qualified name and caption, or the menu's name and the entry's text
    Gesture gesture = Gesture::Click;
    bool opened = false; ///< whether the action opened a window, rather than changed the one it is in
    /// Where on the control a click goes, local to it: on a cell, or on a point of a graph, whose menu opens only
    /// there. Its middle if none.
    std::optional<YPoint> at;
    std::string spot; ///< what lies there, such as "point 2"
    /// What makes the spot the same action in another state of the window, such as the kind of the point; the spot
    /// itself if empty.
    std::string spotKind;
    /// Whether the window that opens there offers what the same window opened elsewhere does not, as a graph's menu
    /// does on one of its points.
    bool ownKind = false;
    /// What the action has in common with others that stand for one another, whatever their controls, such as the
    /// keys of a block of an on-screen keyboard or the rows of a list: a window offers a few of them, each kind once.
    std::string alike;
    /// Among the actions that the window offers, in their order, of which the tests take their shares. A right-click
    /// counts here whether or not the control answers it, so that a test knows which it takes before it tries them.
    std::size_t slot = 0;

    bool IsMenuItem() const noexcept { return item >= 0; }

    /// What the action is in any state of its window, as the walk tells what a state offers anew.
    std::string Key() const
    {
        // The help that F1 brings is one kind of window whatever the control.
        if (gesture == Gesture::Help)
            return "F1";
        // Entries may be told apart by their pictures alone.
        if (IsMenuItem())
            return label + " " + std::to_string(item);
        if (!alike.empty())
            return std::to_string(static_cast<int>(gesture)) + " " + alike;
        return std::to_string(static_cast<int>(gesture)) + " " + label + (spotKind.empty() ? spot : spotKind);
    }
};

using Route = std::vector<Step>;

std::string Describe(const Route& route)
{
    std::string text;
    for (const Step& step : route)
    {
        const char* const gesture = step.gesture == Gesture::Help         ? "F1 over "
                                    : step.gesture == Gesture::RightClick ? "right-click on "
                                    : step.gesture == Gesture::Drag       ? "drag on "
                                                                          : "";
        text += std::string(text.empty() ? "" : " > ") + gesture + step.label + step.spot;
    }
    return text;
}

/// What the last action of a route led to.
struct Opened
{
    bool reached = false;     ///< whether every action of the route found its control or entry
    bool waited = false;      ///< whether a loop waited after the last one
    YString window;           ///< the window that it opened, or empty for none
    std::vector<Step> inside; ///< the actions that the window offers anew, of those that the test takes
    std::size_t slots = 0;    ///< of the actions that it offers anew, taken or not (see Step::slot)
};

/// Whether the test takes the action in that slot of what a route has led to. Empty where the walk goes no further.
using TakesSlot = std::function<bool(std::size_t slot)>;

/// Of the actions that stand for one another (see Step::alike), the walk takes so many, the first that a window offers.
constexpr std::size_t kTriedAlike = 2;

/// The routes of up to this many actions are cut into shares; the longer ones go with the share of their start.
constexpr std::size_t kSharedLengths = 3;

/// A route longer than this tells of a walk that finds something new in every state, as a caption that counts would.
constexpr std::size_t kLongestRoute = 12;

/// How a product's sweep is cut into tests, none of which may take long under the sanitizers: the routes of each length
/// in shares, of which a test takes one, every so many routes in their order. A test opens the windows of its shorter
/// routes again to find its longer ones; all tests that take the same shares of the shorter routes find the same
/// longer ones, in the same order.
struct Split
{
    std::array<int, kSharedLengths> shares{2, 1, 1}; ///< for the routes of one action, two, and so on

    int Parts() const noexcept { return std::accumulate(shares.begin(), shares.end(), 1, std::multiplies()); }

    /// Of the routes of `length` actions.
    int SharesOf(std::size_t length) const noexcept { return length <= kSharedLengths ? shares[length - 1] : 1; }

    /// The share of the routes of `length` actions that the test of `part` takes.
    int ShareOf(int part, std::size_t length) const noexcept
    {
        for (std::size_t longer = kSharedLengths; longer > length; --longer)
            part /= shares[longer - 1];
        return part % SharesOf(length);
    }
};

/// Every product's frame is the same, and the oscillator's sweep, which goes through all of it, stands for the others,
/// whose sweeps start from their own parameters. Among those, the equalizer's bands and the analyzer's settings open
/// the most windows.
Split SplitOf(const YProductTraits& product)
{
    if (&product == &kBrindossTraits)
        return {{6, 4, 3}};
    if (&product == &kTolvanetTraits)
        return {{2, 4, 2}};
    if (&product == &kDrovikTraits)
        return {{2, 2, 2}};
    return {};
}

/// What one test sweeps: a product through one interface, or a part of that.
struct Sweep
{
    const YProductTraits* product;
    host::Format format;
    int part = 0; ///< of SplitOf(product).Parts()

    /// Whether the test takes the route of `length` actions that comes `index`th among those of its length.
    bool Takes(std::size_t length, int index) const
    {
        const Split split = SplitOf(*product);
        return index % split.SharesOf(length) == split.ShareOf(part, length);
    }
};

std::vector<Sweep> EverySweep()
{
    std::vector<Sweep> sweeps;
    for (const YProductTraits* product : kEveryProduct)
    {
        for (const host::Format format : {host::Format::Vst2, host::Format::Vst3})
        {
            for (int part = 0; part < SplitOf(*product).Parts(); ++part)
                sweeps.push_back({product, format, part});
        }
    }
    return sweeps;
}

std::string NameOf(const testing::TestParamInfo<Sweep>& sweep)
{
    return std::string(sweep.param.product->name) + (sweep.param.format == host::Format::Vst2 ? "_Vst2_" : "_Vst3_") +
           std::to_string(sweep.param.part + 1);
}

/// The window's name without the numbers of the objects that it edits, such as a modulator or a colour of several.
YString WithoutNumbers(const YString& name)
{
    std::u16string kind;
    for (const char16_t character : name)
    {
        if (character < u'0' || character > u'9')
            kind += character;
    }
    return YString(kind);
}

/// Whether the step hands the documentation to the system's web browser. What the system answers, such as an error box
/// where it has no browser, is not the plug-in's, and need not come the same in a fresh instance.
bool HandsOverToTheSystem(const Step& step)
{
    return step.gesture == Gesture::Click && step.label.starts_with("help_Generate");
}

/// Opens every window that a button of the editor or a right-click on one of its controls or on a point of its graphs
/// opens, such as a context menu, and those that a button, a right-click or an entry of that window opens in turn, and
/// the help that F1 brings over each of these windows, each in a fresh instance, and there closes the plug-in as a host
/// does: while a window in modal use waits, once a window without one shows, or while a point of a graph is dragged.
/// Whatever the windows and their callers touch of the plug-in after that, the sanitizers see; here the plug-in must
/// have gone, with every window of it, and asked nothing more.
///
/// The walk goes as deep as a user can: a page, a choice, a switch or an entry that shows what its window did not offer
/// before, such as the envelope page of a modulator and the custom shape of its ADSR, is a state from which it goes on.
/// It goes on from each kind of window, and from each state of one, with only the actions that are new to that kind;
/// the keys of a block of an on-screen keyboard stand for one another, and so do the rows of a list, of which it tries
/// a few.
class ClosedWhileAWindowWaits : public StyledTest, public testing::WithParamInterface<Sweep>
{
protected:
    ClosedWhileAWindowWaits()
    {
        InstallLists(windows.popups);
        InstallDialogs(windows.popups);
        InstallEditors(windows.popups);
        // "Set" measures the output for four seconds of the system's clock; the window that it shows is what counts.
        SetOutputGainMeasurementWait([](std::uint32_t) {});
    }

    ~ClosedWhileAWindowWaits() override
    {
        hosted_.reset();
        screen.ClearScript();
        SetOutputGainMeasurementWait({});
    }

    /// Follows the route in a fresh instance and closes the plug-in where its last action has led, once it has found
    /// what the window there, or the one that the action changed, offers anew of the actions that `takes` picks.
    Opened Visit(const Route& route, const TakesSlot& takes)
    {
        Open();
        route_ = &route;
        takes_ = &takes;
        next_ = 0;
        finished_ = false;
        opened_ = {};
        asked_.clear();
        Follow();
        screen.ClearScript();
        if (!opened_.reached)
            return opened_;
        if (!opened_.waited)
        {
            // Nothing waits: whatever the last action opened shows beside the editor, or it changed its own window.
            opened_.window = FindNewWindow(before_);
            YControl* const shown = opened_.window.IsEmpty() ? WindowActedIn(route) : FindShown(opened_.window);
            if (shown != nullptr && *takes_)
                Collect(*shown, *takes_, !opened_.window.IsEmpty());
            Close();
            screen.ClearScript();
        }
        if (route.back().gesture == Gesture::Drag)
            Release();
        Check(route);
        return opened_;
    }

    /// The share of the editor's actions where the sweep starts.
    std::vector<Step> StartingPoints()
    {
        YControl& editor = Open();
        const TakesSlot takes = [this](std::size_t slot) { return GetParam().Takes(1, static_cast<int>(slot)); };
        takes_ = &takes;
        route_ = nullptr;
        opened_ = {};
        Collect(editor, takes, false);
        hosted_.reset();
        screen.ClearScript();
        return std::move(opened_.inside);
    }

private:
    YControl& Open()
    {
        hosted_.reset();
        // What an earlier route stored, such as a preset that it added or a copy on the clipboard, would change what
        // this one finds.
        EmptyTestFolder();
        YClipboard::SetText({});
        hosted_ = product_.Create(GetParam().format);
        plugin_ = product_.GetNewest();
        alive_ = YLifetime::Watch(plugin_->GetLifetime());
        EXPECT_TRUE(plugin_->CreateEditor());
        plugin_->SetEditorOpen(true);
        YControl& editor = *plugin_->GetEditor();
        Show(editor);
        // What the plug-in changes reaches the editor at its update, one of the timers.
        screen.AdvanceThroughTimers();
        return editor;
    }

    /// Takes the steps of the route from the next one on, as far as this loop of messages may: after a click on an
    /// entry of a menu that waits, or on a button that ends the loop of its window, such as "OK", the command runs once
    /// that loop has ended, and the steps after it belong to the loop that the click which opened the window came
    /// from.
    void Follow()
    {
        const Route& route = *route_;
        while (next_ < route.size() && !finished_)
        {
            const Step& step = route[next_];
            const bool last = next_ + 1 == route.size();
            ++next_;
            const bool insideLoop = !loops_.empty();
            if (last)
            {
                before_ = WindowsShowing(windows);
                WhenWaiting([this] { Arrive(); });
            }
            else if (step.modal)
                WhenWaiting([this] { Continue(); });
            if (!Work(step))
            {
                // The loops that wait for the next steps end.
                screen.ClearScript();
                return;
            }
            if (last)
                opened_.reached = true;
            if (insideLoop && (step.IsMenuItem() || HasLoopEnded()))
                return;
            // A window that a click opens may show from a timer, such as the editor's update.
            if (!finished_)
                screen.AdvanceThroughTimers();
        }
    }

    void Continue()
    {
        loops_.emplace_back(&ActiveWindow());
        Follow();
        loops_.pop_back();
    }

    /// Whether the window whose loop the steps are in has its result, or has gone.
    bool HasLoopEnded() const
    {
        const YControlPointer& window = loops_.back();
        return !window || window->modalResult != YModalValue::None || !window->IsShowing();
    }

    /// The last action has led to a window that waits: the host closes the plug-in while it does.
    void Arrive()
    {
        opened_.waited = true;
        YControl& active = ActiveWindow();
        opened_.window = WindowName(active);
        if (*takes_)
            Collect(active, *takes_, true);
        Close();
    }

    void Close()
    {
        finished_ = true;
        // Anything asked after this is asked of a plug-in that has gone.
        WhenWaiting([this] {
            asked_ = ActiveWindow().name.ToUtf8() + " \"" + ActiveWindow().caption.ToUtf8() + "\"";
            PressKey(YKey::Escape);
        });
        // A VST 2.4 host closes the editor first, a VST 3 host lets the plug-in close it.
        if (GetParam().format == host::Format::Vst2)
            hosted_->CloseEditor();
        hosted_.reset();
    }

    void Check(const Route& route)
    {
        finished_ = false;
        const std::string where = Describe(route) + (opened_.window.IsEmpty() ? "" : ", " + opened_.window.ToUtf8());
        EXPECT_TRUE(alive_.HasEnded()) << where << ": the host's close left the plug-in";
        EXPECT_TRUE(asked_.empty()) << where << ": " << asked_ << " opened after the plug-in had gone";
        for (const YControl* left : windows.GetWindowList())
            EXPECT_EQ(left, &window) << where << ": " << left->name << " stayed after its plug-in had gone";
    }

    /// Clicks the step's button or entry, or presses F1 over its control. False if it is not there.
    bool Work(const Step& step)
    {
        if (step.IsMenuItem())
        {
            auto* const menu = dynamic_cast<YMenu*>(&ActiveWindow());
            if (menu == nullptr || step.item >= menu->GetCount() || !menu->GetItem(step.item).enabled)
                return false;
            const YPoint point = menu->GetItemRect(step.item).GetTopLeft() + YPoint{3, 1};
            MoveTo(*menu, point);
            Click(*menu, point);
            return true;
        }
        YControl* control = step.window.IsEmpty() ? plugin_->GetEditor() : FindShown(step.window);
        for (const int index : step.path)
        {
            if (control == nullptr || index >= std::ssize(control->GetChildren()))
                return false;
            control = control->GetChildren()[static_cast<std::size_t>(index)];
        }
        if (control == nullptr || !control->IsShowing() || !control->IsEnabledInTree() || Label(*control) != step.label)
            return false;
        MoveTo(*control, step.at);
        switch (step.gesture)
        {
        case Gesture::Click:
        case Gesture::Cell:
            Click(*control, step.at);
            break;
        case Gesture::RightClick:
            RightClick(*control, step.at);
            break;
        case Gesture::Help:
            PressKey(YKey::F1);
            break;
        case Gesture::Drag:
            Press(*control, step.at);
            MoveBy(kDragDistance);
            break;
        }
        return true;
    }

    /// The window that holds the control of the route's last action that is no menu's entry, if it still shows: the
    /// window that an entry's command changes is the one whose control opened the menu.
    YControl* WindowActedIn(const Route& route) const
    {
        const auto acted = std::ranges::find_if(route.rbegin(), route.rend(), std::not_fn(&Step::IsMenuItem));
        if (acted == route.rend())
            return nullptr;
        return acted->window.IsEmpty() ? plugin_->GetEditor() : FindShown(acted->window);
    }

    /// The window's name without the numbers of the objects that it edits. A menu that opens on a graph's point offers
    /// what the graph's own menu does not, for that graph and that kind of point, though it is the same window.
    YString KindOf(const YControl& shown, bool opened) const
    {
        YString kind = WithoutNumbers(WindowName(shown));
        if (!opened || route_ == nullptr || !route_->back().ownKind)
            return kind;
        const Step& point = route_->back();
        return kind + YString::FromUtf8(" at" + point.spotKind + " of " + point.label);
    }

    /// Right-clicks the step's control, and tells whether that opened a window, such as a context menu, which it
    /// closes again.
    bool Answers(const Step& step)
    {
        const std::set<const YControl*> before = WindowsShowing(windows);
        bool waited = false;
        WhenWaiting([this, &waited, &before] {
            waited = true;
            PressKey(YKey::Escape);
            CloseNewWindows(before);
        });
        const bool reached = Work(step);
        // A window that the right-click opens may show from a timer, as after a click.
        if (reached)
            screen.AdvanceThroughTimers();
        if (!waited)
            screen.ClearScript();
        const bool shown = CloseNewWindows(before);
        if (shown)
            screen.AdvanceThroughTimers();
        return reached && (waited || shown);
    }

    /// Closes the windows that show now but did not `before`, which Escape has left, and tells whether there were any.
    bool CloseNewWindows(const std::set<const YControl*>& before)
    {
        std::vector<YControl*> opened;
        for (YControl* listed : windows.GetWindowList())
        {
            if (listed->IsShowing() && !before.contains(listed))
                opened.push_back(listed);
        }
        // Closing one may take others with it, so each is looked for again.
        for (YControl* window : opened)
        {
            const YArray<YControl*> listed = windows.GetWindowList();
            if (std::ranges::find(listed, window) != listed.end() && window->IsShowing())
                window->CloseWindow();
            screen.Settle();
        }
        return !opened.empty();
    }

    /// Sets what opened_ offers of the window that no window of its kind has offered before: the entries of a menu, or
    /// the buttons, switches and cells that a window shows enabled, F1 over its first control that has help, a
    /// right-click on each control that answers one and a drag on each point of its graphs; and of these the ones that
    /// `takes` picks. `opened` tells a window that the route's last action opened from one that it changed.
    void Collect(YControl& shown, const TakesSlot& takes, bool opened)
    {
        const YString kind = KindOf(shown, opened);
        std::set<std::string>& offeredInTest = offered_[kind];
        std::set<std::string>& offeredInProgram = OfferedInProgram()[kind];
        // Beyond the routes that the tests share out, what another test of the program has walked is not walked again.
        const bool beyondShares = route_ != nullptr && route_->size() >= kSharedLengths;
        std::set<std::string>& offered = beyondShares ? offeredInProgram : offeredInTest;
        std::vector<Step> steps;
        if (auto* const menu = dynamic_cast<YMenu*>(&shown))
        {
            for (int item = 0; item < menu->GetCount(); ++item)
            {
                const YMenuItem& entry = menu->GetItem(item);
                if (entry.enabled && !entry.isSeparator)
                    steps.push_back(
                        {{}, {}, item, false, menu->name.ToUtf8() + " \"" + entry.content.GetText().ToUtf8() + "\""});
            }
        }
        else
            steps = ActionsOf(shown);
        std::map<std::string, std::size_t> alikeTaken;
        std::erase_if(steps, [&alikeTaken](const Step& step) {
            return !step.alike.empty() && ++alikeTaken[step.Key()] > kTriedAlike;
        });
        // A control that offers something new may answer a right-click anywhere in it anew, as a graph and its
        // reading open the graph's menu once the graph takes the mouse: those right-clicks are offered again.
        const auto controlOf = [](const Step& step) { return step.label.substr(0, step.label.find(" \"")); };
        std::vector<std::string> changed;
        for (const Step& step : steps)
        {
            if (!offered.contains(step.Key()))
                changed.push_back(controlOf(step));
        }
        const auto isInChanged = [&](const Step& step) {
            const std::string control = controlOf(step);
            return step.gesture == Gesture::RightClick && std::ranges::any_of(changed, [&](const std::string& holder) {
                       return control == holder || control.starts_with(holder + "_");
                   });
        };
        std::erase_if(steps, [&](const Step& step) { return offered.contains(step.Key()) && !isInChanged(step); });
        for (const Step& step : steps)
        {
            offeredInTest.insert(step.Key());
            offeredInProgram.insert(step.Key());
        }
        opened_.slots = steps.size();
        opened_.inside.clear();
        for (std::size_t slot = 0; slot < steps.size(); ++slot)
        {
            Step& step = steps[slot];
            step.slot = slot;
            // What a right-click opens, if anything, shows only once the control has it.
            if (takes(slot) && (step.gesture != Gesture::RightClick || Answers(step)))
                opened_.inside.push_back(std::move(step));
        }
    }

    /// Whether the sweep works the control of the editor. Every product's frame is the same, and the oscillator's
    /// sweep, which goes through all of it, stands for the others: theirs take the product's own parameters, but for
    /// the signal generator's editor, which is the frame's too.
    bool IsWantedInEditor(const std::string& label) const
    {
        return GetParam().product == &kBrindossTraits ||
               (label.find("PluginParametersContainer") != std::string::npos &&
                label.find("signaleditor") == std::string::npos);
    }

    /// The clicks, the right-clicks that may open a window, the drags and the F1 that Collect() describes, in this
    /// order.
    std::vector<Step> ActionsOf(YControl& shown) const
    {
        const bool isEditor = &shown == plugin_->GetEditor();
        const YString holder = isEditor ? YString() : WindowName(shown);
        std::vector<Step> clicks;
        std::vector<Step> rightClicks;
        std::vector<Step> drags;
        // The help that F1 brings is one kind of window whatever the control, and the sweep opens each kind once; F1
        // asks the deepest control under the pointer, so it goes over one that holds none that shows.
        std::optional<Step> help;
        VisitShownEnabled(shown, [&](YControl& control, std::span<const int> path) {
            const std::string label = Label(control);
            if (isEditor && !IsWantedInEditor(label))
                return;
            Step step{holder, {path.begin(), path.end()}, -1, false, label};
            if (const YControl* const block = KeyBlockOf(control))
                step.alike = "a key of " + Unnumbered(block->GetQualifiedName().ToUtf8());
            if (IsClickable(control))
                clicks.push_back(step);
            for (Step& cell : CellsOf(control, step))
            {
                if (&shown.FindControlAt(control.positionInWindow + *cell.at) == &control)
                    clicks.push_back(std::move(cell));
            }
            // A click goes to the deepest control under the pointer, and goes up from there to those that hold it
            // until one takes it, so a control whose middle another covers gets its right-click through that one.
            const YSize size = control.GetCurrentSize();
            if (&shown.FindControlAt(control.positionInWindow + YPoint{size.width / 2, size.height / 2}) == &control)
            {
                rightClicks.push_back(step);
                rightClicks.back().gesture = Gesture::RightClick;
            }
            if (auto* const graphs = dynamic_cast<YGraphEditor*>(&control))
            {
                for (GraphPoint& point : PointsOf(*graphs))
                {
                    // A control that the editor holds over its graphs, such as a reading, passes the click on to it.
                    if (!Holds(control, shown.FindControlAt(control.positionInWindow + point.at)))
                        continue;
                    Step atPoint = step;
                    atPoint.at = point.at;
                    atPoint.spot = std::move(point.spot);
                    atPoint.spotKind = std::move(point.kind);
                    drags.push_back(atPoint);
                    drags.back().gesture = Gesture::Drag;
                    atPoint.gesture = Gesture::RightClick;
                    atPoint.ownKind = point.ownMenu;
                    rightClicks.push_back(std::move(atPoint));
                }
            }
            if (!help && std::ranges::none_of(control.GetChildren(), &YControl::IsShowing) &&
                !BuildControlHelp(control).IsEmpty())
            {
                help = step;
                help->gesture = Gesture::Help;
            }
        });
        std::ranges::move(rightClicks, std::back_inserter(clicks));
        std::ranges::move(drags, std::back_inserter(clicks));
        if (help)
            clicks.push_back(std::move(*help));
        return clicks;
    }

    /// Whether a click on the control's middle works it: a button, a switch, or a field that opens a menu of its
    /// choices.
    static bool IsClickable(const YControl& control)
    {
        if (const auto* const value = dynamic_cast<const YValueButton*>(&control))
            return value->menuMode || value->cycleMode;
        return dynamic_cast<const YButton*>(&control) != nullptr ||
               dynamic_cast<const YCheckBox*>(&control) != nullptr ||
               dynamic_cast<const YSwitcher*>(&control) != nullptr;
    }

    /// The block of an on-screen keyboard whose keys that type a character hold the control as one, or null: the
    /// keys of a block are alike, and the walk presses a few of them.
    static const YControl* KeyBlockOf(const YControl& control)
    {
        const YControl* const row = control.GetParent();
        const YControl* const block = row != nullptr ? row->GetParent() : nullptr;
        const bool isKey = dynamic_cast<const YButton*>(&control) != nullptr && block != nullptr &&
                           dynamic_cast<const YKeyboardControl*>(block->GetParent()) != nullptr;
        return isKey ? block : nullptr;
    }

    /// A click on each cell of a tab set or a selector but the chosen one, which would change nothing, and on each
    /// row of a list but the current one, the rows of a list being alike.
    static std::vector<Step> CellsOf(const YControl& control, const Step& step)
    {
        std::vector<Step> cells;
        const auto add = [&](int cell, const YRect& rect, const char* what, const std::string& alike = {}) {
            if (rect.IsEmpty())
                return;
            cells.push_back(step);
            cells.back().gesture = Gesture::Cell;
            cells.back().at = YPoint{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
            cells.back().spot = std::string(" ") + what + " " + std::to_string(cell + 1);
            cells.back().alike = alike;
        };
        if (const auto* const tabs = dynamic_cast<const YTabSet*>(&control))
        {
            for (int tab = 0; tab < tabs->GetTabCount(); ++tab)
            {
                if (tab != tabs->GetValue())
                    add(tab, tabs->GetTabRect(tab), "tab");
            }
        }
        else if (const auto* const selector = dynamic_cast<const YSelector*>(&control))
        {
            for (int item = 0; item < selector->GetItemCount(); ++item)
            {
                if (item != selector->GetIndex())
                    add(item, selector->GetItemRect(item), "cell");
            }
        }
        else if (const auto* const list = dynamic_cast<const YListBoxBase*>(&control))
        {
            for (int row = 0; row < list->GetCount(); ++row)
            {
                if (row != list->GetCurrent())
                    add(row, list->GetItemRect(row), "row", "a row of " + step.label);
            }
        }
        return cells;
    }

    static bool Holds(const YControl& holder, const YControl& control)
    {
        for (const YControl* inside = &control; inside != nullptr; inside = inside->GetParent())
        {
            if (inside == &holder)
                return true;
        }
        return false;
    }

    /// A point of a graph, at which a right-click opens the menu of the point.
    struct GraphPoint
    {
        std::string spot; ///< see Step::spot
        std::string kind; ///< see Step::spotKind
        YPoint at;        ///< local to the graph editor
        bool ownMenu;     ///< see Step::ownKind
    };

    /// The points of the editor's graphs that take the mouse. Of an envelope's points one of each set of flags, which
    /// decides what the menu offers; of an equalizer's bands one, whose window is the one that every band and the
    /// band's buttons open.
    static std::vector<GraphPoint> PointsOf(const YGraphEditor& editor)
    {
        std::vector<GraphPoint> points;
        const YRect area = editor.GetLocalRect();
        for (int index = 0; const YGraph* graph : editor.GetGraphs())
        {
            const std::string which = " of graph " + std::to_string(++index);
            if (!graph->IsReceivingInput())
                continue;
            if (const auto* const envelope = dynamic_cast<const YEnvelopeGraph*>(graph))
            {
                std::set<std::uint8_t> flagsTaken;
                const YEnvelope::PointList& list = envelope->GetEnvelope().points;
                for (int point = 0; point < list.GetCount(); ++point)
                {
                    const YPoint at = PixelOf(*envelope, list[point]);
                    if (area.Contains(at) && flagsTaken.insert(list[point].flags).second)
                        points.push_back({" at point " + std::to_string(point + 1) + which,
                                          " a point of flags " + std::to_string(list[point].flags) + which, at, true});
                }
            }
            else if (const auto* const bands = dynamic_cast<const YBandGraph*>(graph))
            {
                for (int band = 0; band < YEqualizerBase::kBandCount; ++band)
                {
                    const YPoint at = bands->GetPointPosition(band);
                    if (area.Contains(at) && bands->HitPoint(at) == band)
                    {
                        points.push_back(
                            {" at band " + std::to_string(band + 1) + which, " a band" + which, at, false});
                        break;
                    }
                }
            }
        }
        return points;
    }

    static std::string Label(const YControl& control)
    {
        const YString text = control.GetCaptionText();
        return Unnumbered(control.GetQualifiedName().ToUtf8()) +
               (text.IsEmpty() ? std::string() : " \"" + text.ToUtf8() + "\"");
    }

    static YString WindowName(const YControl& window) { return YString::FromUtf8(Unnumbered(window.name.ToUtf8())); }

    /// A window that shows now but did not `before`; empty for none.
    YString FindNewWindow(const std::set<const YControl*>& before) const
    {
        for (const YControl* listed : windows.GetWindowList())
        {
            if (listed->IsShowing() && !before.contains(listed))
                return WindowName(*listed);
        }
        return {};
    }

    YControl* FindShown(const YString& name) const
    {
        // None is active once the last action has closed the window that was.
        if (YControl* const active = screen.GetActiveFrameworkWindow();
            active != nullptr && WindowName(*active) == name)
            return active;
        for (YControl* listed : windows.GetWindowList())
        {
            if (WindowName(*listed) == name && listed->IsShowing())
                return listed;
        }
        return nullptr;
    }

    HostedProduct product_{*GetParam().product};
    std::unique_ptr<host::HostedPlugin> hosted_;
    YQuillfernAudioEffectPlugin* plugin_ = nullptr; ///< behind `hosted_`
    YLifetime::Watch alive_;

    const Route* route_ = nullptr;
    const TakesSlot* takes_ = nullptr;   ///< what the test takes of the window at the route's end
    std::size_t next_ = 0;               ///< the step of the route to take next
    std::vector<YControlPointer> loops_; ///< the windows whose loops the route's clicks have entered, innermost last
    bool finished_ = false;
    Opened opened_;
    std::set<const YControl*> before_;
    std::string asked_;
    /// By kind of window, the keys of the actions that its windows have offered in any state (see Step::Key()).
    std::map<YString, std::set<std::string>> offered_;

    /// As offered_, in every test of this program, whatever product it sweeps through either interface. A kind of
    /// window that several tests reach beyond the routes that they share out, such as the name dialog of a presets
    /// window, is walked by the first of them that runs, and opened by all; a test run alone walks all that it reaches.
    static std::map<YString, std::set<std::string>>& OfferedInProgram()
    {
        static std::map<YString, std::set<std::string>> offered;
        return offered;
    }

    static constexpr YPoint kDragDistance{6, -6}; ///< pixels that a drag moves its point before the host closes
};

TEST_P(ClosedWhileAWindowWaits, TakesTheWindowsWithItAndTouchesNothingMore)
{
    std::vector<Route> routes;
    for (const Step& start : StartingPoints())
        routes.push_back({start});
    // The routes go shortest first, so that the tests that take the same shares of the shorter ones number the longer
    // ones alike.
    std::vector<std::size_t> found(2); ///< by length, the actions offered anew to the routes one shorter
    std::size_t windowsOpened = 0;
    std::size_t deepestWindow = 0; ///< of the windows opened, the most that a route opened to reach one
    std::size_t statesFound = 0;   ///< routes whose last action changed its window to offer something new
    for (std::size_t index = 0; index < routes.size(); ++index)
    {
        const Route route = routes[index];
        SCOPED_TRACE(Describe(route));
        const auto windowsOnTheWay = static_cast<std::size_t>(std::ranges::count_if(route, &Step::opened));
        // A drag ends where the host closes the plug-in, and the system's answer to the help is not the plug-in's.
        const bool goesOn = route.back().gesture != Gesture::Drag && !HandsOverToTheSystem(route.back());
        const std::size_t longer = route.size() + 1;
        found.resize(std::max(found.size(), longer + 1));
        const TakesSlot takes = [&](std::size_t slot) {
            return GetParam().Takes(longer, static_cast<int>(found[longer] + slot));
        };
        const Opened opened = Visit(route, goesOn ? takes : TakesSlot());
        EXPECT_TRUE(opened.reached) << "a fresh instance did not offer every action of the route";
        if (!opened.window.IsEmpty())
        {
            ++windowsOpened;
            deepestWindow = std::max(deepestWindow, windowsOnTheWay + 1);
        }
        else if (opened.slots > 0)
            ++statesFound;
        found[longer] += opened.slots;
        if (!opened.inside.empty() && route.size() == kLongestRoute)
        {
            ADD_FAILURE() << "every state offers something new, the walk goes on for ever";
            break;
        }
        for (Step inside : opened.inside)
        {
            Route further = route;
            further.back().modal = opened.waited;
            further.back().opened = !opened.window.IsEmpty();
            further.push_back(std::move(inside));
            routes.push_back(std::move(further));
        }
    }
    std::cout << NameOf({GetParam(), 0}) << ": " << routes.size() << " routes, " << windowsOpened
              << " windows opened and closed with the plug-in, the deepest " << deepestWindow << " windows deep, "
              << statesFound << " states found, " << found.size() - 2 << " actions deep\n";
}

INSTANTIATE_TEST_SUITE_P(Products, ClosedWhileAWindowWaits, testing::ValuesIn(EverySweep()), NameOf);
} // namespace
