#include "EveryProduct.h"
#include "core/random/YRandomGenerator.h"
#include "gui/controls/buttons/YButton.h"
#include "gui/controls/buttons/YCheckBox.h"
#include "gui/controls/edit/YEdit.h"
#include "gui/controls/panels/YTabSet.h"
#include "gui/controls/piano/YPiano.h"
#include "gui/controls/scrolling/YScrollBar.h"
#include "gui/controls/values/YDraggableValue.h"
#include "gui/controls/values/YSelector.h"
#include "gui/controls/values/YSwitcher.h"
#include "gui/editors/signal/YSignalGeneratorViewer.h"
#include "gui/lists/listbox/YListBoxBase.h"
#include "gui/lists/menus/YMenu.h"
#include "gui/lists/trees/YTreeControlBase.h"
#include "gui/meters/YBarMeter.h"
#include "gui/meters/YPeakMeter.h"
#include "gui/styles/captions/ControlCaptionInstance.h"
#include "gui/window/control/YCaptionButton.h"
#include "plugin/core/editor/YEditor.h"
#include "plugin/shell/OutputGainSetting.h"
#include "presets/YPresetManager.h"
#include "support/SoundMeasurement.h"
#include "support/gui/styles/StyledTest.h"
#include "support/plugin/shell/ControlNames.h"
#include "support/plugin/shell/ProductEditorRig.h"
#include "support/standins/data/ShellLog.h"
#include "support/standins/gui/window/ClipboardProbe.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <typeinfo>

namespace
{
/// How a user works a control.
enum class Gesture
{
    Click, ///< on a point of its own, which none of its children covers
    Cell,  ///< a click on a cell of a selector or a tab set
    Turn,  ///< the wheel either way, then a small drag up or down, until something changes
    Type,  ///< a click and a letter
};

/// A control of the editor, found again in a fresh editor by the indices of the children that lead to it.
struct Target
{
    /// The gesture made before this one in a fresh editor, after its own opener's: the control of the editor that
    /// opens the window that holds this one, or the cell, switch or button that shows the page that holds it. Null for
    /// the editor as it opens.
    std::shared_ptr<const Target> opener;
    YString window;        ///< the name of the window that holds it; empty for the editor
    std::vector<int> path; ///< from the editor or that window
    Gesture gesture = Gesture::Click;
    int cell = 0;       ///< of a selector or a tab set
    bool meter = false; ///< a part of a level meter, which shows only what was played
    std::string label;  ///< the qualified name, the text and the class
    std::string key;    ///< the label without the text, which a control keeps whatever page shows it
};

/// A control that the sweep clicks to no effect that it can see, and why that is right.
struct Exception
{
    const char* product; ///< null for every product
    const char* name;    ///< a part of the qualified name
    const char* reason;
};

// clang-format off
constexpr Exception kExceptions[] = {
    {nullptr, "_Panic", "clears what the effect holds, which is heard, not seen: see Panic below"},
    {nullptr, "_Down", "steps down a list that shows its first entry"},
    {nullptr, "EnvelopeSettings_Mode_Up", "steps up the envelope's triggers, which show the last, the input's level"},
    // The sweep stores presets of the product, but of nothing that the product holds.
    {nullptr, "_CaptionPanel_presetprevious", "steps through stored presets of its kind, and a new user has none"},
    {nullptr, "_CaptionPanel_presetnext", "steps through stored presets of its kind, and a new user has none"},
    {nullptr, "_CaptionPanel_Random", "blends stored presets of its kind, and a new user has none"},
    {nullptr, "_CaptionPanel_random", "blends stored presets of its kind, and a new user has none"},
    {nullptr, "ModulatorEditor1_CaptionPanel_paste", "pastes a modulator, and the clipboard holds none"},
    {nullptr, "MultiParameterEditor1_global_SetDefault", "makes the value the default, which it is at first"},
    {nullptr, "stepsequencereditor_Types_Type0 ", "chooses the kind of step that is chosen"},
    {nullptr, "Targets_ParameterColumn_List", "lists the targets, and a click in its empty rows chooses none"},
    {nullptr, "presets_splitter_tree", "chooses a folder, and the only one is chosen"},
    {nullptr, "YSignalGeneratorpresets_splitter_listbox", "lists the stored shapes, and a new user has none"},
    {"Tolvanet", "AnalyzerButtons_", "resets, copies or pastes an analysis, and the equalizer's analyzer starts off"},
    {"Tolvanet", "EqBandSettings_CaptionPanel_paste", "pastes a band, and the clipboard holds none"},
    {"Tolvanet", "_Invert", "inverts the bands' gains, which are all 0 dB at first"},
    {"Tolvanet", "EqBandSettings_bandtype_", "chooses the band's type, and one of these buttons shows the type it has"},
    {"Drovik", "AnalyzerButtons_Reset", "resets the average and maximum, which the silence after the tone has emptied"},
    {"Pirrowen", "_SetAsRate", "copies the synchronised delay, which sync, off at first, has not set"},
    {"Ilderock", "Scale_C \"", "chooses the root of the scale, and C is the root already"},
    {"Ilderock", "Scale_CaptionPanel_Reset", "resets the scale, which is the default one at first"},
    {"Hobrinth", "BackSpace", "deletes a character of the note, which is empty at first"},
    {"Hobrinth", "Keyboard_SpecKeys2_Tab", "types a blank, which the keyboard window's copy of the note shows as nothing"},
    {"Hobrinth", "Keyboard_SpecKeys2_Enter", "types a blank, which the keyboard window's copy of the note shows as nothing"},
    {"Hobrinth", "_Spacebar", "types a blank, which the keyboard window's copy of the note shows as nothing"},
    {"Hobrinth", "Delete", "deletes a character of the note, which is empty at first"},
};
// clang-format on

/// A window that sweeps of its own work, beside the sweep of the editor that opens it: one that every product's frame
/// or signal editor opens alike, for which the oscillator, which has all of them, stands; or one of a product's own
/// that holds so many controls that a single sweep of the product would take long.
struct WindowApart
{
    const char* kind;   ///< the window's name without the number of the object that it edits
    const char* holder; ///< the qualified name of what holds its opener, after the editor's name and an underscore
    const char* opener; ///< the name of that control in its holder
    int parts = 1;      ///< sweeps that each work a share of its controls, so that none takes long
    const YProductTraits* product = &kBrindossTraits; ///< whose editor opens it in the sweeps

