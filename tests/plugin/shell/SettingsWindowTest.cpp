/*
 * Tests the settings window of real products by clicking its boxes and buttons on a simulated
 * screen and then asking the plug-in, the configuration or the clipboard what has changed. Besides
 * layout at several scales, it covers the panels that each product gets, surround channels,
 * copying settings and the preset exchange with a local server. A click that opens a message box
 * does not return until the box closes, so a test hands WhenWaiting() the script that reads and
 * closes the box before it clicks. Several tests destroy the window or the whole plug-in from
 * within such a wait.
 */
#include "plugin/shell/settings/SettingsWindow.h"
#include "ExchangeTest.h"
#include "core/text/YTranslationTable.h"
#include "data/files/YFile.h"
#include "data/streams/YMemoryStream.h"
#include "gui/controls/YControlContent.h"
#include "gui/controls/buttons/YButton.h"
#include "gui/controls/buttons/YCheckBox.h"
#include "gui/controls/scrolling/YScrollBar.h"
#include "gui/controls/scrolling/YScroller.h"
#include "gui/controls/scrolling/YWorkAreaScroller.h"
#include "gui/dialogs/InstallDialogs.h"
#include "gui/window/clipboard/YClipboard.h"
#include "gui/window/control/YPanel.h"
#include "plugin/core/settings/YPluginConfiguration.h"
#include "plugin/shell/SettingsClipboard.h"
#include "presets/YPresetManager.h"
#include "products/analyzer/DrovikTraits.h"
#include "products/equalizer/TolvanetTraits.h"
#include "products/flanger/SperrowTraits.h"
#include "products/limiter/SebboltTraits.h"
#include "products/loudness/KrellumTraits.h"
#include "products/oscillator/BrindossTraits.h"
#include "products/stereoexpander/GulvaneTraits.h"
#include "products/tuner/PelgrandTraits.h"
#include "support/data/LoopbackHttpServer.h"
#include "support/data/TestFiles.h"
#include "support/gui/styles/StyledTest.h"
#include "support/plugin/shell/HostedProduct.h"
#include "support/plugin/shell/ProductRig.h"

#include <functional>
#include <tuple>

namespace
{
using SettingsWindow = YQuillfernAudioEffectPlugin::SettingsWindow;

// The fixture for the window's tests. Its helpers act through controls found by name, so renaming
// a control in the window breaks the tests that look for it.
class Settings : public ExchangeTest
{
protected:
    explicit Settings(double scale = 1.0) : ExchangeTest(scale) { InstallDialogs(windows.popups); }

    // Takes only direct children, in the order in which the panel holds them. Tests pick boxes by
    // that order, such as the sixth of "Channel" for mid/side, so adding a box in between shifts
    // what they click.
    static std::vector<YCheckBox*> Boxes(YControl& panel)
    {
        std::vector<YCheckBox*> boxes;
        for (YControl* child : panel.GetChildren())
        {
            if (auto* const box = dynamic_cast<YCheckBox*>(child))
                boxes.push_back(box);
        }
        return boxes;
    }

    /// Shows the window and has it exchange presets now: see ExchangeWhile().
    std::string ExchangeNewPresetWhile(SettingsWindow& window, const std::function<void()>& meanwhile)
    {
        Show(window);
        return ExchangeWhile(Find(window, "onlinepresetexchangenow"), meanwhile);
    }

    /// Has the product's settings window exchange presets now, and gives the message that the exchange ends with.
    std::string ExchangeNow(ProductRig& rig)
    {
        SettingsWindow settings(*rig);
        Show(settings);
        std::string shown;
        // Set before the click, which does not return while the message box is open. The script
        // copies the text out as long as the box exists, then closes it with Escape so that the
        // click can return.
        WhenWaiting([&] {
            shown = Find<YControlContent>(ActiveWindow(), "Info").GetContent().GetText().ToUtf8();
            PressKey(YKey::Escape);
        });
        Click(Find(settings, "onlinepresetexchangenow"));
        Wait(100);
        return shown;
    }

