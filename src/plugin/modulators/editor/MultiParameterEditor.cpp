/*
 * Builds and runs the window for one YMultiParameter. Controls edit copies held by the window, and
 * the Store methods carry those copies into the multiparameter under its lock; LoadFields and
 * RebuildBankValues read them back, and Actualise runs both. Commands that alter banks change the
 * multiparameter first and then rebuild the value buttons from it. UpdatePages and
 * UpdateBankHighlight derive what is shown from the copies and the current value, so they run
 * after the copies are fresh. The constructor finishes the general area, the bank page and the
 * target list before it calls them, since they dereference the controls stored on the way.
 */
#include "plugin/modulators/editor/MultiParameterEditor.h"
#include "plugin/modulators/editor/MultiParameterHelpTexts.h"
#include "plugin/modulators/editor/NumberedEditorWindow.h"
#include "plugin/modulators/editor/YMultiParameterEditorHost.h"

#include "core/object/YException.h"
#include "core/text/Translation.h"
#include "core/threads/YLockGuard.h"
#include "data/xml/YXMLArchive.h"
#include "gui/controls/buttons/YButton.h"
#include "gui/controls/edit/YEdit.h"
#include "gui/controls/labels/YColorBox.h"
#include "gui/controls/labels/YStatic.h"
#include "gui/controls/scrolling/YScroller.h"
#include "gui/controls/values/YSwitcher.h"
#include "gui/controls/values/YTracker.h"
#include "gui/controls/values/YValueButton.h"
#include "gui/dialogs/messages/YMessageDialogWindow.h"
#include "gui/dialogs/progress/YProgressWindow.h"
#include "gui/dialogs/text/YEditTextDialog.h"
#include "gui/lists/menus/YMenu.h"
#include "gui/window/clipboard/YClipboard.h"
#include "gui/window/control/YCaptionButton.h"
#include "gui/window/control/YControlPointer.h"
#include "gui/window/control/YPanel.h"
#include "gui/window/layouts/YLayoutClient.h"
#include "gui/window/layouts/YLayoutGrid.h"
#include "gui/window/layouts/YLayoutOccupyBorder.h"
#include "gui/window/layouts/YLayoutSide.h"
#include "gui/window/system/YWindows.h"
#include "plugin/core/YAudioPlugin.h"
#include "plugin/core/editor/ParameterControls.h"
#include "plugin/core/editor/YParameterHandle.h"
#include "plugin/modulators/multiparameters/BankOperations.h"
#include "plugin/modulators/multiparameters/YMultiParameter.h"
#include "values/choices/YValueEnum.h"
#include "values/numbers/YValueNumber.h"
#include "values/numbers/YValuePercents.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace
{
constexpr int kMinimalWidth = 700;
constexpr int kGeneralColumns = 4; ///< two labelled controls to a row
constexpr int kMinimalBankCount = 2;
constexpr int kBorder = 4;
constexpr int kBankPageGap = 8;
constexpr int kColumnWidth = 100; ///< room for a value such as "-12.5 semitones"
// Must fit the std::uint8_t in Column::highlight, to which the computed levels are cast.
constexpr int kFullHighlight = 255;
constexpr int kMeasuringSteps = 40;              ///< of each bank's measurement
constexpr std::uint32_t kStepMilliseconds = 100; ///< so four seconds a bank
constexpr std::int64_t kLastMenuCommand = 100;   ///< the menu's bank numbers lie below

/// The clipboard's name for a multiparameter, and the element under which it is stored there.
constexpr const char* kClipboardFormat = "QuillfernMultiParameter";
constexpr const char* kClipboardElement = "MultiParameter";

// The builders mostly pass a control's own name as the key, so renaming such a control also
// changes which help text is looked up.
YString Help(std::string_view key)
{
    return TranslateText(GetMultiParameterHelp(key));
}

/// Scrolls the bank columns sideways, and is as high as they are.
class BankScroller final : public YScroller
{
public:
    using YScroller::YScroller;

    YSize GetContentSize() const override
    {
        // The frame sets the columns a spacing above the bar, which the scroller's measure leaves out.
        YSize size = YScroller::GetContentSize();
        size.height += GetBarSpacing();
        return size;
    }
};

// Brings any number into 0..1: 1.3 becomes 1.0 and -0.2 becomes 0.0. NaN needs its own test,
// because it compares false with both bounds and std::clamp would hand it back;
// UpdateBankHighlight would then convert it to an int, which is undefined.
double ClampPosition(double position)
{
    return std::isnan(position) ? 0.0 : std::clamp(position, 0.0, 1.0);
}

// True for the modes in which UpdatePages enables the switch time control.
bool IsSwitchMode(YMultiParameterMode mode)
{
    return mode == YMultiParameterMode::Switch || mode == YMultiParameterMode::Trigger;
}
} // namespace