    /// Whether the window is the product's own, which no other product's sweep stands for.
    bool IsOwn() const { return product != &kBrindossTraits; }

    /// The start of the opener's label in an editor of that name.
    std::string OpenerLabel(const YString& editor) const { return (editor + u'_').ToUtf8() + holder + opener + " "; }
};

/// The editor's room below its caption, which holds all but the caption's buttons.
constexpr const char* kBody = "EditorView_container_";
constexpr const char* kSignalEditor = "EditorView_container_PluginParametersView_container_PluginParametersContainer_"
                                      "MainPluginParameters_fillcontainer_signaleditor_";

constexpr const char* kParameterPanel = "EditorView_container_PluginParametersView_container_PluginParametersContainer_"
                                        "MainPluginParameters_fillcontainer_";

constexpr WindowApart kWindowsApart[] = {
    {"Brindosspresets", "", "CaptionPanel_presetbutton"},
    {"ModulatorEditor", kBody, "ModulatorButtons_lfo0", 2},
    {"MultiParameterEditor", kBody, "MultiParameterButtons_multiparam0"},
    {"AdvancedShapeEditor", kSignalEditor, "ModeNormal_Trackers_Advanced"},
    {"stepsequencereditor", kSignalEditor, "ModeNormal_Trackers_editStepDepth"},
    {"YSignalGeneratorpresets", kSignalEditor, "CaptionPanel_presetbutton"},
    {"YSignalGeneratorHarmonicsGenerator", kSignalEditor, "ModeHarmonics_Generator"},
    {"Keyboard", kParameterPanel, "Edit_Key", 1, &kHobrinthTraits},
};

/// What one test sweeps: a product's editor, with the windows that its own controls open, or a share of the controls
/// of a window apart.
struct Sweep
{
    const YProductTraits* product;
    const WindowApart* window = nullptr;
    int part = 0; ///< of the window's parts
};

std::vector<Sweep> EditorSweeps()
{
    std::vector<Sweep> sweeps;
    for (const YProductTraits* product : kEveryProduct)
        sweeps.push_back({product});
    return sweeps;
}

std::vector<Sweep> EverySweep()
{
    std::vector<Sweep> sweeps = EditorSweeps();
    for (const WindowApart& window : kWindowsApart)
    {
        for (int part = 0; part < window.parts; ++part)
            sweeps.push_back({window.product, &window, part});
    }
    return sweeps;
}

std::string NameOf(const Sweep& sweep)
{
    std::string name = sweep.product->name;
    if (const WindowApart* const window = sweep.window)
    {
        name += std::string("_") + window->kind;
        if (window->parts > 1)
            name += "_" + std::to_string(sweep.part + 1);
    }
    return name;
}

void PrintTo(const Sweep& sweep, std::ostream* stream)
{
    *stream << NameOf(sweep);
}

/// Where a control lies, in its window's picture; no window for none.
struct Spot
{
    YString window;
    YRect rect;
};

/// A window that shows.
struct Shown
{
    YString name;
    YBitmap picture;
    bool menu = false;
};

/// All that a user could see or a host hear.
struct Observation
{
    std::vector<std::uint8_t> state;
    std::vector<Shown> windows;
    std::size_t notices = 0; ///< to the host and the clipboard
    std::string dialog;      ///< the name of the modal window that opened
    bool shell = false;      ///< whether an address or a program was opened
    Spot own;                ///< of a plain button, whose own look shows nothing
    /// What the window of a control that was clicked shows after the click, such as a page that a tab or a switch
    /// shows.
    std::vector<Target> page;
};

/// The smallest rectangle that holds every pixel in which the pictures differ by more than the shading of a button
/// that has just been pressed; empty if there is none. Pictures of two sizes differ everywhere.
YRect FindDifference(const YBitmap& one, const YBitmap& other)
{
    constexpr int kShading = 4; ///< of 255, in any channel
    if (one.GetWidth() != other.GetWidth() || one.GetHeight() != other.GetHeight())
        return YRect::FromSize({std::max(one.GetWidth(), other.GetWidth()), 1});
    const auto near = [](std::uint8_t a, std::uint8_t b) { return std::abs(a - b) <= kShading; };
    std::optional<YRect> found;
    for (int y = 0; y < one.GetHeight(); ++y)
    {
        for (int x = 0; x < one.GetWidth(); ++x)
        {
            const YColor a = one.GetColorAt(x, y);
            const YColor b = other.GetColorAt(x, y);
            if (near(a.red, b.red) && near(a.green, b.green) && near(a.blue, b.blue))
                continue;
            found = found ? YRect::FromCorners({std::min(found->left, x), std::min(found->top, y)},
                                               {std::max(found->right, x), std::max(found->bottom, y)})
                          : YRect::FromCorners({x, y}, {x, y});
        }
    }
    return found.value_or(YRect{});
}

/// Whether a user notices the gesture, against the same steps without it. A change of the pixels inside the worked
/// control's own look alone shows nothing.
bool IsNoticed(const Observation& worked, const Observation& still)
{
    const Spot& own = worked.own;
    if (!worked.dialog.empty() || worked.shell || worked.state != still.state || worked.notices != still.notices ||
        worked.windows.size() != still.windows.size())
        return true;
    for (const Shown& window : worked.windows)
    {
        const auto before = std::ranges::find(still.windows, window.name, &Shown::name);
        if (before == still.windows.end())
            return true;
        const YRect changed = FindDifference(window.picture, before->picture);
        if (!changed.IsEmpty() && (window.name != own.window || !own.rect.Contains(changed.GetTopLeft()) ||
                                   !own.rect.Contains(changed.GetBottomRight())))
            return true;
    }
    return false;
}

/// The first window, other than a menu, that the gesture opened; empty if none.
YString FindOpenedWindow(const Observation& worked, const Observation& still)
{
    for (const Shown& window : worked.windows)
    {
        if (!window.menu && std::ranges::find(still.windows, window.name, &Shown::name) == still.windows.end())
            return window.name;
    }
    return {};
}

/// Works every control that each product's editor shows enabled, each in a fresh editor beside a twin editor that
/// goes through the same steps without the gesture, and finds those of which a user would notice nothing: no value,
/// state, picture, window, menu, hint, host notice, clipboard or shell request changes. The clock is the test's.
class EveryControl : public ProductEditorRig<StyledTest>, public testing::WithParamInterface<Sweep>
{
protected:
    explicit EveryControl(bool prepared = true) : ProductEditorRig(*GetParam().product, prepared), prepared_(prepared)
    {
        SetClipboardWriteProbe([this] { ++clipboardWrites_; });
        // "Set" measures the output for four seconds of the system's clock; the sweep needs only its start.
        SetOutputGainMeasurementWait([](std::uint32_t) {});
        initial_ = rig->SaveState();
        StorePresets();
    }

