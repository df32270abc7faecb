// How the parameter panel lays its controls out.

#include "core/text/Translation.h"
#include "gui/controls/buttons/YButton.h"
#include "gui/controls/labels/YStatic.h"
#include "gui/editors/adsr/YADSREditor.h"
#include "gui/editors/signal/YSignalGeneratorEditor.h"
#include "gui/window/control/YCaptionButton.h"
#include "gui/window/layouts/YLayoutClient.h"
#include "gui/window/layouts/YLayoutGrid.h"
#include "gui/window/layouts/YLayoutOccupyBorder.h"
#include "gui/window/layouts/YLayoutSide.h"
#include "plugin/core/editor/ParameterControls.h"
#include "plugin/core/editor/YEditor.h"
#include "plugin/core/editor/YParameterHandle.h"
#include "plugin/core/editor/YPluginParameters.h"
#include "plugin/core/editor/YSpecialParameterAttachment.h"
#include "plugin/core/effect/YPlugin.h"
#include "plugin/core/effect/YPluginHost.h"

#include <numeric>
#include <ranges>

namespace
{
// The column counts in a parameter's layout count parameters, not cells. StartGrid() multiplies
// them by this, and a control without a label spans both cells, so the columns stay aligned.
constexpr int kCellsPerParameter = 2; // a label and a control
constexpr int kMinimalGroupWidth = 195;
constexpr int kFramedGroupBorder = 8;

/// The text that a text parameter's edit starts with; empty for any other kind.
YString TextOf(const auto& entry)
{
    return entry.Record().kind == YParameterKind::Text ? entry.handle->GetText() : YString();
}

YContainer& AddContainer(YLayout& layout, const char* name)
{
    // The container becomes a child of the control that owns the layout, and is then added to the
    // layout, which arranges it.
    auto& container = layout.GetOwner().AddChild<YContainer>(name);
    layout.Add(container);
    return container;
}
} // namespace

/// Walks once through the parameters, and remembers the group and the grid that the next control goes into.
class YPluginParameters::Builder
{
public:
    // The per-mode arrays of a parameter's layout (columns, framed, shift) are read at
    // `modeIndex_`, so one description can give a different arrangement for each editor mode.
    Builder(YPluginParameters& panel, YEditorMode mode)
        : panel_(panel), entries_(panel.entries_), mode_(mode), modeIndex_(static_cast<std::size_t>(mode))
    {
    }

    void Build();

private:
    void CreateContainers();
    std::vector<int> GetOrder() const;
    bool IsShown(int index) const;
    const YParameterLayout& GetLayout(int index) const
    {
        return panel_.layout.Get(index, entries_[index].Record().kind);
    }

    void StartFirstGrid(std::span<const int> order);
    void StartGrid(int columns);
    void AddParameter(int index, int position);
    YControl& AddButton(int index, int position);
    void AddLabel(int index, YControl* control);
    void AddGroup(int index, int position);
    void PlaceGroup(YControl& group, bool besidePrevious);
    YCaptionButton& AddCaptionSwitch(int index, YControl& group, const YString& name, const YContent& content,
                                     bool& on);
    void AddAdvancedWindow();
    void AddSpecialEditors();

    YPluginParameters& panel_;
    std::vector<Entry>& entries_;
    const YEditorMode mode_;
    const std::size_t modeIndex_;

    YControl* main_ = nullptr;
    YControl* current_ = nullptr;    ///< the main container or the latest group
    YControl* switchHost_ = nullptr; ///< the latest group that takes switches into its caption
    YLayout* row_ = nullptr;         ///< of the main container, with the latest group
    // The grid of `current_` that takes the next label or control; StartGrid() replaces it.
    YLayoutGrid* grid_ = nullptr;
    // Taken from the first parameter in order, and used again for each group that gives no column
    // count of its own.
    int firstColumns_ = 1;
};

// The builder lives only for this call. Handlers that it connects must therefore capture the panel
// and an index, never the builder itself.
void YPluginParameters::BuildControls(YEditorMode mode)
{
    Builder(*this, mode).Build();
}