MultiParameterEditor::MultiParameterEditor(YMultiParameter& multiParameter, YParameterHandles& settings,
                                           YMultiParameterEditorHost& host, YEditorMode mode)
    : YWindow("MultiParameterEditor" + YString::FromInt(multiParameter.GetIndex() + 1), nullptr,
              TranslateText("Multiparameter ") + YString::FromInt(multiParameter.GetIndex() + 1)),
      multiParameter_(multiParameter),
      parameters_(settings),
      host_(host),
      mode_(mode)
{
    SetUpNumberedEditorWindow(*this, kMinimalWidth, "FMultiParameter");
    saveSubControlState = false; // the settings are the multiparameter's; an old state file would put old ones back

    YCaptionButton& copy = AddCaptionButton(std::make_unique<YCaptionButton>("Copy", YStdIcon::ClipboardCopy));
    copy.help = TranslateText("Copies the multiparameter to the clipboard.");
    copy.onClick.Connect(this, [this] { OnCopy(); });
    YCaptionButton& paste = AddCaptionButton(std::make_unique<YCaptionButton>("Paste", YStdIcon::ClipboardPaste));
    paste.help = TranslateText("Replaces the multiparameter with the one on the clipboard.");
    paste.onClick.Connect(this, [this] {
        // The clipboard may hold no multiparameter, or a damaged one: say so, where the window system would be silent.
        try
        {
            OnPaste();
        }
        catch (const YException& error)
        {
            static_cast<void>(YMessageDialogWindow::ShowError(YContent(error.message), this));
        }
    });
    paste.separated = true;

    // Comes before BuildGeneral, which takes the edits' first texts from fields_ and gives the
    // switchers pointers into it.
    LoadFields();
    BuildGeneral();

    auto& parameters = AddChild<YPanel>("MultiParamParameters");
    parameters.SetCaption(TranslateText("Parameters"), YCaptionType::Normal);
    parameters.SetHelp(Help("MultiParamParameters"));
    SetClientControl(&parameters);
    // The banks take the height that they need, the targets the rest.
    auto& bank = parameters.AddChild<YContainer>("Bank");
    bankPage_ = &bank;
    parameters.AddLayout<YLayoutBottom>().AddLoaded(bank);
    BuildBankPage(bank);
    targets_ = &parameters.AddChild<YTargetListEditor<YMultiParameterParameter>>(
        "Targets", multiParameter_, parameters_.GetSettings(),
        YTargetListOptions{
            .restoresBackups = false, .showsInterpolate = true, .help = GetMultiParameterHelp, .mode = mode_});
    parameters.SetClientControl(targets_);
    targets_->onTargetsChange.Connect(this, [this] { OnTargetsChanged(); });

    // The rebuild fills the columns' value containers, and UpdatePages then shows, hides and lays
    // out the result. Both go through targets, scroller or column pointers that are null until the
    // building above is done.
    RebuildBankValues();
    UpdatePages();
}

MultiParameterEditor::~MultiParameterEditor()
{
    // The controls edit the copies, which go before the children would.
    infoDialog_.reset();
    // reset() clears the pointer before it destroys the menu, so a close event raised during the
    // destruction would fail the comparison in OnProcessButton's handler and move no bank.
    processMenu_.reset();
    DeleteChildren();
}

// Building