    ~EveryControl() override
    {
        SetClipboardWriteProbe({});
        SetOutputGainMeasurementWait({});
    }

    /// Two presets that differ from the default, for the buttons that step through them.
    void StorePresets()
    {
        YPresetManager* const presets = rig->GetPresets();
        if (presets == nullptr)
            return;
        for (const double value : {0.2, 0.8})
        {
            rig->SetParameter(0, value);
            EXPECT_TRUE(presets->AddPreset([value](const YString&) { return "At " + YString::FromDouble(value, 1); }));
        }
        EXPECT_TRUE(rig->LoadState(initial_));
    }

    /// What the editor holds, or the window that `opener` opens. Each becomes known in its kind of window.
    std::vector<Target> Collect(const std::shared_ptr<const Target>& opener = {}, const YString& window = {})
    {
        std::vector<Target> targets;
        std::vector<int> path;
        Collect(opener ? Open(*opener, window) : Editor(), path, targets);
        std::set<std::string>& known = known_[WindowKind(window)];
        for (Target& target : targets)
        {
            target.opener = opener;
            target.window = window;
            known.insert(target.key);
        }
        return targets;
    }

    /// Of the controls that the gesture of `shown` showed in its window, those that no page of that kind of window has
    /// shown before, which become known.
    std::vector<Target> TakeNewOnPage(const Target& shown, std::vector<Target> page)
    {
        std::set<std::string>& known = known_[WindowKind(shown.window)];
        std::erase_if(page, [&known](const Target& target) { return !known.insert(target.key).second; });
        const auto opener = std::make_shared<const Target>(shown);
        for (Target& target : page)
        {
            target.opener = opener;
            target.window = shown.window;
        }
        return page;
    }

