/*
 * Builds the settings window of one band and ties its controls to the shown copy of that band,
 * which the band editors hold. The value controls write into the copy and then commit it, and the
 * editors carry what differs over to the equalizer. Inverting the gain and replacing the band from
 * the clipboard change the equalizer's band directly instead. The type buttons, value controls and
 * harmonics boxes must all exist before the first refresh, which goes through the pointers stored
 * while building.
 */
#include "plugin/equalizer/editor/YBandWindow.h"

#include "core/math/Limit.h"
#include "core/text/Translation.h"
#include "core/text/YStringFormatter.h"
#include "gui/controls/buttons/YButton.h"
#include "gui/controls/buttons/YCheckBox.h"
#include "gui/controls/labels/YStatic.h"
#include "gui/controls/values/YSwitcher.h"
#include "gui/controls/windows/YDialogButtons.h"
#include "gui/richtext/YSTML.h"
#include "gui/window/control/YCaptionButton.h"
#include "gui/window/control/YPanel.h"
#include "gui/window/layouts/YLayoutClient.h"
#include "gui/window/layouts/YLayoutGrid.h"
#include "gui/window/layouts/YLayoutOccupyBorder.h"
#include "gui/window/layouts/YLayoutSide.h"
#include "plugin/equalizer/YEqualizerAutomation.h"
#include "plugin/equalizer/YValueQ.h"
#include "plugin/equalizer/editor/EqualizerImages.h"
#include "plugin/equalizer/editor/YEqualizerBandEditors.h"
#include "values/choices/YValueList.h"
#include "values/numbers/YValueFrequencyLog.h"
#include "values/numbers/YValuePercents.h"

#include <cmath>

using YAudioFilters::FilterType;
using Kind = YEqualizerAutomation::Kind;

namespace
{
constexpr int kTypeButtonHeight = 35;
constexpr int kHarmonicsMinimalWidth = 450;
constexpr int kPanelGap = 4;
constexpr int kCompactColumns = 2; ///< label and value field
constexpr int kWideColumns = 6;    ///< three knobs with their captions
// Orders count from 0, so there is one step more than the highest order.
constexpr int kOrderSteps = BandPoint::kMaxOrder + 1;
constexpr int kOrderSlope = 12; ///< dB per octave of each order step
constexpr double kNegligibleGain = 1e-50;

/// The types that begin a row of buttons: Peak alone, then the pairs.
constexpr bool StartsRow(FilterType type)
{
    // The first type in numeric order has to be among these, because BuildTypeButtons() creates a
    // row only where this returns true and needs one for its first button.
    return type == FilterType::Peak || type == FilterType::LowShelf || type == FilterType::LowPass ||
           type == FilterType::LowPass6 || type == FilterType::BandPass;
}

const char* const kWindowHelp = "<name>Band settings</name> window contains settings for the particular band and can "
                                "be displayed by right-clicking on a band or from a band list (if provided).";

// Caption and help arrive as source text and are translated here, so callers must not translate
// them first.
YPanel& AddPanel(YControl& window, const char* name, const char* caption, const char* help, bool compact)
{
    auto& panel = window.AddChild<YPanel>(name);
    panel.SetCaption(TranslateText(caption), YCaptionType::Normal);
    panel.SetHelp(TranslateText(help));
    window.AddLayout<YLayoutTop>().AddLoaded(panel);
    panel.AddLayout<YLayoutGrid>(compact ? kCompactColumns : kWideColumns);
    return panel;
}

/// The button's text: the type's picture, and its name with, for a type with a slope, the slope at the band's order.
YContent TypeButtonContent(FilterType type, int order, const YBitmap* image)
{
    // The order counts from 0, but the text wants the number of steps: order 1 is passed as 2.
    const YString text = YAudioFilters::FormatFilterTypeText(type, order + 1, "<p><i>");
    auto document = std::make_unique<YSTML>();
    // The markup refers to image 0 in either case; without a picture nothing is registered under
    // that number.
    document->SetText("<tr><td autosize=1><img number=0><td><b>" + text);
    if (image != nullptr)
        document->RegisterImage(0, image);
    return YContent(std::move(document));
}
} // namespace