void YPluginParameters::Builder::Build()
{
    // The order of these steps matters: the first grid needs `main_`, and adding a parameter needs
    // a grid.
    CreateContainers();
    const std::vector<int> order = GetOrder();
    StartFirstGrid(order);

    for (int position = 0; position < std::ssize(order); ++position)
    {
        const int index = order[position];
        if (!IsShown(index))
            continue;

        if (entries_[index].Record().kind == YParameterKind::Group)
        {
            AddGroup(index, position);
        }
        else
        {
            // A column count above zero starts a new grid before this parameter; zero stays in the
            // current one. Position 0 is left out because StartFirstGrid() has already used its
            // count. A parameter that the page doesn't show is skipped before this test, so its
            // count starts no grid.
            if (const int columns = GetLayout(index).columns[modeIndex_]; position > 0 && columns > 0)
                StartGrid(columns);
            AddParameter(index, position);
        }
    }

    // Special editors and the button for the advanced window are stacked in `main_` after the
    // parameters. The advanced page gets neither, which also keeps the advanced window from
    // building another one inside itself.
    if (panel_.page_ == Page::Main)
        AddSpecialEditors();

    const auto isAdvanced = [this](int index) { return GetLayout(index).advanced; };
    if (panel_.page_ == Page::Main && std::ranges::any_of(std::views::iota(0, std::ssize(entries_)), isAdvanced))
        AddAdvancedWindow();
}

void YPluginParameters::Builder::CreateContainers()
{
    YControl& target = panel_.GetContent();
    const YPanelLayout& layout = panel_.layout;
    // By default the parameters and the effect's own controls share the content area; the branches
    // below separate them where the layout asks for it.
    main_ = panel_.effectContainer_ = &target;
    if (panel_.singleContainer)
    {
        // The effect's own controls take the room beside it.
        main_ = &AddContainer(target.AddLayout<YLayoutLeft>(), "standard");
        return;
    }
    if (!layout.split || panel_.page_ == Page::Advanced)
        return;

    YLayout* column = nullptr;
    if (layout.twoColumns)
    {
        auto& columns = target.AddLayout<YLayoutHorizontal>();
        YContainer& left = AddContainer(columns, "left");
        YContainer& right = AddContainer(columns, "right");
        left.ratioFromMinimalSize = right.ratioFromMinimalSize = !layout.rightColumn;
        if (layout.rightColumn)
            right.layoutRatio.x = 0;
        column = &left.AddLayout<YLayoutVertical>();
    }
    else if (layout.rightColumn)
    {
        AddContainer(target.AddLayout<YLayoutRight>(), "right");
        column = &target.AddLayout<YLayoutVertical>();
    }
    else
    {
        column = &target.AddLayout<YLayoutLeft>();
        target.SetClientControl(&target.AddChild<YContainer>("right"));
    }

    // The parameters stand above the effect's own controls in the same column, whichever of the
    // three arrangements made that column.
    main_ = &AddContainer(*column, "standard");
    main_->layoutRatio.y = 0;
    panel_.effectContainer_ = &AddContainer(*column, "user");
}

/// The indices of the parameters, after each has moved by its shift.
std::vector<int> YPluginParameters::Builder::GetOrder() const
{
    std::vector<int> order(entries_.size());
    std::iota(order.begin(), order.end(), 0);
    std::vector<bool> moved(order.size());

    const int count = static_cast<int>(order.size());
    for (int position = 0; position < count;)
    {
        // Each parameter is taken out and put back `shift` places further on, counted from where
        // it stands when the walk reaches it. With four parameters, a shift of 2 on the first
        // gives 1, 2, 0, 3; a shift of -2 on the last gives 0, 3, 1, 2.
        const int index = order[position];
        const int shift = moved[index] ? 0 : GetLayout(index).shift[modeIndex_];
        // Without this mark, a parameter moved to a later place would be shifted again when the
        // walk meets it there, and the loop might never end.
        moved[index] = true;
        order.erase(order.begin() + position);
        // The list is one shorter after the erase, so `count - 1` is its end, and a shift that is
        // too large in either direction stops at the first or last place.
        order.insert(order.begin() + std::clamp(position + shift, 0, count - 1), index);
        // After a move to a later place, the next parameter has slid into this position and still
        // has to be handled. After a move to an earlier place, this position holds one that was
        // handled before, so the walk goes on.
        if (shift <= 0)
            ++position;
    }
    return order;
}