void MultiParameterEditor::BuildGeneral()
{
    auto& general = AddChild<YContainer>("global");
    AddLayout<YLayoutTop>().AddLoaded(general);
    auto& grid = general.AddLayout<YLayoutGrid>(kGeneralColumns);

    // Either edit stores both texts, since StoreNames reads name_ and group_ together. Neither
    // edit may therefore report a change before both pointers are assigned below.
    const auto addEdit = [&](const char* name, const char* label, const YString& text) -> YEdit& {
        auto& edit = general.AddChild<YEdit>(name, text);
        edit.SetHelp(Help(name));
        edit.onChange.Connect(this, [this] { StoreNames(); });
        AddLabeledControl(general, YContent(TranslateText(label)), edit);
        return edit;
    };
    name_ = &addEdit("Name", "Name", fields_.name);
    group_ = &addEdit("Group", "Group", fields_.group);

    // The enum type is deduced from the field, and the value object keeps the field's address. The
    // switcher thus writes straight into fields_, and StoreModes only has to pass the result on.
    const auto addChoice = [&]<typename Enum>(const char* name, const char* label, Enum& field) -> YControl& {
        auto& switcher = general.AddChild<YSwitcher>(name, std::make_unique<YValueEnum<Enum>>(&field));
        switcher.SetHelp(Help(name));
        switcher.onChange.Connect(this, [this] { StoreModes(); });
        AddLabeledControl(general, YContent(TranslateText(label)), switcher);
        return switcher;
    };
    modeControl_ = &addChoice("Mode", "Mode", fields_.mode);
    valueModeControl_ = &addChoice("ValueMode", "Value mode", fields_.valueMode);

    switchTime_ = &AddSwitchTime(general);
    // With its label in the first column the control fills the row: 1 + 3 = 4 columns.
    grid.SetColumnSpan(*switchTime_, kGeneralColumns - 1);

    const auto addButton = [&](const char* name, const char* text) -> YButton& {
        auto& button = general.AddChild<YButton>(name, YContent(TranslateText(text), YContent::kCenteredLabelFlags));
        button.SetHelp(Help(name));
        grid.AddLoaded(button);
        grid.SetColumnSpan(button, 2);
        return button;
    };
    addButton("SetDefault", "Set current value as default").onClick.Connect(this, [this] { OnSetDefault(); });
    addButton("Info", "Edit information about the multiparameter").onClick.Connect(this, [this] { OnInfo(); });
    // Has to follow AddSwitchTime, which may put its control into the container's last layout and
    // expects that to be the grid.
    general.AddLayout<YLayoutOccupyBorder>(0, kBorder, 0, 0);
}

// Links three parties: the control edits `shown`, its change goes to the handle, and the handle's
// change is loaded back into `shown`. The closures share ownership of `shown`; the copy in
// loadSwitchTime_ keeps it alive until the destructor body has deleted the control that refers to
// it.
YControl& MultiParameterEditor::AddSwitchTime(YControl& parent)
{
    // The control edits a value of its own, since the audio thread reads the setting itself.
    YParameterDescription& record = multiParameter_.switchTime;
    auto shown = std::make_shared<YShownParameterValue>();
    YParameterHandle* const handle = parameters_.FindSetting(record);
    // The closures below use the handle without a test, so a missing one has to stop the
    // construction here.
    if (handle == nullptr)
        throw YException("The switch time is not published.");
    // A tracker in every editor mode: the setting has no room for a knob beside its name.
    const YParameterControl made = CreateParameterControl(record, *shown, parent, YEditorMode::Sliders, record.name);
    if (made.control == nullptr)
        throw YException("The switch time has no control.");
    YControl& control = *made.control;
    control.name = "SwitchTime";
    control.SetHelp(Help("SwitchTime"));
    if (made.needsLabel)
        AddLabeledControl(parent, YContent(TranslateText("Switch time")), control);
    else
        parent.GetLastLayout()->AddLoaded(control);
    // Reads switchTime_, which BuildGeneral assigns only when this method returns, so the function
    // must not be called before then.
    loadSwitchTime_ = [this, shown, handle] {
        shown->Set(handle->GetRecord().kind, handle->GetValue());
        switchTime_->Actualise();
    };
    // The handle takes the value and tells the host; what a host or another control changes comes back through it.
    control.onChange.Connect(this, [shown, handle] { handle->SetValue(shown->Get(handle->GetRecord().kind)); });
    handle->onChange.Connect(this, [this] { loadSwitchTime_(); });
    return control;
}

void MultiParameterEditor::BuildBankPage(YControl& page)
{
    page.SetHelp(Help("Banks"));
    auto& panel = page.AddChild<YPanel>("Banks");
    panel.SetCaption(TranslateText("Bank control"), YCaptionType::Small);
    panel.SetHelp(Help("Banks"));
    page.AddLayout<YLayoutOccupyBorder>(0, kBankPageGap, 0, 0);
    page.SetClientControl(&panel);
    BuildBankTools(panel);

    scroller_ = &panel.AddChild<BankScroller>("Scroller", YScrollBars::Horizontal);
    YContainer& scrolled = scroller_->GetContainer();
    scrolled.AddLayout<YLayoutHorizontal>();
    // All 32 columns are made at once, and UpdatePages shows as many as there are banks. A change
    // of the bank count thus needs no rebuilding, and the column pointers stay valid for the life
    // of the window.
    for (int bank = 0; bank < kBankColumns; ++bank)
        BuildColumn(scrolled, bank);
    panel.SetClientControl(scroller_);
}