// The window keeps a reference to the editors' shown copy, so the editors must outlive it and
// leave that copy in place. Bands count from 0 here and from 1 in the title: band 0 is shown as
// "Band 1 settings".
YBandWindow::YBandWindow(YEqualizerBandEditors& editors, int band)
    : YWindow("EqBandSettings", nullptr, FormatText(TranslateText("Band {0} settings"), band + 1)),
      editors_(editors),
      band_(editors.GetShownBand(band)),
      bandIndex_(band)
{
    captionType = YCaptionType::Normal;
    saveSubControlState = false; // the settings are the band's; an old state file would put another band's back
    SetHelp(TranslateText(kWindowHelp));
    const bool compact = editors.GetControlKind() == YValueControlKind::Tracker;

    // The order switcher has a step for each order a band can take: one beyond them comes into range.
    if (const int order = LimitTo(band_.order, 0, BandPoint::kMaxOrder); order != band_.order)
    {
        // Done before any control is bound to the order. A negative order becomes 0 and one above
        // the highest becomes the highest; the commit puts the corrected order into the
        // equalizer's band as well, so that the copy and the band agree.
        band_.order = order;
        editors_.CommitShownBand(bandIndex_);
    }

    // The clipboard works on the shown copy, so a pasted or loaded band lands there first and
    // OnBandReplaced() then hands it on to the equalizer.
    clipboard_.Setup(band_, "EqBand", true);
    clipboard_.SetFileKind("Equalizer band", "yeqb");
    clipboard_.CreateButtons(*this, true, true);
    clipboard_.onChange.Connect(this, [this] { OnBandReplaced(); });

    BuildTypeButtons();
    AddLayout<YLayoutOccupyBorder>(0, kPanelGap, 0, 0);
    BuildGeneralPanel(compact);
    AddLayout<YLayoutOccupyBorder>(0, kPanelGap, 0, 0);
    BuildHarmonicsPanel(compact);
    AddLayout<YLayoutOccupyBorder>(0, kPanelGap, 0, 0);
    YDialogButtons(*this, false);

    // Needs the controls of all three build steps. It also fills the type buttons for the first
    // time, which until now have neither picture nor text.
    Refresh();
}

// The window's own members are destroyed before its base class part, so the children have to go
// here, while harmonicStates_, which the boxes point into, still exists.
YBandWindow::~YBandWindow()
{
    // The controls hold values bound to this window's own storage.
    DeleteChildren();
}

// Walks the types in numeric order and opens a new row at each one that StartsRow() names; the
// others join the latest row. The grouping therefore depends on the order of the enumeration. Each
// button is stored under its type's number, which UpdateTypeButtons() and GetTypeButton() use to
// find it.
void YBandWindow::BuildTypeButtons()
{
    auto& types = AddChild<YContainer>("bandtype");
    types.controlType = YControlType::Empty;
    AddLayout<YLayoutTop>().AddLoaded(types);
    auto& rows = types.AddLayout<YLayoutVertical>();
    YContainer* row = nullptr;
    for (int type = 0; type < kTypeButtonCount; ++type)
    {
        if (StartsRow(static_cast<FilterType>(type)))
        {
            row = &types.AddChild<YContainer>(YString::FromInt(type));
            row->controlType = YControlType::Empty;
            rows.AddLoaded(*row);
            row->AddLayout<YLayoutHorizontal>();
        }
        auto& button = row->AddChild<YButton>("");
        button.minimalClientSize.height = kTypeButtonHeight;
        TagBandControl(button, bandIndex_, Kind::Type);
        // The type is captured by value, since the loop variable is gone by the time of a click.
        button.onClick.Connect(this, [this, type] { OnTypeClicked(type); });
        button.onDoubleClick.Connect(this, [this] { AcceptAndClose(); });
        // The row's last layout is the horizontal one added when the row was begun.
        row->GetLastLayout()->AddLoaded(button);
        typeButtons_[type] = &button;
    }
}

// Creates a control of the editors' kind for the value, tags it with its band and, if given, its
// automation kind, and makes its changes commit the band. The control also joins valueControls_,
// so Refresh() rereads it; a control made in another way has to be refreshed separately, as the
// order switcher is.
YControlValue& YBandWindow::AddValue(YControl& panel, const char* name, const char* label, const char* help,
                                     std::unique_ptr<YValue> value, std::optional<Kind> kind)
{
    YControlValue* control =
        YControlValue::CreateByKind(panel, editors_.GetControlKind(), TranslateText(label), name, std::move(value));
    control->SetHelp(TranslateText(help));
    TagBandControl(*control, bandIndex_, kind);
    Watch(*control);
    valueControls_.push_back(control);
    return *control;
}