    /// Makes the gestures of the openers that lead to `target` in a fresh editor, the first first.
    void Lead(const Target& target)
    {
        if (!target.opener)
        {
            Reopen();
            return;
        }
        const Target& opener = *target.opener;
        Lead(opener);
        if (YControl* const control = FindAgain(opener))
        {
            Work(*control, opener, TargetPoint(*control, opener));
            Wait(kSettle);
        }
    }

    /// Works the opener in a fresh editor and returns the window that it opens.
    YControl& Open(const Target& opener, const YString& window)
    {
        Lead(opener);
        YControl& control = Resolve(opener);
        Work(control, opener, TargetPoint(control, opener));
        Wait(kSettle);
        auto* const opened = FindShownWindow(window);
        if (opened == nullptr)
            throw std::logic_error(opener.label + " opens no window " + window.ToUtf8());
        return *opened;
    }

    void Work(YControl& control, const Target& target, YPoint point)
    {
        if (target.gesture == Gesture::Turn)
            Turn(control, point);
        else
            Click(control, point);
        if (target.gesture == Gesture::Type)
            Type("a");
    }

    /// The share of the window's controls that the sweep works, found from the control of the editor that opens it.
    std::vector<Target> CollectApart(const WindowApart& apart, int part)
    {
        const std::string opener = apart.OpenerLabel(Editor().name);
        std::vector<Target> inEditor = Collect();
        std::optional<Target> found;
        // The opener may lie on a page that a cell or a switch of the editor shows.
        for (std::size_t index = 0; index < inEditor.size() && !found; ++index)
        {
            if (inEditor[index].label.starts_with(opener))
                found = inEditor[index];
            else if (const std::optional<Observation> worked = Run(inEditor[index], true))
            {
                const std::vector<Target> page = TakeNewOnPage(inEditor[index], worked->page);
                inEditor.insert(inEditor.end(), page.begin(), page.end());
            }
        }
        if (!found)
            throw std::logic_error("The editor holds no control " + opener);
        const std::optional<Observation> still = Run(*found, false);
        const std::optional<Observation> worked = Run(*found, true);
        const YString window = still && worked ? FindOpenedWindow(*worked, *still) : YString();
        if (WindowKind(window) != apart.kind)
            throw std::logic_error(found->label + " opens no window " + apart.kind);
        const std::vector<Target> inWindow = Collect(std::make_shared<const Target>(*found), window);
        std::vector<Target> share;
        for (std::size_t index = static_cast<std::size_t>(part); index < inWindow.size();
             index += static_cast<std::size_t>(apart.parts))
            share.push_back(inWindow[index]);
        return share;
    }

    void Collect(YControl& control, std::vector<int>& path, std::vector<Target>& targets)
    {
        if (!control.IsShowing() || !control.IsEnabledInTree() || AddTargets(control, path, targets))
            return;
        int index = 0;
        for (YControl* child : control.GetChildren())
        {
            path.push_back(index++);
            Collect(*child, path, targets);
            path.pop_back();
        }
    }