void MultiParameterEditor::BuildBankTools(YControl& panel)
{
    auto& count = panel.AddChild<YContainer>("BankCount");
    panel.AddLayout<YLayoutTop>().AddLoaded(count);
    count.AddLayout<YLayoutGrid>(2);
    // The tracker works on the copy in fields_ and limits it to the permitted range;
    // StoreBankCount then takes it into the multiparameter.
    auto value = std::make_unique<YValueNumber<int>>(&fields_.bankCount, kMinimalBankCount,
                                                     YMultiParameterParameter::kMaxBankCount);
    value->SetSteps(1, 1);
    auto& tracker = count.AddChild<YTracker>("Banks", std::move(value));
    tracker.SetHelp(Help("BankCount"));
    tracker.onChange.Connect(this, [this] { StoreBankCount(); });
    AddLabeledControl(count, YContent(TranslateText("Number of banks")), tracker);
    bankCountControl_ = &tracker;

    auto& tools = panel.AddChild<YContainer>("BankTools");
    panel.AddLayout<YLayoutTop>().AddLoaded(tools);
    auto& row = tools.AddLayout<YLayoutTop>();
    const auto addTool = [&](const char* name, const YContent& content) -> YButton& {
        auto& button = tools.AddChild<YButton>(name, content);
        button.SetHelp(Help(name));
        row.AddLoaded(button);
        return button;
    };
    const YString sort = TranslateText("Sort banks");
    addTool("SortUp", YContent(sort, YStdIcon::Up)).onClick.Connect(this, [this] { OnSortBanks(false); });
    addTool("SortDown", YContent(sort, YStdIcon::Down)).onClick.Connect(this, [this] { OnSortBanks(true); });
    addTool("Reverse", YContent(TranslateText("Reverse"))).onClick.Connect(this, [this] { OnReverseBanks(); });
    // A factor of 1 changes nothing, and tells whether the plug-in has a main gain at all.
    if (host_.GetAudioPlugin().ApplyGainFactor(1.0))
        addTool("Auto-gain", YContent(TranslateText("Auto-gain"))).onClick.Connect(this, [this] {
            static_cast<void>(OnAutoGain());
        });
    tools.AddLayout<YLayoutOccupyBorder>(0, kBankPageGap, 0, 0);
}

void MultiParameterEditor::BuildColumn(YContainer& scrolled, int bank)
{
    // Banks count from 0 in the code and from 1 on the screen, so bank 0 gets the child name and
    // caption "1". The pointers kept in the entry do not own the controls, which are children of
    // the scrolled container.
    Column& entry = columns_.at(static_cast<std::size_t>(bank));
    auto& column = scrolled.AddChild<YContainer>(YString::FromInt(bank + 1));
    column.minimalClientSize.width = kColumnWidth;
    column.layoutRatio.x = 0;
    scrolled.GetLastLayout()->AddLoaded(column);
    entry.column = &column;
    // One row each, from the top down, at the height each needs.
    const auto stack = [&column](YControl& control) { column.AddLayout<YLayoutTop>().AddLoaded(control); };

    YContent number(YString::FromInt(bank + 1), YContent::kCenteredLabelFlags);
    number.Edit().fontId = YStdFont::Bold;
    entry.number = &column.AddChild<YColorBox>("Number", number, true);
    entry.number->colorIndex = YStdColor::Highlight;
    stack(*entry.number);

    const auto addButton = [&](const char* name, const YContent& content) -> YButton& {
        auto& button = column.AddChild<YButton>(name, content);
        button.SetHelp(Help(name));
        stack(button);
        return button;
    };
    addButton("Load", YContent(YStdIcon::Load)).onClick.Connect(this, [this, bank] { OnLoadBank(bank); });
    addButton("Save", YContent(YStdIcon::Save)).onClick.Connect(this, [this, bank] { OnSaveBank(bank); });
    addButton("Random", YContent("R", YContent::kCenteredLabelFlags)).onClick.Connect(this, [this, bank] {
        OnRandomBank(bank);
    });
    addButton("Process", YContent(YStdIcon::Process)).onClick.Connect(this, [this, bank] { OnProcessButton(bank); });

    // Left empty here. RebuildBankValues clears and refills this container whenever the targets
    // change, and having it separate leaves the number box and the buttons above untouched.
    auto& values = column.AddChild<YContainer>("values");
    stack(values);
    entry.values = &values;
}