// Relies on the control having written its new value into the shown copy before onChange runs,
// because the commit finds the edit by comparing that copy with what was read earlier.
void YBandWindow::Watch(YControl& control)
{
    control.onChange.Connect(this, [this] { editors_.CommitShownBand(bandIndex_); });
}

void YBandWindow::BuildGeneralPanel(bool compact)
{
    YPanel& panel =
        AddPanel(*this, "settings", "General",
                 "<name>General panel</name> contains standard filter settings such as frequency or Q.", compact);

    auto& invert = panel.AddCaptionButton(std::make_unique<YCaptionButton>("InvertGain", YContent("Invert gain")));
    invert.help = TranslateText("<name>Invert gain</name> inverts the gain of the band, e.g. makes -6dB from +6dB.");
    invert.onClick.Connect(this, [this] { OnInvertGain(); });

    auto frequency = std::make_unique<YValueFrequencyLog>(&band_.x, BandPoint::kMinX, BandPoint::kMaxX);
    // The default is taken by band number, so it can differ from one band to the next.
    frequency->SetDefault(YEqualizerBase::GetDefaultBandX(bandIndex_));
    AddValue(panel, "freq", "Frequency",
             "<name>Frequency</name> defines band central frequency, which has different meaning depending of filter "
             "type.",
             std::move(frequency), Kind::Frequency);

    auto q = std::make_unique<YValueQ>(&band_.width);
    q->SetDefault(kDefaultBandWidth);
    // Q and Gain are kept in pointers of their own besides the list, because UpdateTypeButtons()
    // switches them on and off with the filter type.
    qControl_ = &AddValue(panel, "Q", "Q",
                          "<name>Q</name> defines bandwidth. Note that Q is an engineering term and the higher it is, "
                          "the lower the bandwidth. Therefore our implementation is trying to be more user-friendly, "
                          "and by increasing the value (thus to the right), the bandwidth is increased as well. The "
                          "editor still displays the Q value correctly.",
                          std::move(q), Kind::Q);

    auto gain = std::make_unique<YValueNumber<double>>(&band_.y, -BandPoint::kMaxGain, BandPoint::kMaxGain);
    gain->SetFormat("{+0.2} dB");
    gain->SetDefault(0.0);
    gainControl_ = &AddValue(panel, "Gain", "Gain",
                             "<name>Gain</name> defines how the particular frequencies are amplified or attenuated. "
                             "This parameter is used only by peak and shelf filters.",
                             std::move(gain), Kind::Gain);

    // The wide grid is meant for knobs, so the order switcher gets a two-column grid for its label
    // and field. The compact panel has such a grid already.
    if (!compact)
        panel.AddLayout<YLayoutGrid>(kCompactColumns);
    // The switcher's index is the order itself, so the texts must stand in the order of the steps:
    // order 0 reads 12 dB/oct, order 1 reads 24. The list has to be complete before the value is
    // made from it.
    for (int step = 1; step <= kOrderSteps; ++step)
        orderTexts_.Add(FormatText(TranslateText("{0} dB/oct"), step * kOrderSlope));
    // Made without AddValue(), so the tag, the help and the commit on change are set up here by
    // hand, and Refresh() rereads the switcher through its own pointer.
    orderControl_ = &panel.AddChild<YSwitcher>("Order", std::make_unique<YValueList>(&band_.order, orderTexts_));
    AddLabeledControl(panel, YContent(TranslateText("Order")), *orderControl_);
    TagBandControl(*orderControl_, bandIndex_, std::nullopt);
    orderControl_->SetHelp(TranslateText(
        "<name>Order</name> can potentially duplicate some of the filters creating steeper ones. By default, the order "
        "is 12 dB/oct using 2-pole filters. By specifying 24 dB/oct the plugin uses 4-pole filters instead etc."));
    Watch(*orderControl_);
    // The type buttons print the slope at the band's order, so their texts have to follow the
    // switcher.
    orderControl_->onChange.Connect(this, [this] { UpdateTypeButtons(); });
}