bool YPluginParameters::Builder::IsShown(int index) const
{
    const YParameterLayout& layout = GetLayout(index);
    if (layout.hidden)
        return false;
    // A parameter marked only `normal` is on the main page, one marked only `advanced` is on the
    // advanced page, and one with both marks or neither is on both pages. `hidden` overrides all
    // of this.
    return panel_.page_ == Page::Main ? layout.normal || !layout.advanced : !layout.normal || layout.advanced;
}

void YPluginParameters::Builder::StartFirstGrid(std::span<const int> order)
{
    current_ = main_;
    const auto firstGroup = std::ranges::find_if(
        order, [this](int index) { return entries_[index].Record().kind == YParameterKind::Group && IsShown(index); });

    // That group stands beside the parameters before it, so these need a container too.
    if (firstGroup != order.end() && GetLayout(*firstGroup).framed[modeIndex_])
    {
        // With `current_` no longer equal to `main_`, PlaceGroup() puts the first group into this
        // same row instead of starting a new one.
        row_ = &main_->AddLayout<YLayoutTop>();
        current_ = &AddContainer(*row_, "MainContainer");
    }

    // The count comes from the first parameter in order even if this page doesn't show it. A count
    // of zero becomes one, so the grid has at least one column.
    if (!order.empty())
        firstColumns_ = std::max(GetLayout(order.front()).columns[modeIndex_], 1);
    StartGrid(firstColumns_);
}

void YPluginParameters::Builder::StartGrid(int columns)
{
    // The grid belongs to `current_`, so labels and controls are made as children of the same
    // control. Three columns of parameters, for example, make six cells.
    grid_ = &current_->AddLayout<YLayoutGrid>(kCellsPerParameter * columns);
}

void YPluginParameters::Builder::AddParameter(int index, int position)
{
    Entry& entry = entries_[index];
    const YParameterDescription& description = entry.Record();
    const YParameterLayout& layout = GetLayout(index);
    // A switch in a caption takes no cell and leaves the entry's `control` null. The host is the
    // latest group that accepts switches, even if other groups have followed it; before there is
    // one, the switch is laid out like any other control.
    if (description.kind == YParameterKind::Switch && layout.asCaptionButton && switchHost_ != nullptr)
    {
        YCaptionButton& button = AddCaptionSwitch(index, *switchHost_, description.identifier,
                                                  TranslateText(description.name), entry.shown.on);
        button.help = TranslateText(description.help);
        return;
    }

    const auto [control, needsLabel] = description.kind == YParameterKind::Button
                                           ? YParameterControl{&AddButton(index, position), false}
                                           : CreateParameterControl(description, entry.shown, *current_, mode_,
                                                                    description.name, TextOf(entry), layout);
    // The label is added before its control so that it takes the cell in front of it.
    if (needsLabel)
        AddLabel(index, control);
    // A description may yield only a label, which then spans both cells; there is nothing to
    // connect, and the entry's `control` stays null.
    if (control == nullptr)
        return;

    grid_->AddSpanning(*control, needsLabel ? 1 : kCellsPerParameter);
    control->SetEnabled(entry.enabled);
    control->onChange.Connect(&panel_, [&panel = panel_, index] { panel.OnControlChanged(index); });
    entry.control = control;
}