// Moving settings between the controls and the multiparameter

void MultiParameterEditor::LoadFields()
{
    const YLockGuard guard(multiParameter_.GetLock());
    fields_.name = multiParameter_.name;
    fields_.group = multiParameter_.group;
    fields_.mode = multiParameter_.mode;
    fields_.valueMode = multiParameter_.valueMode;
    // A stored count of 1 is shown as 2, while the multiparameter keeps its own number until
    // StoreBankCount runs. The upper limit must not exceed kBankColumns, because
    // UpdateBankHighlight looks up a column for each bank with at(), which throws beyond the
    // array.
    fields_.bankCount =
        std::clamp(multiParameter_.bankCount, kMinimalBankCount, YMultiParameterParameter::kMaxBankCount);
}

void MultiParameterEditor::StoreNames()
{
    fields_.name = name_->GetText();
    fields_.group = group_->GetText();
    {
        const YLockGuard guard(multiParameter_.GetLock());
        multiParameter_.name = fields_.name;
        multiParameter_.group = fields_.group;
    }
    // Posted after the inner block has released the lock, as in the other Store methods, so a
    // listener that reads the multiparameter does not run while this method holds it.
    onButtonsOutdated.Post({this});
}

void MultiParameterEditor::StoreModes()
{
    {
        const YLockGuard guard(multiParameter_.GetLock());
        multiParameter_.mode = fields_.mode;
        multiParameter_.valueMode = fields_.valueMode;
    }
    // Outside the lock as well, because UpdatePages reaches UpdateBankHighlight, which takes the
    // same lock itself.
    UpdatePages();
    onButtonsOutdated.Post({this});
}

// Changes the count alone. Going from 8 banks to 5 hides columns 6 to 8 but leaves their positions
// in the multiparameter and in bankValues_, so raising the count again brings them back.
void MultiParameterEditor::StoreBankCount()
{
    {
        const YLockGuard guard(multiParameter_.GetLock());
        // Banks need two at least, or their positions would divide by nothing.
        multiParameter_.bankCount =
            std::clamp(fields_.bankCount, kMinimalBankCount, YMultiParameterParameter::kMaxBankCount);
    }
    UpdatePages();
    onButtonsOutdated.Post({this});
}

void MultiParameterEditor::UpdatePages()
{
    // Decides from fields_, not from the multiparameter, so a caller that has changed the latter
    // directly must run LoadFields first, as Actualise does.
    const bool banks = fields_.mode == YMultiParameterMode::Banks;
    switchTime_->SetEnabled(IsSwitchMode(fields_.mode));
    targets_->SetBankMode(banks);
    bankPage_->SetVisible(banks);
    for (int bank = 0; bank < kBankColumns; ++bank)
        columns_.at(static_cast<std::size_t>(bank)).column->SetVisible(bank < fields_.bankCount);
    scroller_->Actualise();
    UpdateBankHighlight();
    if (placed)
        UpdateLayout();
}

void MultiParameterEditor::Actualise()
{
    // Must come first: the edits, the switchers and the bank tracker below all show what is in
    // fields_.
    LoadFields();
    name_->SetText(fields_.name);
    group_->SetText(fields_.group);
    modeControl_->Actualise();
    valueModeControl_->Actualise();
    bankCountControl_->Actualise();
    loadSwitchTime_();
    targets_->Refresh(true);
    RebuildBankValues();
    UpdatePages();
}

void MultiParameterEditor::OnTargetsChanged()
{
    // bankValues_ and the value buttons are indexed by the target's place in the list, so an
    // added, removed or reordered target makes the old ones refer to the wrong target.
    RebuildBankValues();
    UpdateBankHighlight();
    onButtonsOutdated.Post({this});
}

// The banks' values