    /// Adds what a user can work in the control. Returns whether that is all, or its children may take clicks too.
    static bool AddTargets(YControl& control, const std::vector<int>& path, std::vector<Target>& targets)
    {
        const auto add = [&](Gesture gesture, int cell = 0, const std::string& part = {}) {
            Target target{{},
                          {},
                          path,
                          gesture,
                          cell,
                          IsMeterPart(control),
                          Describe(control) + part,
                          Describe(control, false) + part};
            // A control that its holders cut off, such as the contents of a collapsed panel, is out of reach.
            if (IsReachable(control, TargetPoint(control, target)))
                targets.push_back(std::move(target));
        };
        if (auto* const selector = dynamic_cast<YSelector*>(&control))
        {
            // Choosing what is chosen changes nothing, as a user expects.
            for (int cell = 0; cell < selector->GetItemCount(); ++cell)
            {
                if (cell != selector->GetIndex())
                    add(Gesture::Cell, cell, " cell " + std::to_string(cell));
            }
            return true;
        }
        if (auto* const tabs = dynamic_cast<YTabSet*>(&control))
        {
            for (int cell = 0; cell < tabs->GetTabCount(); ++cell)
            {
                if (cell != tabs->GetValue())
                    add(Gesture::Cell, cell, " tab " + std::to_string(cell));
            }
            return false;
        }
        if (auto* const bar = dynamic_cast<YBarMeter*>(&control))
        {
            // Without a caption of its own, a bar takes only the right click that opens its meter's menu.
            if (bar->GetTextButton() != nullptr && IsMeterPart(control))
                add(Gesture::Click);
            return true;
        }
        if (dynamic_cast<YDraggableValue*>(&control) != nullptr ||
            dynamic_cast<YSignalGeneratorViewer*>(&control) != nullptr)
            add(Gesture::Turn);
        else if (dynamic_cast<YEdit*>(&control) != nullptr)
            add(Gesture::Type);
        else if (dynamic_cast<YButton*>(&control) != nullptr || dynamic_cast<YCheckBox*>(&control) != nullptr ||
                 dynamic_cast<YSwitcher*>(&control) != nullptr || dynamic_cast<YPiano*>(&control) != nullptr ||
                 dynamic_cast<YScrollBar*>(&control) != nullptr || dynamic_cast<YListBoxBase*>(&control) != nullptr ||
                 dynamic_cast<YTreeControlBase*>(&control) != nullptr)
            add(Gesture::Click);
        // A button may hold controls of its own, such as the slider of a multiparameter's button.
        return false;
    }

    /// The qualified name without the numbers of unnamed controls, with the name of the caption button that the control
    /// shows in place of its own, the text unless not `withText`, and the class.
    static std::string Describe(const YControl& control, bool withText = true)
    {
        YString name = control.GetQualifiedName();
        if (const YControl* const panel = control.GetParent(); panel != nullptr && panel->GetParent() != nullptr)
        {
            for (const YCaptionButton& button : panel->GetParent()->GetCaptionButtons())
            {
                if (ControlCaptionInstance::FindButtonControl(button) == &control)
                    name = panel->GetQualifiedName() + u'_' + button.name;
            }
        }
        std::string label = Unnumbered(name.ToUtf8());
        YString text = withText ? control.GetCaptionText() : YString();
        if (const auto* const content = dynamic_cast<const YControlContent*>(&control);
            withText && text.IsEmpty() && content)
            text = content->GetContent().GetText();
        if (!text.IsEmpty())
            label += " \"" + text.ToUtf8() + "\"";
        return label + " <" + typeid(control).name() + ">";
    }

    static bool IsMeterPart(const YControl& control)
    {
        return dynamic_cast<const YPeakMeter::Item*>(control.GetParent()) != nullptr;
    }

    /// Whether the point of the control lies inside every control that holds it.
    static bool IsReachable(const YControl& control, YPoint point)
    {
        const YPoint inWindow = control.positionInWindow + point;
        for (const YControl* holder = &control; holder != nullptr && !holder->IsWindow(); holder = holder->GetParent())
        {
            if (!YRect::FromSize(holder->positionInWindow, holder->size).Contains(inWindow))
                return false;
        }
        return true;
    }

    static YPoint TargetPoint(YControl& control, const Target& target)
    {
        if (auto* const selector = dynamic_cast<YSelector*>(&control))
            return Middle(selector->GetItemRect(target.cell));
        if (auto* const tabs = dynamic_cast<YTabSet*>(&control))
            return Middle(tabs->GetTabRect(target.cell));
        return OwnPoint(control);
    }

    static YPoint Middle(const YRect& rect) { return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2}; }