    // Searches the whole tree below root, depth first, without comparing root's own name. It
    // answers for controls that may rightly be absent.
    static bool Has(YControl& root, const YString& name)
    {
        for (YControl* child : root.GetChildren())
        {
            if (child->name == name || Has(*child, name))
                return true;
        }
        return false;
    }

    // Goes through a click rather than setting the box's state, so that the window's own reaction
    // to the user is what gets tested. The box is not touched after the click, which may have
    // destroyed it along with its window.
    void Toggle(YCheckBox& box)
    {
        Click(box);
        Wait(100);
    }

    /// The server's answer to an exchange that receives the presets, given as XML elements.
    static std::string Received(const std::string& presets)
    {
        // The reply's body is the XML written as hex digits, under one root element, so that
        // several presets side by side still form a single document.
        const std::string xml = "<x>" + presets + "</x>";
        return HttpReply(YMemoryStream(xml.data(), static_cast<std::int32_t>(xml.size())).ReadAllAsHex(true).ToUtf8());
    }
};

/// The window is opened over the editor on a screen whose work area is 1,920 x 1,040, as that of a 1,080-line
/// screen above a task bar.
class SettingsAtOneAndAHalf : public Settings
{
protected:
    SettingsAtOneAndAHalf() : Settings(1.5) {}
};

TEST_F(SettingsAtOneAndAHalf, KeepsEveryBoxInReachOnAScreenTooLowForIt)
{
    YPluginConfiguration::SetSurround(true);
    const YRect area = screen.workArea;
    for (const YProductTraits* traits : {&kSperrowTraits, &kTolvanetTraits, &kSebboltTraits, &kDrovikTraits})
    {
        SCOPED_TRACE(traits->name);
        ProductRig rig(*traits);
        SettingsWindow settings(*rig);
        settings.ShowModeless(&window);
        screen.Settle();
        EXPECT_TRUE(area.Contains(ScreenRectOf(settings)));
        auto& panels = Find<YWorkAreaScroller>(settings, "Panels");
        // Of the four products, only the analyzer's window is low enough for the work area at this
        // scale. The others must have their panels held to a smaller height.
        EXPECT_EQ(panels.IsHeld(), traits != &kDrovikTraits) << "which fits as it is";

        std::vector<const YControl*> controls;
        for (const char* panel : {"general", "Channel", "Modulator"})
        {
            for (const YControl* child : Find(settings, panel).GetChildren())
                controls.push_back(child);
        }
        ExpectEachInReach(controls, panels);
        // Being within the scroller's reach is not enough: the click on the last box must also
        // arrive, and the block size of 1 proves that it hit that box and not a neighbour.
        Toggle(*Boxes(Find(settings, "Modulator")).back());
        EXPECT_EQ(rig->GetMaxLFOBlockSize(), 1) << "the last box takes the click";
    }
}

TEST_F(Settings, FitsTheScreenAgainAtAnotherScale)
{
    ProductRig rig(kSperrowTraits);
    SettingsWindow settings(*rig);
    settings.ShowModeless(&window);
    screen.Settle();
    auto& panels = Find<YWorkAreaScroller>(settings, "Panels");
    // The starting point that gives the rest its meaning: at scale 1 the window fits whole, so the
    // hold seen later comes from the change of scale alone.
    ASSERT_FALSE(panels.IsHeld());

    Rescale(1.5);
    EXPECT_TRUE(screen.workArea.Contains(ScreenRectOf(settings)));
    EXPECT_TRUE(panels.IsHeld());
    ExpectEachInReach(FindShown<YCheckBox>(panels), panels);

    // Going back must undo the hold. A window that kept its reduced height would pass the check
    // against the work area but fail this one.
    Rescale(1.0);
    EXPECT_FALSE(panels.IsHeld());
    EXPECT_TRUE(screen.workArea.Contains(ScreenRectOf(settings)));
}

TEST_F(Settings, ScrollsOnlyOnAScreenTooLowForIt)
{
    ProductRig rig(kSperrowTraits);
    SettingsWindow whole(*rig);
    whole.ShowModeless(&window);
    screen.Settle();
    EXPECT_FALSE(Find<YScroller>(whole, "Panels").GetVerticalBar().visible);
    // Kept for the second window, whose width is compared with it once the scroll bar has been
    // added.
    const YSize size = whole.GetCurrentSize();
    // Makes sure that the smaller screen below really is too low. Should the window ever shrink to
    // 728 lines or fewer, the second half would test nothing.
    EXPECT_GT(size.height, 728);

    // A laptop's 768 lines hold less than the window.
    screen.workArea = {0, 0, 1365, 727};
    SettingsWindow held(*rig);
    held.ShowModeless(&window);
    screen.Settle();
    EXPECT_TRUE(Find<YScroller>(held, "Panels").GetVerticalBar().visible);
    EXPECT_EQ(held.GetCurrentSize().height, 728);
    EXPECT_GT(held.GetCurrentSize().width, size.width) << "by the bar";
    EXPECT_TRUE(screen.workArea.Contains(ScreenRectOf(held)));
}

TEST_F(Settings, OffersWhatTheProductHas)
{
    // One row for each product: the boxes of "general" by name and in order, the number of boxes
    // under "Channel", whether there is a button for the surround channels, and the caption of the
    // protection panel.
    const struct
    {
        const YProductTraits& traits;
        std::vector<const char*> general;
        int channelModes;
        bool surroundButton;
        const char* protection; ///< null without the panel
    } cases[] = {
        {kBrindossTraits,
         {"enableonlinepresetexchange", "showconfirmations", "hqupsampling", "TabletMode", "SurroundActivated"},
         8,
         true,
         "Modulator & automation protection"},
        {kSperrowTraits,
         {"enableonlinepresetexchange", "showconfirmations", "hqupsampling", "sinc", "TabletMode", "SurroundActivated"},
         8,
         true,
         "Automation protection"},
        {kGulvaneTraits,
         {"enableonlinepresetexchange", "showconfirmations", "hqupsampling", "TabletMode"},
         3,
         false,
         "Automation protection"},
        {kDrovikTraits,
         {"enableonlinepresetexchange", "showconfirmations", "TabletMode", "SurroundActivated"},
         8,
         true,
         "Automation protection"},
        {kKrellumTraits,
         {"enableonlinepresetexchange", "showconfirmations", "TabletMode", "SurroundActivated"},
         8,
         true,
         nullptr},
        {kPelgrandTraits, {"showconfirmations", "TabletMode", "SurroundActivated"}, 8, true, "Automation protection"},
    };
    // Set before any window is built, because the surround button is there only in windows made
    // while surround is on. Without it, the rows that expect the button would fail.
    YPluginConfiguration::SetSurround(true);
    for (const auto& [traits, general, channelModes, surroundButton, protection] : cases)
    {
        SCOPED_TRACE(traits.name);
        ProductRig rig(traits);
        SettingsWindow settings(*rig);
        std::vector<YString> names;
        for (const YCheckBox* box : Boxes(Find(settings, "general")))
            names.push_back(box->name);
        EXPECT_THAT(names, testing::ElementsAreArray(std::vector<YString>(general.begin(), general.end())));
        EXPECT_EQ(Boxes(Find(settings, "Channel")).size(), static_cast<std::size_t>(channelModes));
        EXPECT_EQ(Has(settings, "SurroundSettings"), surroundButton);
        // The panel is named "Modulator" in every product that has it. Only its caption tells
        // whether modulators are protected as well or automation alone.
        EXPECT_EQ(Has(settings, "Modulator"), protection != nullptr);
        if (protection != nullptr)
        {
            EXPECT_EQ(Find(settings, "Modulator").caption, protection);
        }
    }
}

TEST_F(Settings, WritesEachChangeAtOnce)
{
    ProductRig rig(kSperrowTraits);
    SettingsWindow settings(*rig);
    Show(settings);

    Toggle(Find<YCheckBox>(settings, "hqupsampling"));
    EXPECT_EQ(rig->GetProcessingOptions().highQualityOversampling, false);
    // Read before the click, as the test asks only that the box flips the option, whichever way it
    // stood.
    const bool sinc = rig->GetRampSet().sinc;
    Toggle(Find<YCheckBox>(settings, "sinc"));
    EXPECT_NE(rig->GetRampSet().sinc, sinc);

    Toggle(Find<YCheckBox>(settings, "TabletMode"));
    EXPECT_TRUE(windows.tabletMode);
    EXPECT_TRUE(YPluginConfiguration::GetTabletMode(false));
    Toggle(Find<YCheckBox>(settings, "showconfirmations"));
    EXPECT_FALSE(YPluginConfiguration::GetConfirmationEnabled());

    // Boxes are picked by their place: index 5 under "Channel" is mid/side, and index 3 under
    // "Modulator" is a block size of 8.
    Toggle(*Boxes(Find(settings, "Channel")).at(5));
    EXPECT_EQ(rig->GetProcessingOptions().channelMode, YChannelMode::MidSide);
    Toggle(*Boxes(Find(settings, "Modulator")).at(3));
    EXPECT_EQ(rig->GetMaxLFOBlockSize(), 8);

    EXPECT_FALSE(YPluginConfiguration::GetOnlinePresetExchange()) << "off, and now written as such";
    Toggle(Find<YCheckBox>(settings, "enableonlinepresetexchange"));
    EXPECT_TRUE(YPluginConfiguration::GetOnlinePresetExchange());
    // Switching the exchange on also gives the preset manager its address at once, and switching
    // it off empties it again, so no restart is needed for either.
    EXPECT_THAT(rig->GetPresets()->exchangeAddress.ToUtf8(), testing::EndsWith("/yonlinepresetexchange.php"));
    Toggle(Find<YCheckBox>(settings, "enableonlinepresetexchange"));
    EXPECT_TRUE(rig->GetPresets()->exchangeAddress.IsEmpty());
}

TEST_F(Settings, AFreshWindowShowsWhatTheProductHasNotWhatTheLastOneShowed)
{
    ProductRig rig(kSperrowTraits);
    {
        SettingsWindow settings(*rig);
        Show(settings);
        EXPECT_TRUE(Find<YCheckBox>(settings, "hqupsampling").IsChecked());
        settings.CloseWindow();
    }
    // Changed behind the window's back, after the first one has closed with its box checked. The
    // next window must read the product instead of a remembered state.
    rig->SetHighQualityUpsampling(false);

    SettingsWindow settings(*rig);
    Show(settings);
    EXPECT_FALSE(Find<YCheckBox>(settings, "hqupsampling").IsChecked());
    // Opening the window must not write anything either: a box restored as checked could have
    // switched the option on again.
    EXPECT_FALSE(rig->GetProcessingOptions().highQualityOversampling);
}

TEST_F(Settings, AsksForARestartWhenSurroundIsSwitched)
{
    ProductRig rig(kBrindossTraits);
    SettingsWindow settings(*rig);
    Show(settings);
    EXPECT_FALSE(Has(settings, "SurroundSettings"));
    // The last channel mode is offered but cannot be chosen while surround is off.
    EXPECT_FALSE(Boxes(Find(settings, "Channel")).back()->enabled);

    std::string caption;
    WhenWaiting([&] {
        caption = ActiveWindow().caption.ToUtf8();
        PressKey(YKey::Enter);
    });
    Toggle(Find<YCheckBox>(settings, "SurroundActivated"));
    EXPECT_EQ(caption, "Information");
    EXPECT_TRUE(YPluginConfiguration::GetSurround());
    // The configuration has changed, but the open window keeps the controls that it was built
    // with.
    EXPECT_FALSE(Has(settings, "SurroundSettings")) << "until the next window";
}

TEST_F(Settings, ChoosesTheSurroundChannels)
{
    YPluginConfiguration::SetSurround(true);
    ProductRig rig(kBrindossTraits);
    rig->SetChannelMode(YChannelMode::Surround);
    SettingsWindow settings(*rig);
    Show(settings);
    WhenWaiting([&] {
        YControl& surround = ActiveWindow();
        EXPECT_EQ(surround.name, "SurroundSettings");
        // A cell's name is its column followed by the channel: "517" would be channel 7 in the 5.1
        // column, and "717" is the same channel in the 7.1 column.
        EXPECT_FALSE(Has(surround, "517")) << "5.1 has no seventh channel";
        EXPECT_TRUE(Has(surround, "717"));
        // All channels start switched on, so one click on each switches all eight off. The window
        // is then left with Escape, which does not take the changes back.
        for (int channel = 1; channel <= 8; ++channel)
            Toggle(Find<YCheckBox>(surround, "check" + YString::FromInt(channel)));
        PressKey(YKey::Escape);
    });
    Click(Find(settings, "SurroundSettings"));
    for (int channel = 0; channel < 8; ++channel)
        EXPECT_FALSE(rig->GetProcessingOptions().surroundChannels[static_cast<std::size_t>(channel)]);
    // The saved settings hold one digit for each channel, here eight zeros.
    EXPECT_EQ(rig.Save().GetAttribute("SurroundChannelsEnable"), "00000000");

    // Another instance, whose channels are all on, shows its own whatever the last window left.
    ProductRig other(kBrindossTraits);
    other->SetChannelMode(YChannelMode::Surround);
    SettingsWindow::SurroundSettingsWindow surround(*other);
    Show(surround);
    for (int channel = 1; channel <= 8; ++channel)
        EXPECT_TRUE(Find<YCheckBox>(surround, "check" + YString::FromInt(channel)).IsChecked()) << channel;
}

TEST_F(Settings, CentresTheSurroundTableInItsColumns)
{
    ProductRig rig(kSebboltTraits);
    SettingsWindow::SurroundSettingsWindow surround(*rig);
    Show(surround);
    // The middle of a control on the screen. Halving whole coordinates can lose half a unit on
    // either side, which is why the comparison below allows a difference of 1.
    const auto centre = [&](const YString& name) {
        const YRect rect = ScreenRectOf(Find(surround, name));
        return (rect.left + rect.right) / 2;
    };
    // Each column's header and the cells under it, however wide their texts.
    for (const auto& [header, prefix, channels] : {std::tuple{"Number", "index", 8}, std::tuple{"5.1", "51", 6},
                                                   std::tuple{"6.1", "61", 7}, std::tuple{"7.1", "71", 8}})
    {
        for (int channel = 1; channel <= channels; ++channel)
            EXPECT_NEAR(centre(prefix + YString::FromInt(channel)), centre(header), 1) << prefix << channel;
    }
}

TEST_F(Settings, CopiesAndPastesTheCurrentSettings)
{
    ProductRig rig(kBrindossTraits);
    rig.Set("Wet", 0.3);
    rig->SetUpsamplingFactor(2);
    CopySettingsToClipboard(*rig);
    rig.Set("Wet", 0.8);
    rig->SetUpsamplingFactor(4);
    // Emptied after the two changes above, so that whatever is recorded afterwards comes from the
    // paste: the host has to learn of the pasted values.
    rig.host.automation.clear();
    PasteSettingsFromClipboard(*rig);
    EXPECT_NEAR(rig.Get("Wet"), 0.3, 1e-6);
    EXPECT_EQ(rig->GetProcessingOptions().oversamplingFactor, 4) << "the upsampling is not part of it";
    EXPECT_FALSE(rig.host.automation.empty());

    YClipboard::SetText("Not settings");
    rig.Set("Wet", 0.8);
    // A clipboard with plain text must leave the product alone. Wet stays at the 0.8 set just
    // before, not at the 0.3 of the earlier copy.
    PasteSettingsFromClipboard(*rig);
    EXPECT_NEAR(rig.Get("Wet"), 0.8, 1e-6);

    // Settings hold what a state may hold, and no more.
    CopySettingsToClipboard(*rig);
    YXMLItem huge;
    // Starts from a genuine copy and gives it a Wet of 0.3, so that only its size can be the
    // reason for a refusal. As many elements as the limit allows are added below the root, which
    // puts the whole above the limit.
    YClipboard::GetXML(YClipboard::RegisterFormat("YAudioPluginSettings"), huge);
    huge.SetAttribute("parameterWet", "0.3");
    for (int element = 0; element < xml_limits::kPluginState.elements; ++element)
        huge.AddSubItem("a");
    YClipboard::SetXML(YClipboard::RegisterFormat("YAudioPluginSettings"), huge);
    PasteSettingsFromClipboard(*rig);
    EXPECT_NEAR(rig.Get("Wet"), 0.8, 1e-6);
}
} // namespace