void YBandWindow::BuildHarmonicsPanel(bool compact)
{
    YPanel& panel = AddPanel(*this, "Harmonics", "Harmonics",
                             "<name>Harmonics panel</name> contains parameters of harmonics - cloned bands created at "
                             "defined higher frequencies. This is often useful to remove natural noises, which usually "
                             "bring some harmonics with them etc.",
                             compact);
    panel.minimalClientSize.width = kHarmonicsMinimalWidth;

    auto& linear = panel.AddCaptionButton(
        std::make_unique<YCaptionButton>("Linear", YContent("Linear"), true, &band_.harmonics.linear));
    linear.help = TranslateText(
        "<name>Linear button</name> enables the linear harmonics spacing. When the band frequency is say 100Hz, then "
        "in the default logarithmic mode the harmonics are 200Hz, 400Hz, 800Hz etc. This is suitable, because the "
        "filters themselves are logarithmic, however harmonics generated by physical instruments are not spaced this "
        "way, but rather 200Hz, 300Hz, 400Hz, 500Hz etc. In linear mode the harmonics work this way, but note that "
        "then there is only a limited set of harmonics and Q is modified to approximate a reasonable behaviour, which "
        "is not always possible.");
    // The button is bound to the flag in the shown copy, so the click only has to commit. This
    // relies on the flag having changed before onClick runs.
    linear.onClick.Connect(this, [this] { editors_.CommitShownBand(bandIndex_); });

    BandHarmonics& harmonics = band_.harmonics;
    auto depth = std::make_unique<YValuePercents>(&harmonics.depth, -1.0, 1.0);
    depth->SetDefault(0.0);
    AddValue(
        panel, "Depth", "Depth",
        "<name>Depth</name> defines gain of the created harmonics. With maximum depth, all harmonics will have the "
        "same gain as the original band. Lower value makes higher harmonics have lower gain. Negative depth may "
        "even make one have positive and the other negative gain and is particularly useful for creative effects.",
        std::move(depth), Kind::Harmonics);

    auto semitones = std::make_unique<YValueNumber<double>>(&harmonics.semitones, BandHarmonics::kMinSemitones,
                                                            BandHarmonics::kMaxSemitones);
    semitones->SetDefault(BandHarmonics::kOctave);
    semitones->SetFormat("{0.02}");
    AddValue(
        panel, "Semitones", "Semitones",
        "<name>Semitones</name> defines frequency of the harmonics. For example if the band is at 100Hz and number "
        "of semitones is 12 (default), then the first harmonic will be at 200Hz (12 semitones higher), second at "
        "400Hz etc., thus logarithmically spaced harmonics. When linearly spaced harmonics are enabled, this "
        "merely changes the ratio between them. In this mode, 100Hz is followed by 200Hz, 300Hz, 400Hz, 500Hz "
        "etc.",
        std::move(semitones), Kind::HarmonicsSemitones);

    auto count = std::make_unique<YValueNumber<int>>(&harmonics.maxCount, 1, BandHarmonics::kMaxCount);
    count->SetDefault(BandHarmonics::kMaxCount);
    // Without an automation kind the control carries just the band tag.
    AddValue(panel, "maxcount", "Maximal count",
             "<name>Maximal count</name> defines maximum number of harmonics created.", std::move(count), std::nullopt);

    if (!compact)
        panel.AddLayout<YLayoutGrid>(kCompactColumns);
    auto& boxes = panel.AddChild<YContainer>("Harmonics");
    boxes.controlType = YControlType::Empty;
    auto& row = boxes.AddLayout<YLayoutHorizontal>();
    AddLabeledControl(panel, YContent(TranslateText("Harmonics")), boxes);
    for (int harmonic = 0; harmonic < BandHarmonics::kMaxCount; ++harmonic)
    {
        const auto slot = static_cast<std::size_t>(harmonic);
        // The box is bound to a bool of this window and not to the band's switch, which is a
        // number. The two are therefore copied by hand: Refresh() goes from switch to bool,
        // OnHarmonicSwitched() from bool to switch.
        auto& box = boxes.AddChild<YCheckBox>(YString::FromInt(harmonic), "", &harmonicStates_[slot]);
        TagBandControl(box, bandIndex_, std::nullopt);
        box.onChange.Connect(this, [this, harmonic] { OnHarmonicSwitched(harmonic); });
        row.AddLoaded(box);
        harmonicBoxes_[slot] = &box;
    }
    harmonicBoxes_.front()->SetHelp(
        TranslateText("<name>Harmonics checkboxes</name> are useful to manually turn on/off particular harmonics."));
}