    /// The point nearest to the middle of the control that none of its shown children covers; outside the control if
    /// they cover all of it.
    static YPoint OwnPoint(const YControl& control)
    {
        const auto covered = [&control](YPoint point) {
            const YPoint inWindow = control.positionInWindow + point;
            return std::ranges::any_of(control.GetChildren(), [inWindow](const YControl* child) {
                return child->IsShowing() && YRect::FromSize(child->positionInWindow, child->size).Contains(inWindow);
            });
        };
        const YPoint middle{control.size.width / 2, control.size.height / 2};
        std::optional<YPoint> best;
        int bestDistance = 0;
        for (int y = 1; y < control.size.height - 1; y += kScanStep)
        {
            for (int x = 1; x < control.size.width - 1; x += kScanStep)
            {
                const int distance = std::abs(x - middle.x) + std::abs(y - middle.y);
                if ((!best || distance < bestDistance) && !covered({x, y}))
                {
                    best = YPoint{x, y};
                    bestDistance = distance;
                }
            }
        }
        return best.value_or(YPoint{-1, -1});
    }

    YControl* FindAgain(const Target& target) const
    {
        try
        {
            YControl& control = Resolve(target);
            const bool same = control.IsShowing() && control.IsEnabledInTree() &&
                              target.label.starts_with(Describe(control)) &&
                              IsReachable(control, TargetPoint(control, target));
            return same ? &control : nullptr;
        }
        catch (const std::logic_error&)
        {
            return nullptr;
        }
    }

    /// The target in the editor, or in its window, which must be open.
    YControl& Resolve(const Target& target) const
    {
        YControl* control = target.window.IsEmpty() ? &Editor() : FindShownWindow(target.window);
        if (control == nullptr)
            throw std::logic_error("The window " + target.window.ToUtf8() + " has closed");
        for (const int index : target.path)
        {
            const auto& children = control->GetChildren();
            if (index >= static_cast<int>(children.size()))
                throw std::logic_error("The editor differs from the one before: " + target.label);
            control = children[static_cast<std::size_t>(index)];
        }
        return *control;
    }

    void Reopen()
    {
        rig->DestroyEditor();
        // Each replay draws the same random numbers, so that a page that "Random" showed shows again.
        YRandomGenerator::Seed(kReplaySeed);
        YRandomGenerator::Seed64(kReplaySeed);
        EXPECT_TRUE(rig->LoadState(initial_));
        OpenEditor();
        Wait(kSettle);
    }

    /// Escapes from every menu and window that the gesture opened.
    void CloseSubWindows()
    {
        for (int round = 0; round < kMostWindows; ++round)
        {
            YControl* const active = screen.GetActiveFrameworkWindow();
            if (active == nullptr || active == rig->GetEditor())
                return;
            PressKey(YKey::Escape);
            Wait(kSettle);
        }
    }

    Observation Observe()
    {
        screen.Settle();
        Observation seen;
        seen.state = rig->SaveState();
        for (YControl* shown : windows.GetWindowList())
        {
            if (shown->IsShowing() && shown != &window)
                seen.windows.push_back(
                    {shown->name, screen.GetScreenPicture(*shown), dynamic_cast<const YMenu*>(shown) != nullptr});
        }
        seen.notices = rig.host.automation.size() + rig.host.bypasses.size() +
                       static_cast<std::size_t>(rig.host.latencyReports) + clipboardWrites_;
        return seen;
    }

    /// Where a plain button, which shows nothing by a look of its own that changes for a while after a click, lies in
    /// its window. Any other control, a switch or a meter's read-out, shows its value or its state.
    Spot OwnLook(const YControl& control) const
    {
        const auto* const button = dynamic_cast<const YButton*>(&control);
        if (button == nullptr || button->switchable || IsMeterPart(control))
            return {};
        return {control.GetWindow().name, YRect::FromSize(control.positionInWindow, control.size)};
    }

    void Turn(YControl& control, YPoint point)
    {
        const Observation before = Observe();
        const auto changed = [&] { return IsNoticed(Observe(), before); };
        Wheel(control, 1);
        if (!changed())
            Wheel(control, -1);
        if (!changed())
            Drag(control, point, {0, -kDragPixels});
        if (!changed())
            Drag(control, point, {0, kDragPixels});
    }

