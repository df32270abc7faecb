#pragma once

#include <array>
#include <map>

class YBitmap;
enum class YParameterKind;

/// How the parameter panel shows one parameter: its label, its page, and the grid or frame that starts with it. The
/// defaults show it plainly on the main page, in the grid of the parameters before it.
struct YParameterLayout
{
    static constexpr int kModeCount = 3; ///< the editor modes (YEditorMode): trackers, knobs, value buttons

    bool bold = false;
    bool hidden = false;
    bool normal = true;    ///< with `advanced`: shown on the main page too
    bool advanced = false; ///< shown in the advanced-settings window, which exists only if some parameter asks for it
    bool collapsible = false;
    bool hostsSwitches = true; ///< a group that takes later switches into its caption if they ask for it

    // The control, where the parameter's kind offers a choice.
    bool asSwitcher = false;       ///< an integer: stepped with arrows, in place of a slider, knob or value button
    bool asSelector = false;       ///< a list: every item in sight, in place of a switcher
    bool asButton = false;         ///< a switch: a button that stays down, in place of a check box
    bool asCaptionButton = false;  ///< a switch: a button in the caption of the latest group that hosts switches
    const YBitmap* icon = nullptr; ///< a group's, at the right of its panel; not owned

    std::array<bool, kModeCount> framed{false, false, false}; ///< a group that stands beside the group before it
    std::array<int, kModeCount> columns{}; ///< above 0: a new grid with this many parameters in a row starts here
    std::array<int, kModeCount> shift{};   ///< places that the control moves from its position in the list
};

/// How the parameter panel lays out one effect's parameters. It belongs to the editor side: the product's editor
/// describes it in YProductEditor::DescribePanel(), by the indices of the effect's parameter list, and the effect's
/// records keep only what the sound, the hosts and stored states need.
///
///     void HaldeenEditor::DescribePanel(YPanelLayout& layout) const
///     {
///         layout.fillsPanel = true;
///         layout.Set(HaldeenAudioEffectPlugin::kThreshold, {.bold = true});
///         layout.SetGroup(HaldeenAudioEffectPlugin::kSideChain, {.framed = true});
///     }
///
/// A parameter that it does not name is shown plainly; a group so gets one parameter a row with trackers and two
/// with knobs or value buttons. User-interface thread only.
class YPanelLayout
{
public:
    /// What sets a group apart from the groups before it.
    struct Group
    {
        bool framed = false; ///< in every editor mode
        std::array<int, YParameterLayout::kModeCount> columns{1, 2, 2};
    };

    /// The whole layout of the parameter at `index`, which replaces what was set for it.
    void Set(int index, const YParameterLayout& layout);

    /// The group at `index`, with the defaults of a group for everything else.
    void SetGroup(int index, const Group& group);

    /// What was set for the parameter at `index`, or the default for a parameter of its kind.
    const YParameterLayout& Get(int index, YParameterKind kind) const;

    // How the panel shares its room between the parameters and the product's own controls.
    bool fillsPanel = false;  ///< no scrolling
    bool split = false;       ///< the product's controls get containers of their own, "user" and "right"
    bool rightColumn = false; ///< "right" keeps its natural width
    bool twoColumns = true;

private:
    std::map<int, YParameterLayout> parameters_;
};