YControl& YPluginParameters::Builder::AddButton(int index, int position)
{
    const YParameterDescription& description = entries_[index].Record();
    // The name uses the position after the shifts, not the parameter's index, whereas the click
    // handler below needs the index.
    auto& button = current_->AddChild<YButton>("Button" + YString::FromInt(position), TranslateText(description.name));
    if (!description.help.IsEmpty())
        button.SetHelp(TranslateText(description.help));
    button.onClick.Connect(&panel_, [&panel = panel_, index] { panel.OnButtonClick(index); });
    return button;
}

void YPluginParameters::Builder::AddLabel(int index, YControl* control)
{
    const YParameterDescription& description = entries_[index].Record();
    const auto flags = mode_ == YEditorMode::Sliders ? YContent::kLabelFlags : YContent::kCenteredLabelFlags;
    auto& label =
        current_->AddChild<YStatic>(description.identifier + "Label", YContent(TranslateText(description.name), flags));
    if (GetLayout(index).bold)
        label.SetFont(YStdFont::Bold);
    if (mode_ == YEditorMode::Knobs)
        label.placement = {};

    grid_->AddSpanning(label, control != nullptr ? 1 : kCellsPerParameter);
    // The control keeps a pointer to its label, so the two can be found together later.
    if (control != nullptr)
        control->labelControl = YControlPointer(&label);
}

void YPluginParameters::Builder::AddGroup(int index, int position)
{
    Entry& entry = entries_[index];
    const YParameterDescription& description = entry.Record();
    const YParameterLayout& layout = GetLayout(index);

    // Groups are children of `main_`, never of one another, so a new group ends the one before it.
    auto& group = main_->AddChild<YPanel>("Group" + YString::FromInt(position), layout.hostsSwitches);
    group.minimalClientSize.width = kMinimalGroupWidth;
    group.SetCaption(TranslateText(description.name), YCaptionType::Small);
    group.collapsable = layout.collapsible || panel_.groupsCollapsible;
    group.SetHelp(TranslateText(description.help));
    group.standardCaptionButtons = description.help.IsEmpty() ? YStandardButtons::None : GetEditorCaptionButtons();
    group.SetEnabled(entry.enabled);
    // This must come before `current_` is changed below, because PlaceGroup() still needs the
    // previous group there.
    PlaceGroup(group, layout.framed[modeIndex_]);

    if (layout.hostsSwitches)
        switchHost_ = &group;
    else if (layout.framed[modeIndex_])
        group.AddLayout<YLayoutOccupyBorder>(kFramedGroupBorder);

    if (layout.icon != nullptr)
        group.AddLayout<YLayoutRight>().Add(group.AddChild<YStatic>("icon", YContent(layout.icon)));
    // Only a group whose description names an `enabled` value gets its own switch. Its state also
    // decides at once whether the group's children take input.
    if (description.group.enabled != nullptr)
    {
        AddCaptionSwitch(index, group, "enable", YStdIcon::Enable, entry.shown.on);
        group.childrenEnabled = entry.shown.on;
    }

    // From here on, parameters go into this group, until the next group that the page shows.
    entry.control = current_ = &group;
    StartGrid(layout.columns[modeIndex_] > 0 ? layout.columns[modeIndex_] : firstColumns_);
}

void YPluginParameters::Builder::PlaceGroup(YControl& group, bool besidePrevious)
{
    // `framed` also decides the row: a framed group joins the one before it, and any other starts
    // a new row. The first group starts one too, unless StartFirstGrid() has made a container for
    // the parameters before it.
    if (current_ == main_ || !besidePrevious)
    {
        row_ = &main_->AddLayout<YLayoutTop>();
    }
    else
    {
        // The groups of a row collapse together.
        current_->collapsable = false;
        // The links form a ring, and the new group is inserted after the previous one. A and B
        // point at each other; adding C gives A to B to C and back to A. Only the last of a row
        // keeps its own `collapsable` setting.
        group.collapseGroupNext = current_->collapseGroupNext ? current_->collapseGroupNext : YControlPointer(current_);
        current_->collapseGroupNext = YControlPointer(&group);
    }
    row_->Add(group);
}