    /// A fresh editor with the pointer over the target and the target focused, then the gesture if `act`.
    /// Nothing where the control is not there again as it was found.
    std::optional<Observation> Run(const Target& target, bool act)
    {
        Lead(target);
        YControl* const found = FindAgain(target);
        if (found == nullptr)
            return std::nullopt;
        YControl& control = *found;
        // A host plays nothing before it has prepared the processing.
        const bool meter = target.meter && prepared_;
        if (meter)
            PlayWithEditor(
                sound::Sine(kTone, ProductRig::kSampleRate, sound::Frames(0.5, ProductRig::kSampleRate), 0.5));
        const YPoint point = TargetPoint(control, target);
        const Spot own = OwnLook(control);
        MoveTo(control, point);
        if (control.CanTakeFocus())
            control.SetFocus();
        Wait(kSettle);
        // A modal window ends its loop at once unless a step waits for it.
        std::string dialog;
        if (screen.IsScriptFinished())
        {
            WhenWaiting([this, &dialog] {
                dialog = ActiveWindow().name.ToUtf8();
                PressKey(YKey::Escape);
            });
        }
        TakeShellLog();
        if (act)
            Work(control, target, point);
        // A meter forgets its maximum at a click, which shows once the level has fallen.
        if (meter)
            PlayWithEditor(sound::Silence(sound::Frames(0.5, ProductRig::kSampleRate)));
        Wait(kSettle);
        Observation seen = Observe();
        seen.own = own;
        seen.dialog = dialog;
        seen.shell = !TakeShellLog().IsEmpty();
        YControl* const holder = target.window.IsEmpty() ? &Editor() : FindShownWindow(target.window);
        if (act && (target.gesture == Gesture::Click || target.gesture == Gesture::Cell) && holder != nullptr)
        {
            std::vector<int> path;
            Collect(*holder, path, seen.page);
        }
        CloseSubWindows();
        if (!screen.IsScriptFinished())
            ConsumeScript();
        return seen;
    }

    /// Lets the step that waits for a dialog, which the gesture did not open, end a loop of its own.
    void ConsumeScript()
    {
        YWindow rest("rest");
        static_cast<void>(rest.ShowModal(rig->GetEditor()));
    }

    /// The window's name without the number of the object that it edits.
    static YString WindowKind(const YString& name)
    {
        int end = name.GetLength();
        while (end > 0 && name[end - 1] >= u'0' && name[end - 1] <= u'9')
            --end;
        return name.Left(end);
    }

    const Exception* FindException(const std::string& product, const Target& target) const
    {
        if (target.label.starts_with((Editor().name + "_CaptionPanel_preset").ToUtf8()))
            return nullptr;
        for (const Exception& exception : kExceptions)
        {
            if ((exception.product == nullptr || product == exception.product) &&
                target.label.find(exception.name) != std::string::npos)
                return &exception;
        }
        return nullptr;
    }

    static constexpr int kSettle = 250; ///< ms after each step, in which timers, hints and fades run their course
    static constexpr int kMostWindows = 8;
    static constexpr int kDragPixels = 8;
    static constexpr int kScanStep = 3; ///< pixels between the points that OwnPoint() tries
    static constexpr std::uint32_t kReplaySeed = 1;
    static constexpr double kTone = 1000.0;

    const bool prepared_;
    std::map<YString, std::set<std::string>> known_; ///< by kind of window, the keys of the controls collected in it
    std::vector<std::uint8_t> initial_;
    std::size_t clipboardWrites_ = 0;
};

/// An editor that a host opens before it first prepares the processing.
class EveryControlBeforePrepare : public EveryControl
{
protected:
    EveryControlBeforePrepare() : EveryControl(false) {}
};