void MultiParameterEditor::RebuildBankValues()
{
    {
        // The lock covers only the copying. The controls are built afterwards from the copies, so
        // the slower window work does not hold up other users of the lock.
        const YLockGuard guard(multiParameter_.GetLock());
        const int count = multiParameter_.GetTargetCount();
        bankValues_.assign(static_cast<std::size_t>(count), {});
        bankParameters_.assign(static_cast<std::size_t>(count), -1);
        for (int position = 0; position < count; ++position)
        {
            const YMultiParameterParameter& target = multiParameter_.GetTarget(position);
            bankParameters_[static_cast<std::size_t>(position)] = target.parameterIndex;
            for (int bank = 0; bank < kBankColumns; ++bank)
                bankValues_[static_cast<std::size_t>(position)][static_cast<std::size_t>(bank)] =
                    ClampPosition(target.bankValues[static_cast<std::size_t>(bank)]);
        }
    }

    YAudioPluginAutomation& plugin = multiParameter_.GetOwner().GetPlugin();
    for (int bank = 0; bank < kBankColumns; ++bank)
    {
        YControl& values = *columns_.at(static_cast<std::size_t>(bank)).values;
        values.DeleteChildren();
        // The layouts go along with the children, since each rebuild adds a new vertical one and
        // they would otherwise pile up.
        values.DeleteLayouts();
        values.AddLayout<YLayoutVertical>();
        for (int position = 0; position < static_cast<int>(bankValues_.size()); ++position)
        {
            // The value object and its text function both keep this element's address. bankValues_
            // must therefore not be resized while the buttons are in use; a new target count goes
            // through this whole method, which replaces the buttons too.
            double& stored = bankValues_[static_cast<std::size_t>(position)][static_cast<std::size_t>(bank)];
            auto value = std::make_unique<YValuePercents>(&stored);
            value->SetStepsWithinRange(0.001, 0.01);
            const int parameter = bankParameters_[static_cast<std::size_t>(position)];
            // Serves both directions. An empty text asks for the caption, which the plug-in words
            // for the stored position; any other text is input, which the plug-in parses into a
            // position. A parsed 1.4 is stored as 1.0. The plug-in is captured by reference and
            // has to outlive the button.
            value->SetTextFunction([&plugin, &stored, parameter](YValue&, const YString& text) -> YString {
                if (text.IsEmpty())
                    return plugin.GetParameterValueNameFrom01(parameter, stored);
                stored = ClampPosition(plugin.ParseParameterValueName(parameter, text));
                return text;
            });
            auto& button = values.AddChild<YValueButton>(YString::FromInt(position), std::move(value));
            button.SetHelp(TranslateText("The position of the parameter in this bank."));
            button.onChange.Connect(this, [this, position, bank] { StoreBankValue(position, bank); });
            values.GetLastLayout()->AddLoaded(button);
        }
    }
    // The columns have grown or shrunk, and the window with them.
    scroller_->Actualise();
    if (placed)
    {
        CalculateMinimalSize();
        UpdateLayout();
    }
}

void MultiParameterEditor::StoreBankValue(int target, int bank)
{
    {
        const YLockGuard guard(multiParameter_.GetLock());
        // Both sizes are checked because the copy can lag behind the target list. With three
        // targets, index 3 is refused, and nothing is stored or applied.
        if (target >= multiParameter_.GetTargetCount() || target >= static_cast<int>(bankValues_.size()))
            return;
        multiParameter_.GetTarget(target).bankValues[static_cast<std::size_t>(bank)] =
            static_cast<float>(bankValues_[static_cast<std::size_t>(target)][static_cast<std::size_t>(bank)]);
    }
    // Called once the lock is released, as are the other Apply calls here.
    multiParameter_.Apply(true);
}

// Splits the full level between the two neighbouring banks. With five banks and the value 0.6,
// place is 4 * 0.6 = 2.4, below is 2 and share is 0.4 * 255 rounded, 102: the third box gets 153,
// the fourth 102 and the others 0. At the value 1.0, place is 4 and share 0, so the last box is
// fully lit and no box after it is needed. In other modes the boxes keep their levels.
void MultiParameterEditor::UpdateBankHighlight()
{
    double value = 0.0;
    {
        const YLockGuard guard(multiParameter_.GetLock());
        if (multiParameter_.mode != YMultiParameterMode::Banks)
            return;
        value = multiParameter_.value.GetReal();
    }
    const int count = fields_.bankCount;
    const double place = (count - 1) * ClampPosition(value);
    const int below = std::min(static_cast<int>(place), count - 1);
    const int share = static_cast<int>(std::floor((place - below) * kFullHighlight + 0.5));
    for (int bank = 0; bank < count; ++bank)
    {
        int level = 0;
        if (bank == below)
            level = kFullHighlight - share;
        else if (bank == below + 1)
            level = share;
        Column& column = columns_.at(static_cast<std::size_t>(bank));
        // Boxes whose level has not changed are not redrawn, which keeps repeated calls cheap.
        if (column.highlight == level)
            continue;
        column.highlight = static_cast<std::uint8_t>(level);
        column.number->alpha = column.highlight;
        column.number->Invalidate();
    }
}