// Brings the controls in step with the shown copy, which must have been read anew before. Each
// harmonic's state is copied before its box is actualised, because the box looks at that state and
// not at the band.
void YBandWindow::Refresh()
{
    for (std::size_t harmonic = 0; harmonic < harmonicBoxes_.size(); ++harmonic)
    {
        harmonicStates_[harmonic] = band_.harmonics.switches[harmonic] != 0;
        harmonicBoxes_[harmonic]->Actualise();
    }
    for (YControlValue* control : valueControls_)
        control->Actualise();
    orderControl_->Actualise();
    UpdateTypeButtons();
    Invalidate(); // the caption's "Linear" switch
}

void YBandWindow::UpdateTypeButtons()
{
    // A drag in the graph refreshes the window at every step: the buttons are laid out again only when they change.
    if (shownType_ != band_.type || shownOrder_ != band_.order)
    {
        // An empty shownType_ differs from any type, so the first call gets here whatever the band
        // holds. The whole set is redone, because a new order changes the slope texts and a new
        // type moves the mark from one button to another.
        shownType_ = band_.type;
        shownOrder_ = band_.order;
        for (int type = 0; type < kTypeButtonCount; ++type)
        {
            const auto shown = static_cast<FilterType>(type);
            YButton& button = *typeButtons_[type];
            button.SetContent(TypeButtonContent(shown, band_.order, ScaleToStyle(GetFilterTypeImage(shown), *this)));
            button.SetControlType(shown == band_.type ? YControlType::NoBackground : YControlType::Button);
            button.UpdateLayout();
        }
    }
    // Outside the check above, so the enabled states are set at each call, also when the buttons
    // are left alone. A type with a slope of 0 has its Order switched off.
    const auto& properties = YAudioFilters::GetFilterTypeProperties(band_.type);
    orderControl_->SetEnabled(properties.slope != 0);
    gainControl_->SetEnabled(properties.usesGain);
    qControl_->SetEnabled(properties.usesQ);
}

// The buttons are updated before the commit. If the commit leads to a refresh of this window, that
// finds type and order as shown and does not lay the buttons out a second time.
void YBandWindow::OnTypeClicked(int type)
{
    band_.type = static_cast<FilterType>(type);
    UpdateTypeButtons();
    editors_.CommitShownBand(bandIndex_);
}

void YBandWindow::OnInvertGain()
{
    // The band's gain as it is now, which the host may have moved since the window showed it.
    BandPoint& band = editors_.GetEqualizer().bands.at(static_cast<std::size_t>(bandIndex_));
    // The edit changes the equalizer's band and not the shown copy, so the Gain control follows
    // only when the editors have read the bands again.
    editors_.EditBand(bandIndex_, [&band] {
        const double inverted = -band.y;
        // A gain of 6.0 becomes -6.0. A gain of 0.0 would become -0.0, but its magnitude is below
        // the threshold, so a plain 0.0 is stored.
        band.y = std::abs(inverted) < kNegligibleGain ? 0.0 : inverted;
    });
}

// Expects the box to have changed its state already. Just this one switch is written, so the
// commit leaves the other harmonics as the equalizer has them now.
void YBandWindow::OnHarmonicSwitched(int harmonic)
{
    const auto slot = static_cast<std::size_t>(harmonic);
    band_.harmonics.switches[slot] = harmonicStates_[slot] ? 1 : 0;
    editors_.CommitShownBand(bandIndex_);
}

void YBandWindow::OnBandReplaced()
{
    UpdateLayout();
    // The band becomes the pasted or loaded one as a whole, also in what it shared with the one shown.
    BandPoint& band = editors_.GetEqualizer().bands.at(static_cast<std::size_t>(bandIndex_));
    // A commit would carry over only what differs from the band as it was read. Say order 1 was
    // read, order 1 is pasted and the host has set 2 meanwhile: a commit would leave 2, while this
    // assignment gives 1.
    editors_.EditBand(bandIndex_, [&band, this] { band = band_; });
}