TEST_P(EveryControl, DoesSomethingThatAUserNotices)
{
    const YProductTraits& traits = *GetParam().product;
    const std::string product = traits.name;
    const WindowApart* const windowApart = GetParam().window;
    OpenEditor();
    Wait(kSettle);
    std::vector<Target> targets = windowApart ? CollectApart(*windowApart, GetParam().part) : Collect();
    std::set<YString> windowsSwept;
    std::map<std::string, std::string> openersApart; ///< by window kind, the label of the control that opened it
    std::ostringstream unreached;
    std::ostringstream findings;
    std::ostringstream expected;
    for (std::size_t index = 0; index < targets.size(); ++index)
    {
        const Target target = targets[index];
        const std::optional<Observation> still = Run(target, false);
        const std::optional<Observation> worked = Run(target, true);
        if (!still || !worked)
        {
            unreached << "\n  " << target.label << (still ? ": found for its twin only" : "");
            continue;
        }
        if (IsNoticed(*worked, *still))
        {
            // The windows that the editor opens are swept too, each kind once. Those of the frame and of the signal
            // editor are the same in every product, and the oscillator's sweeps of their own stand for the others; a
            // product's own window apart has sweeps of its own.
            const YString window = FindOpenedWindow(*worked, *still);
            const std::string kind = WindowKind(window).ToUtf8();
            const bool shared = target.label.find("PluginParametersContainer") == std::string::npos ||
                                target.label.find("signaleditor") != std::string::npos;
            const bool ownApart = std::ranges::any_of(kWindowsApart, [&](const WindowApart& apart) {
                return apart.IsOwn() && apart.product == &traits && kind == apart.kind;
            });
            const bool inEditor = target.window.IsEmpty();
            if (inEditor && !window.IsEmpty() && (shared || ownApart))
                openersApart.try_emplace(kind, target.label);
            else if (inEditor && !window.IsEmpty() && windowsSwept.insert(WindowKind(window)).second)
            {
                const std::vector<Target> inside = Collect(std::make_shared<const Target>(target), window);
                targets.insert(targets.end(), inside.begin(), inside.end());
            }
            else if (window.IsEmpty())
            {
                // A page that the gesture showed is swept as far as it holds controls that no page showed before.
                const std::vector<Target> page = TakeNewOnPage(target, worked->page);
                targets.insert(targets.end(), page.begin(), page.end());
            }
            continue;
        }
        if (const Exception* exception = FindException(product, target))
            expected << "\n  " << target.label << ": " << exception->reason;
        else
            findings << "\n  " << target.label;
    }
    const std::string swept = windowApart ? product + "'s " + windowApart->kind : product;
    std::cout << swept << ": " << targets.size() << " controls; expected to show nothing:" << expected.str() << "\n";
    EXPECT_TRUE(findings.str().empty()) << swept << ": no effect of" << findings.str();
    // A fresh editor, loaded with the same state, takes the same route to each control: one that is not there again
    // shows that an earlier opening left something behind.
    EXPECT_TRUE(unreached.str().empty()) << swept << ": not found again when the route to it was replayed"
                                         << unreached.str();

    if (windowApart != nullptr)
        return;
    // Each window apart that this product's sweeps work comes from the control that its sweeps start from, and every
    // one that the oscillator's editor opens, which stands for every product's, has sweeps of its own.
    for (const WindowApart& window : kWindowsApart)
    {
        if (window.product != &traits)
            continue;
        const auto opened = openersApart.find(window.kind);
        const std::string opener = window.OpenerLabel(Editor().name);
        EXPECT_TRUE(opened != openersApart.end() && opened->second.starts_with(opener))
            << window.kind << " is not opened by " << opener;
    }
    if (&traits != &kBrindossTraits)
        return;
    for (const auto& [kind, opener] : openersApart)
    {
        EXPECT_TRUE(
            std::ranges::any_of(kWindowsApart, [&kind](const WindowApart& window) { return kind == window.kind; }))
            << opener << " opens " << kind << ", which no sweep works: a line of kWindowsApart sweeps it";
    }
}

TEST_P(EveryControlBeforePrepare, TakesItsGestureAndThePluginStillPlays)
{
    OpenEditor();
    Wait(kSettle);
    for (const Target& target : Collect())
    {
        SCOPED_TRACE(target.label);
        Run(target, true);
    }
    rig.Prepare();
    EXPECT_TRUE(std::ranges::all_of(rig.Render(0.1), [](float sample) { return std::isfinite(sample); }));
}

/// The caption's "!" on a product that holds a tail: a flanger's delay line.
class Panic : public ProductEditorRig<StyledTest>
{
protected:
    Panic() : ProductEditorRig(kSperrowTraits) { OpenEditor(); }

    /// The loudest sample of what follows a tone, right after it, with a click of "!" in between or not.
    double Tail(bool panic)
    {
        rig.Process(sound::Sine(440.0, ProductRig::kSampleRate, sound::Frames(0.2, ProductRig::kSampleRate), 0.5));
        if (panic)
        {
            for (const YCaptionButton& button : Editor().GetCaptionButtons())
            {
                if (button.name == "Panic")
                    Click(*ControlCaptionInstance::FindButtonControl(button));
            }
        }
        return sound::Peak(rig.Process(sound::Silence(ProductRig::kBlockLength)));
    }
};

TEST_F(Panic, ClearsWhatTheEffectHolds)
{
    EXPECT_GT(Tail(false), 0.01);
    EXPECT_LT(Tail(true), 1e-6) << "silence, whatever the smoothing leaves";
}

INSTANTIATE_TEST_SUITE_P(Products, EveryControl, testing::ValuesIn(EverySweep()),
                         [](const testing::TestParamInfo<Sweep>& sweep) { return NameOf(sweep.param); });
INSTANTIATE_TEST_SUITE_P(Products, EveryControlBeforePrepare, testing::ValuesIn(EditorSweeps()),
                         [](const testing::TestParamInfo<Sweep>& sweep) { return NameOf(sweep.param); });
} // namespace