int MultiParameterEditor::GetBankHighlight(int bank) const
{
    return columns_.at(static_cast<std::size_t>(bank)).highlight;
}

// Commands

void MultiParameterEditor::OnCopy()
{
    YXMLItem element(kClipboardElement);
    multiParameter_.Serialize(YXMLArchive::Storing(element));
    YClipboard::SetXML(YClipboard::RegisterFormat(kClipboardFormat), element);
}

void MultiParameterEditor::OnPaste()
{
    // Read whole before anything changes, so that a failure leaves the multiparameter as it was.
    YXMLItem element;
    YClipboard::GetXML(YClipboard::RegisterFormat(kClipboardFormat), element);
    multiParameter_.Serialize(YXMLArchive::Loading(element));
    multiParameter_.Apply(true);
    targets_->ReportToHost();
    // The controls still hold the settings from before the paste. Without this reload, editing the
    // name would also write back the old group, since StoreNames stores both.
    Actualise();
    onButtonsOutdated.Post({this});
}

void MultiParameterEditor::OnInfo()
{
    // The text is copied out under the lock so that the dialog opens without holding it.
    YString info;
    {
        const YLockGuard guard(multiParameter_.GetLock());
        info = multiParameter_.info;
    }
    // The old dialog goes before the new one opens, so there is one at most.
    infoDialog_.reset();
    infoDialog_ = YEditTextDialog::ShowMultiLineEditor(
        YContent(TranslateText("Specify multiparameter information")), info,
        [this](const YString& text) {
            // Runs later, when the dialog delivers its text, so it takes the lock anew. The
            // captured window is still there, because its destructor resets infoDialog_ first.
            const YLockGuard guard(multiParameter_.GetLock());
            multiParameter_.info = text;
        },
        this);
}

// The present value becomes the default and does not itself move, so there is nothing to apply.
void MultiParameterEditor::OnSetDefault()
{
    {
        const YLockGuard guard(multiParameter_.GetLock());
        multiParameter_.value.real.defaultValue = multiParameter_.value.real.value;
    }
    onButtonsOutdated.Post({this});
}

// The common end of loading, sorting and reversing. Callers must have left their own lock scope,
// since the rebuild and the highlight each take the lock.
void MultiParameterEditor::ApplyAndRecaption()
{
    multiParameter_.Apply(true);
    RebuildBankValues();
    UpdateBankHighlight();
    onButtonsOutdated.Post({this});
}

void MultiParameterEditor::OnLoadBank(int bank)
{
    {
        const YLockGuard guard(multiParameter_.GetLock());
        multiParameter_.value.real.value = GetBankPosition(multiParameter_, bank);
    }
    ApplyAndRecaption();
}

// Needs no Apply: the bank takes over the positions at which the parameters already stand, so only
// the buttons have to follow.
void MultiParameterEditor::OnSaveBank(int bank)
{
    SaveBank(multiParameter_, bank);
    RebuildBankValues();
}

void MultiParameterEditor::OnRandomBank(int bank)
{
    // Two snapshots are in play: `settings` keeps the whole plug-in as it was, while `own` keeps
    // the multiparameter, first without and later with the new bank.
    YXMLItem settings("settings");
    host_.StorePluginSettings(settings);
    YXMLItem own(kClipboardElement);
    multiParameter_.Serialize(YXMLArchive::Storing(own));

    // The random settings change the multiparameter too; it takes back its own and keeps only the targets' positions.
    host_.GenerateRandomPluginSettings();
    multiParameter_.Serialize(YXMLArchive::Loading(own));
    SaveBank(multiParameter_, bank);
    // A fresh element, so that the second storing does not add to what the first one left. This
    // snapshot is needed because loading the plug-in's settings below also puts back the
    // multiparameter without its random bank.
    own = YXMLItem(kClipboardElement);
    multiParameter_.Serialize(YXMLArchive::Storing(own));

    host_.LoadPluginSettings(settings);
    multiParameter_.Serialize(YXMLArchive::Loading(own));
    // The restored settings have moved the targets back too; loading the bank sends them to the
    // random positions just saved.
    OnLoadBank(bank);
    targets_->Refresh(true);
}