YCaptionButton& YPluginParameters::Builder::AddCaptionSwitch(int index, YControl& group, const YString& name,
                                                             const YContent& content, bool& on)
{
    // The button keeps the address of the entry's value, so `entries_` must not grow or be
    // reallocated while the button exists.
    YCaptionButton& button = group.AddCaptionButton(std::make_unique<YCaptionButton>(name, content, true, &on));
    button.enabled = entries_[index].enabled;
    button.onClick.Connect(&panel_, [&panel = panel_, index] { panel.OnControlChanged(index); });
    entries_[index].captionSwitch = &button;
    // For a group's own switch the owner is the group itself; for a switch parameter it is the
    // group that hosts it.
    entries_[index].captionOwner = &group;
    return button;
}

/// An editor below the parameters for each special parameter that has one, such as a signal generator, attached to
/// the parameter's handle.
void YPluginParameters::Builder::AddSpecialEditors()
{
    const YValueControlKind kind =
        mode_ == YEditorMode::Sliders ? YValueControlKind::Tracker : YValueControlKind::ValueButton;
    const std::span records = panel_.host_->GetDescription().specialParameters;
    // Filled with nulls first, so that the list has the same indices as the records even where no
    // editor is made.
    panel_.specialControls_.assign(records.size(), nullptr);
    for (int index = 0; index < std::ssize(records); ++index)
    {
        const YSpecialParameterDescription& record = records[index];
        YSpecialParameterHandle* const handle = panel_.parameters_->FindSpecial(index);
        YControl* made = nullptr;
        // Two tests are needed: the record may hold another kind of object, and a pointer of the
        // right kind may still be null. In either case no editor is added. An editor without a
        // handle is still shown, but nothing attaches it.
        if (YSignalGenerator* const* const generator = std::get_if<YSignalGenerator*>(&record.object))
        {
            if (*generator != nullptr)
            {
                auto& editor = main_->AddChild<YSignalGeneratorEditor>("signaleditor", *generator, kind);
                if (handle != nullptr)
                    panel_.specialAttachments_.push_back(
                        std::make_unique<YSpecialParameterAttachment>(*handle, editor));
                made = &editor;
            }
        }
        else if (YADSR* const* const adsr = std::get_if<YADSR*>(&record.object))
        {
            if (*adsr != nullptr)
            {
                auto& editor = main_->AddChild<YADSREditor>("adsreditor", *adsr, kind);
                if (handle != nullptr)
                    panel_.specialAttachments_.push_back(
                        std::make_unique<YSpecialParameterAttachment>(*handle, editor));
                made = &editor;
            }
        }
        if (made == nullptr)
            continue;

        made->SetCaption(TranslateText(record.name), YCaptionType::Small);
        main_->AddLayout<YLayoutTop>().Add(*made);
        panel_.specialControls_[index] = made;
    }
}

void YPluginParameters::Builder::AddAdvancedWindow()
{
    const YString title = TranslateText("Advanced settings");
    auto window = std::make_unique<YPluginParameters>(nullptr, panel_.host_->GetName() + "Advanced", true, true);
    // The main panel and the layout have to be set before SetPlugin(), which reads the layout when
    // it builds the page.
    window->mainPanel_ = &panel_;
    window->layout = panel_.layout;
    window->SetControlType(YControlType::Window);
    window->CreateWindow(&panel_, title, false, {}, {1, 1});
    window->SetPlugin(panel_.parameters_, Page::Advanced);

    auto& button = main_->AddChild<YButton>("AdvancedButton", title);
    button.SetFont(YStdFont::Large3);
    // The raw pointer stays valid after the move below, since moving the `unique_ptr` leaves the
    // window itself where it is.
    button.onClick.Connect(window.get(), [shown = window.get()] { shown->ShowWindow(); });
    main_->AddLayout<YLayoutTop>().Add(button);
    panel_.advancedWindow_ = std::move(window);
}