namespace
{
TEST_F(Settings, ExchangesPresetsAtOnceWhateverTheAutomaticExchangeSays)
{
    const LoopbackHttpServer server({HttpReply("", "500 Broken")});
    ProductRig rig(kBrindossTraits);
    SettingsWindow settings(*rig);
    Show(settings);
    std::string shown;
    WhenWaiting([&] {
        shown = (ActiveWindow().caption + ": " + Find<YControlContent>(ActiveWindow(), "Info").GetContent().GetText())
                    .ToUtf8();
        PressKey(YKey::Escape);
    });
    Click(Find(settings, "onlinepresetexchangenow"));
    Wait(100);
    // Stops the test if no request came, since the next line reads the first one.
    ASSERT_FALSE(server.GetRequests().empty());
    EXPECT_EQ(server.GetRequests()[0].GetPath(), "/yonlinepresetexchange.php");
    // Although the server answered, a status of 500 is reported as a server that could not be
    // accessed.
    EXPECT_EQ(shown, "Error: Could not access the preset exchange server.");
    EXPECT_TRUE(rig->GetPresets()->exchangeAddress.IsEmpty()) << "the automatic exchange stays off";
}

TEST_F(Settings, SaysHowManyPresetsTheExchangeAdded)
{
    const std::pair<std::string, std::string> cases[] = {
        {R"(<preset name="B" ExchangeIndex="1"/>)", "1 preset has been added."},
        {R"(<preset name="C" ExchangeIndex="2"/><preset name="D" ExchangeIndex="3"/>)", "2 presets have been added."},
    };
    ProductRig rig(kBrindossTraits);
    // One rig takes the presets of all cases, so their names and indexes differ from case to case.
    for (const auto& [presets, message] : cases)
    {
        // The exchange takes two replies: the first brings the presets, the second answers with "
        // ok".
        const LoopbackHttpServer server({Received(presets), HttpReply(" ok")});
        EXPECT_EQ(ExchangeNow(rig), message);
    }

    // In the user's language, however many there are.
    auto table = std::make_unique<YTranslationTable>();
    // The entry is the text with its placeholder, not a finished sentence, so one translation
    // serves every number: with two presets, {0} becomes 2.
    table->Add("{0} presets have been added.", {}, "{0} Vorlagen sind dazugekommen.");
    InstallTranslationTable(std::move(table));
    std::string shown;
    {
        const LoopbackHttpServer server(
            {Received(R"(<preset name="E" ExchangeIndex="4"/><preset name="F" ExchangeIndex="5"/>)"),
             HttpReply(" ok")});
        shown = ExchangeNow(rig);
    }
    // The table is installed for the whole program, so it is released as soon as the message has
    // been read, before later tests look for English texts.
    ReleaseTranslationTable();
    EXPECT_EQ(shown, "2 Vorlagen sind dazugekommen.");
}

TEST_F(Settings, AnExchangeWhoseWindowGoesMeanwhileStoresWhatItReceivedAndShowsNothing)
{
    // The window goes with its editor while the exchange looks the server up.
    ProductRig rig(kBrindossTraits);
    // Held by a pointer so that the callback can destroy the window while its button's click is
    // still running. The exchange must then finish without touching the window.
    auto settings = std::make_unique<SettingsWindow>(*rig);
    EXPECT_EQ(ExchangeNewPresetWhile(*settings, [&] { settings.reset(); }), "None");
    EXPECT_EQ(settings, nullptr);
    EXPECT_TRUE(HoldsNewPreset(rig->GetPresets()->GetStore()));
}

TEST_F(Settings, TheNoticesThatItShowsGoWithIt)
{
    // What each box tells, with the click that shows it.
    const std::pair<const char*, std::function<void(SettingsWindow&)>> notices[] = {
        {"restart", [this](SettingsWindow& window) { Toggle(Find<YCheckBox>(window, "SurroundActivated")); }},
        {"presets added",
         [this](SettingsWindow& window) {
             // The server has to live until the exchange is over, so it stays in scope through the
             // wait. The window may be gone when Click() returns and is not used again.
             const LoopbackHttpServer server({Received(R"(<preset name="B" ExchangeIndex="1"/>)"), HttpReply(" ok")});
             Click(Find(window, "onlinepresetexchangenow"));
             Wait(100);
         }},
    };
    ProductRig rig(kBrindossTraits);
    for (const auto& [notice, show] : notices)
    {
        SCOPED_TRACE(notice);
        auto settings = std::make_unique<SettingsWindow>(*rig);
        Show(*settings);
        std::string left;
        // The editor closes the window, as the host closes the plug-in, while the box waits.
        WhenWaiting([&] {
            EXPECT_EQ(ActiveWindow().caption, "Information");
            settings.reset();
            // A second script for the case that the box outlives its window: it notes the caption
            // and closes the box, so that the test fails below instead of waiting for ever.
            WhenWaiting([&] {
                left = ActiveWindow().caption.ToUtf8();
                PressKey(YKey::Escape);
            });
        });
        show(*settings);
        // When all is well, the box goes with its window and the second script never runs. It is
        // removed here so that it cannot act on the next notice's box.
        screen.ClearScript();
        EXPECT_EQ(settings, nullptr);
        EXPECT_EQ(left, "") << "the box stayed after its window had gone";
    }
}

/// The oscillator as a host has it, through the VST 2.4 or the VST 3 adapter.
class SettingsThroughInterface : public Settings, public testing::WithParamInterface<host::Format>
{
protected:
    HostedProduct product{kBrindossTraits};
};

TEST_P(SettingsThroughInterface, AnExchangeWhosePlugInTheHostClosesMeanwhileStoresWhatItReceivedAndTouchesNothingElse)
{
    // The host closes the plug-in, its editor's windows first, while the exchange looks the server up.
    std::unique_ptr<host::HostedPlugin> hosted = product.Create(GetParam());
    YQuillfernAudioEffectPlugin& plugin = *product.GetNewest();
    // A copy, not a reference: the plug-in and its preset manager are destroyed during the
    // exchange, and the store is still needed for the last check.
    const YPresetStore store = plugin.GetPresets()->GetStore();
    auto settings = std::make_unique<SettingsWindow>(plugin);
    EXPECT_EQ(ExchangeNewPresetWhile(*settings,
                                     [&] {
                                         // The window goes before the plug-in that it was made
                                         // for, as it would otherwise be left with a plug-in that
                                         // no longer exists.
                                         settings.reset();
                                         hosted.reset();
                                     }),
              "None");
    EXPECT_EQ(hosted, nullptr);
    EXPECT_TRUE(HoldsNewPreset(store));
}

INSTANTIATE_TEST_SUITE_P(Interfaces, SettingsThroughInterface, testing::Values(host::Format::Vst2, host::Format::Vst3),
                         HostedProduct::NameOf);

TEST_F(Settings, AnExchangeThatCannotReadTheStoreSaysSo)
{
    const LoopbackHttpServer server({HttpReply("", "500 Broken")});
    ProductRig rig(kBrindossTraits);
    const YString path = rig->GetPresets()->GetStore().GetStorePath();
    // Cut off in the middle of the second preset, so the file cannot be read as a whole although
    // its first entry is complete.
    const std::string damaged = R"(<any><preset name="Mine"/><preset name="Cut)";
    WriteTestFile(path, damaged);
    const std::string shown = ExchangeNow(rig);
    EXPECT_FALSE(shown.empty());
    // The server would fail as well, with its status of 500. The message must name the store's
    // trouble and not blame the server.
    EXPECT_EQ(shown.find("preset exchange server"), std::string::npos) << shown;
    // The damaged file stays as it was, byte for byte, so that the user's presets in it are not
    // overwritten by what an exchange would store.
    EXPECT_EQ(ReadTestFile(path), damaged);
    YFile::Delete(path);
}
} // namespace
