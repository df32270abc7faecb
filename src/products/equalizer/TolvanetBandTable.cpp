/*
 * Builds a grid with one row of controls per band, and carries out the two commands that change
 * the bands together. The sliders work straight on the fields of the editors' shown bands, and a
 * change is reported through OnBandControlChanged(), which gets the tagged control. While a row is
 * built, its controls are also entered in the editors' slots for that band, so that the editors
 * can reach them later. The commands take another path, through EditAllBands(), and answer with a
 * YModalValue.
 */
#include "products/equalizer/TolvanetBandTable.h"

#include "core/object/YException.h"
#include "core/text/Translation.h"
#include "gui/controls/buttons/YButton.h"
#include "gui/controls/labels/YStatic.h"
#include "gui/controls/values/YTracker.h"
#include "gui/dialogs/messages/YMessageDialogWindow.h"
#include "gui/window/layouts/YLayoutGrid.h"
#include "plugin/equalizer/YEqualizerAutomation.h"
#include "plugin/equalizer/YValueQ.h"
#include "plugin/equalizer/editor/EqualizerImages.h"
#include "plugin/equalizer/editor/YEqualizerBandEditors.h"
#include "values/numbers/YValueFrequencyLog.h"
#include "values/numbers/YValuePercents.h"

#include <functional>

using Kind = YEqualizerAutomation::Kind;

namespace
{
// AddRow() adds six cells and the header row has two blanks and four texts, so a control added to
// the rows needs a new header and a larger number here.
constexpr int kColumns = 6;

// The click handlers keep references to the editors and the button, so both must still exist when
// a click arrives.
YButton& AddEnableSwitch(YControl& parent, YEqualizerBandEditors& editors, int band, const YString& number)
{
    // A plain button: the band editors show the point faded while the band is off.
    auto& button = parent.AddChild<YButton>("enable" + number);
    button.SetControlType(YControlType::NoBackground);
    button.layoutRatio.x = 0;
    TagBandControl(button, band, Kind::Enable);
    button.onClick.Connect(&editors, [&editors, &button, band] {
        // The flag is flipped in the band itself before the button is reported, so the editors
        // already find the new state there.
        bool& enabled = editors.GetShownBand(band).enabled;
        enabled = !enabled;
        editors.OnBandControlChanged(button);
    });
    button.onRightClick.Connect(&editors, [&editors, band] { editors.ShowBandWindow(band, false); });
    return button;
}

// The value arrives already bound to a field of the band, and the slider takes it over.
YTracker& AddSlider(YControl& parent, YEqualizerBandEditors& editors, const YString& name, int band, Kind kind,
                    std::unique_ptr<YValue> value)
{
    auto& slider = parent.AddChild<YTracker>(name, std::move(value));
    TagBandControl(slider, band, kind);
    slider.onChange.Connect(&editors, [&editors, &slider] { editors.OnBandControlChanged(slider); });
    editors.bands[static_cast<std::size_t>(band)].controls.push_back(&slider);
    return slider;
}

void AddRow(YControl& parent, YLayoutGrid& grid, YEqualizerBandEditors& editors, int band)
{
    // Names count from 1 while the index counts from 0, so band 0 gets "enable1", "freq1" and so
    // on.
    const YString number = YString::FromInt(band + 1);
    // The values below keep the addresses of this point's fields, so the point must not move while
    // the sliders exist.
    BandPoint& point = editors.GetShownBand(band);
    YEqualizerBandEditors::BandControls& slots = editors.bands[static_cast<std::size_t>(band)];

    YButton& enable = AddEnableSwitch(parent, editors, band, number);
    slots.bandEditor = &enable;
    grid.AddLoaded(enable);

    auto& type = parent.AddChild<YButton>("type" + number);
    // The row starts with the peak image whatever the band's type is; without a bitmap the button
    // is left without content.
    if (const YBitmap* peak = ScaleToStyle(GetFilterTypeImage(YAudioFilters::FilterType::Peak), type))
        type.SetContent(YContent(peak));
    TagBandControl(type, band, Kind::Type);
    type.onClick.Connect(&editors, [&editors, band] { editors.ShowBandWindow(band, false); });
    // A right click does nothing here, unlike one on the switch, which opens the band's window.
    type.onRightClick.Connect(&editors, [] {});
    type.layoutRatio.x = 0;
    slots.imageButton = &type;
    slots.controls.push_back(&type);
    grid.AddLoaded(type);

    // The point's x is the decimal logarithm of the frequency in Hz, and so are the limits and the
    // default: 1000 Hz is 3.0.
    auto frequency = std::make_unique<YValueFrequencyLog>(&point.x, BandPoint::kMinX, BandPoint::kMaxX);
    frequency->SetDefault(YEqualizerBase::GetDefaultBandX(band));
    grid.AddLoaded(AddSlider(parent, editors, "freq" + number, band, Kind::Frequency, std::move(frequency)));

    // The slider is headed "Q", but the field behind it is the band's width, so the default given
    // is a width too.
    auto q = std::make_unique<YValueQ>(&point.width);
    q->SetDefault(kDefaultBandWidth);
    YTracker& qSlider = AddSlider(parent, editors, "q" + number, band, Kind::Q, std::move(q));
    slots.qControl = &qSlider;
    grid.AddLoaded(qSlider);

    // The range is symmetrical, so InvertAllGains() can turn a gain round without leaving it.
    auto gain = std::make_unique<YValueNumber<double>>(&point.y, -BandPoint::kMaxGain, BandPoint::kMaxGain);
    gain->SetFormat("{+0.2} dB");
    gain->SetDefault(0.0);
    YTracker& gainSlider = AddSlider(parent, editors, "gain" + number, band, Kind::Gain, std::move(gain));
    slots.gainControls.push_back(&gainSlider);
    grid.AddLoaded(gainSlider);

    auto depth = std::make_unique<YValuePercents>(&point.harmonics.depth, -1.0, 1.0);
    depth->SetDefault(0.0);
    grid.AddLoaded(AddSlider(parent, editors, "harmonics" + number, band, Kind::Harmonics, std::move(depth)));
}

/// Changes the bands under the processing lock and passes the edit on; shows a failure.
YModalValue ApplyToAllBands(YEqualizerBandEditors& editors, YControl& owner, const std::function<void()>& change)
{
    // A YException from the edit ends here as a message box; other exceptions pass on to the
    // caller.
    try
    {
        editors.EditAllBands(change);
        return YModalValue::Ok;
    }
    catch (const YException& error)
    {
        return YMessageDialogWindow::Failed(
            YMessageDialogWindow::ShowError(YContent(error.message), &owner.GetWindow()));
    }
}
} // namespace