void MultiParameterEditor::OnProcessButton(int bank)
{
    // The menu is modeless and its result names only the destination, so the bank to be moved has
    // to be remembered until the menu closes.
    processBank_ = bank;
    auto menu = std::make_unique<YMenu>("PresetProcessMenu");
    const YString text = TranslateText("Move to bank ");
    for (int place = 0; place < fields_.bankCount; ++place)
    {
        // The command number is the destination bank from 0, which OnMoveBank receives unchanged:
        // "Move to bank 3" yields 2. The bank's own place is listed but disabled.
        YMenuItem& item = menu->AddItem(text + YString::FromInt(place + 1), YStdIcon::Process, place);
        item.enabled = place != bank;
    }
    // The old menu goes first; its closing then finds that it is no longer the one shown.
    processMenu_.reset();
    processMenu_ = std::move(menu);
    YMenu* const shown = processMenu_.get();
    shown->onClose.Connect(this, [this, shown] {
        if (processMenu_.get() == shown)
            OnMoveBank(shown->GetResult());
    });
    shown->ShowModeless(this);
}

void MultiParameterEditor::OnMoveBank(int to)
{
    // The count is compared again because it can change while the menu is open: command 6, chosen
    // from eight banks, is refused if only five are left.
    if (to < 0 || to >= kLastMenuCommand || to >= fields_.bankCount)
        return;
    MoveBank(multiParameter_, processBank_, to);
    OnLoadBank(to);
}

void MultiParameterEditor::OnSortBanks(bool descending)
{
    // The selected target is passed along, so the outcome can depend on which row of the list is
    // selected.
    SortBanks(multiParameter_, targets_->GetSelected(), descending);
    ApplyAndRecaption();
}

void MultiParameterEditor::OnReverseBanks()
{
    ReverseBanks(multiParameter_);
    ApplyAndRecaption();
}

// Goes to each bank in turn, lets the compensation listen for a while, moves the main gain by the
// correction found and saves the bank. Until the window's watch has been tested after the loop,
// only locals may be used, not members.
bool MultiParameterEditor::OnAutoGain()
{
    // The window may go while the progress window lets messages through: what follows must not need it.
    YMultiParameter& multiParameter = multiParameter_;
    YMultiParameterEditorHost& host = host_;
    const YLifetime::Watch window(GetLifetime());

    // Nor may it need the plug-in, which the host may have closed meanwhile.
    struct Restore
    {
        YMultiParameterEditorHost& host;
        YLifetime::Watch plugin;
        bool wasOn;
        ~Restore()
        {
            if (plugin)
                host.SwitchAutomaticGain(wasOn);
        }
    };
    // The initialisers run in order and read the present switch before the next line turns it on;
    // the other way round, `true` would be recorded and restored. The destructor puts it back on
    // return and on exception alike, provided that the plug-in still exists.
    const Restore restore{host, YLifetime::Watch(host.GetLifetime()), host.IsAutomaticGainOn()};
    host.SwitchAutomaticGain(true);
    const YCursorOverrideScope cursor(YStdCursor::Wait);

    // Copied now, because fields_ belongs to the window, which may be gone by a later pass.
    const int count = fields_.bankCount;
    bool finished = false;
    try
    {
        // One unit for each waiting step: four banks give 160 units and take about 16 seconds.
        YProgressWindow progress(TranslateText("Computing optimal output gain using AGC"), this,
                                 {.maximum = static_cast<double>(kMeasuringSteps * count)});
        progress.ShowNow();
        for (int bank = 0; bank < count; ++bank)
        {
            {
                const YLockGuard guard(multiParameter.GetLock());
                multiParameter.value.real.value = GetBankPosition(multiParameter, bank);
            }
            multiParameter.Apply(true);
            for (int step = 0; step < kMeasuringSteps; ++step)
            {
                host.WaitMeasuring(progress, kStepMilliseconds);
                progress.AddProgress(1);
            }
            YAudioPlugin& plugin = host.GetAudioPlugin();
            // The correction must be in the gain before SaveBank, which records where the
            // parameters stand at that moment.
            plugin.ApplyGainFactor(plugin.GetCompensationGain());
            SaveBank(multiParameter, bank);
        }
        // Reached only when each bank has been measured and saved; an exception skips it, and the
        // result stays false.
        finished = true;
    }
    catch (const YException&)
    {
        // Cancelled, or the window has gone: the banks measured so far keep their gains.
    }
    if (!window)
        return false;
    // Also done after a cancellation, because the banks measured until then have changed in the
    // multiparameter and the buttons would show their old positions.
    RebuildBankValues();
    UpdateBankHighlight();
    onButtonsOutdated.Post({this});
    return finished;
}