void CreateBandTable(YControl& parent, YEqualizerBandEditors& editors)
{
    auto& grid = parent.AddLayout<YLayoutGrid>(kColumns);
    // The first two columns have no heading, but still need a cell, or the texts would stand above
    // the wrong controls.
    grid.AddLoaded(parent.AddChild<YStatic>("headerenable", ""));
    grid.AddLoaded(parent.AddChild<YStatic>("headertype", ""));
    for (const auto& [name, text] : {std::pair{"headerfreq", "Frequency"}, std::pair{"headerq", "Q"},
                                     std::pair{"headergain", "Gain"}, std::pair{"headerharmonics", "Harmonics"}})
        grid.AddLoaded(parent.AddChild<YStatic>(name, TranslateText(text)));

    for (int band = 0; band < YEqualizerBase::kBandCount; ++band)
        AddRow(parent, grid, editors, band);
    // Comes after the loop, when the controls of all rows are in their slots.
    editors.UpdateAllBandControls();
}

YModalValue InvertAllGains(YEqualizerBandEditors& editors, YControl& owner)
{
    return ApplyToAllBands(editors, owner, [&editors] {
        // Zero is kept apart because negating 0.0 gives -0.0, which compares equal but carries a
        // sign. A gain of 6.0 becomes -6.0, and a second run brings 6.0 back. Bands that are
        // switched off are turned too.
        for (BandPoint& band : editors.GetEqualizer().bands)
            band.y = band.y == 0.0 ? 0.0 : -band.y;
    });
}

YModalValue ResetBands(YEqualizerBandEditors& editors, YControl& owner)
{
    return ApplyToAllBands(editors, owner, [&editors] { editors.GetEqualizer().FillDefaultBands(); });
}
