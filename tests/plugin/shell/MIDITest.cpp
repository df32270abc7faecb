#include "ProductTest.h"

#include "plugin/effect/midi/YMIDIControllers.h"
#include "support/ExpectError.h"

namespace
{
class MIDI : public ProductTest
{
protected:
    void LoadController(const std::string& attributes)
    {
        rig.Load("<settings ControllersEnabled='1'><Controllers><Controller4 Enabled='1' ParameterName='Dry' " +
                 attributes + "/></Controllers></settings>");
    }

    void LoadNoteController(const std::string& attributes)
    {
        rig.Load("<settings NoteControllersEnabled='1'><NoteControllers>"
                 "<NoteController0 Enabled='1' ParameterName='Dry' " +
                 attributes + "/></NoteControllers></settings>");
    }

    double After(int status, int first, int second = 0)
    {
        rig.SendMIDI(status, first, second);
        return rig.Get("Dry");
    }
};

TEST_F(MIDI, NotesAndPitchBendReachTheEffect)
{
    rig.SendMIDI(kNoteOn, 57, 100);
    EXPECT_NEAR(sound::DominantFrequency(rig.Render(0.5), kRate), 220.0, 0.1);
    rig.SendMIDI(kPitchBend, 0, 0);
    EXPECT_NEAR(sound::DominantFrequency(rig.Render(0.5), kRate), 196.0, 0.1);
}

TEST_F(MIDI, ControllersFollowOnlyTheirSourceAndChannel)
{
    const struct
    {
        const char* attributes;
        std::array<int, 3> message;
        double position;
    } cases[] = {
        {"", {kControlChange, 1, 127}, 1.0},
        {"", {kControlChange, 2, 127}, 0.0},
        {"Channel='5'", {kControlChange + 4, 1, 127}, 1.0},
        {"Channel='4'", {kControlChange + 4, 1, 127}, 0.0},
        {"Controller='128'", {kChannelPressure, 127}, 1.0},
        {"Controller='129'", {kPitchBend, 0, 64}, 0.5},
        {"Controller='131'", {kNoteOn, 60, 127}, 126.0 / 127.0},
        {"Invert='1'", {kControlChange, 1, 0}, 1.0},
        {"Value='0.1' Range='0.5'", {kControlChange, 1, 127}, 0.6},
        {"Value='0.1' FullRange='0'", {kControlChange, 1, 127}, 0.2},
        {"Value='0.1' MaxValue='0.3' FullRange='4'", {kControlChange, 1, 127}, 0.3},
    };
    for (const auto& [attributes, message, position] : cases)
    {
        LoadController(attributes);
        EXPECT_NEAR(After(message[0], message[1], message[2]), position, 1e-3) << attributes;
    }

    LoadController("Controller='131'");
    After(kNoteOn, 61, 127);
    EXPECT_GT(After(kNoteOff, 61, 0), 0.99);
    LoadController("Controller='130'");
    After(kNoteOn, 61, 127);
    EXPECT_EQ(After(kNoteOff, 61, 0), 0.0);

    rig->GetMIDIControllers()->controllersEnabled = false;
    EXPECT_EQ(After(kNoteOn, 61, 127), 0.0);
}

TEST_F(MIDI, NoteControllersTuneGateAndToggle)
{
    LoadNoteController("");
    const double a = std::log10(440.0 / 20.0) / 3.0;
    EXPECT_NEAR(After(kNoteOn, 57, 100), a, 1e-9);
    EXPECT_NEAR(After(kPitchBend, 0, 0), a - std::log10(2.0) / 36.0, 1e-5);
    const double released = After(kNoteOff, 57);
    EXPECT_EQ(After(kPitchBend, 0, 64), released);

    LoadNoteController("Mode='Switch' Logarithmic='0'");
    EXPECT_NEAR(After(kNoteOn, 57, 100), 420.0 / 19980.0, 1e-5);

    LoadNoteController("Mode='On/Off (all octaves)' Value='0.25'");
    EXPECT_EQ(After(kNoteOn, 61, 100), 0.0);
    EXPECT_EQ(After(kNoteOn, 60, 100), 1.0);
    EXPECT_EQ(After(kNoteOff, 60), 0.25);

    LoadNoteController("Mode='Switch'");
    EXPECT_EQ(After(kNoteOn, 60, 100), 0.0);
    EXPECT_EQ(After(kNoteOn, 48, 100), 1.0);
    EXPECT_EQ(After(kNoteOff, 48), 1.0);
    EXPECT_EQ(After(kNoteOn, 48, 100), 0.0);
}

TEST_F(MIDI, AKeyHeldThroughALoadStillBendsAndItsReleaseCounts)
{
    LoadNoteController("");
    After(kNoteOn, 57, 100);
    LoadNoteController("");
    const double bent = std::log10(440.0 / 20.0) / 3.0 - std::log10(2.0) / 36.0;
    EXPECT_NEAR(After(kPitchBend, 0, 0), bent, 1e-5);

    After(kNoteOff, 57);
    After(kNoteOn, 57, 100);
    EXPECT_NEAR(After(kPitchBend, 0, 0), bent, 1e-5);
}

TEST_F(MIDI, EveryControllerIsStoredAndOneLeftOutIsSwitchedOffKeepingItsSettings)
{
    LoadController("Controller='7' MaxValue='0.5'");
    YXMLItem state = rig.Save();
    const YXMLItem& list = state.GetRequiredSubItem("Controllers");
    ASSERT_EQ(list.GetSubItemCount(), YMIDIControllers::kCount);
    EXPECT_EQ(state.GetRequiredSubItem("NoteControllers").GetSubItemCount(), YMIDIControllers::kCount);
    EXPECT_THAT(ToText(list), testing::HasSubstr(R"(<Controller4 Controller="7" Enabled="1" FullRange="2" )"
                                                 R"(MaxValue="0.5" ParameterName="Dry")"));

    // Off and at its defaults, a record is stored all the same, once, in a reused item.
    rig.Set("MIDI controllers - Controller 5 Enabled", 0.0);
    rig.Set("MIDI controllers - Controller 5 MaxValue", 1.0);
    rig->Store(YXMLArchive::Storing(state));
    ASSERT_EQ(list.GetSubItemCount(), YMIDIControllers::kCount);
    EXPECT_THAT(ToText(list), testing::HasSubstr(R"(<Controller4 Controller="7" FullRange="2" MaxValue="1" )"));

    // An older state leaves out the records that are off: loaded without its sub-item, a record is switched off and
    // keeps the rest.
    rig.Set("MIDI controllers - Controller 5 Enabled", 1.0);
    rig.Set("MIDI controllers - Controller 5 Range", 0.25);
    rig.Set("MIDI note controllers - Note controller 2 Enabled", 1.0);
    rig.Set("MIDI note controllers - Note controller 2 Value", 0.75);
    state.GetRequiredSubItem("Controllers").RemoveNamedSubItems("Controller4");
    state.GetRequiredSubItem("NoteControllers").RemoveNamedSubItems("NoteController1");
    rig->Store(YXMLArchive::Loading(state));
    EXPECT_EQ(rig.Get("MIDI controllers - Controller 5 Enabled"), 0.0);
    EXPECT_EQ(rig.Get("MIDI controllers - Controller 5 Range"), 0.25);
    EXPECT_EQ(rig.Get("MIDI controllers - Controller 5 MaxValue"), 1.0);
    EXPECT_EQ(rig->GetMIDIControllers()->controllers[4].controller, 7);
    EXPECT_EQ(rig.Get("MIDI note controllers - Note controller 2 Enabled"), 0.0);
    EXPECT_EQ(rig.Get("MIDI note controllers - Note controller 2 Value"), 0.75);
}

TEST_F(MIDI, AssigningTakesEachControllerOnce)
{
    YMIDIControllers& controllers = *rig->GetMIDIControllers();
    for (int id = 0; id < YMIDIControllers::kCount; ++id)
        EXPECT_EQ(controllers.AssignMIDIController(rig->GetParameterID(id)), id);
    EXPECT_EQ(controllers.AssignMIDIController("wet"), 1);
    EXPECT_ERROR(controllers.AssignMIDIController("Other"), "Sorry, all controllers are already in use.", General);
    EXPECT_EQ(After(kControlChange, 1, 127), 1.0);
}

TEST_F(MIDI, EventsAreOfferedForLearning)
{
    std::vector<std::pair<int, int>> learned;
    YEventTarget window;
    const auto note = [&](const YOnItemParams<YMIDILearned>& event) {
        learned.emplace_back(event.item.channel, event.item.number);
    };
    rig->GetMIDIInput().onControllerLearned.Connect(&window, note);
    rig->GetMIDIInput().onNoteLearned.Connect(&window, note);

    rig.SendMIDI(kControlChange + 2, 20, 1);
    rig.SendMIDI(kNoteOn, 60, 1);
    YEventProcessor::Global().ProcessEvents();
    EXPECT_THAT(learned, testing::ElementsAre(std::pair{3, 20}, std::pair{1, 131}, std::pair{1, 60}));
}
} // namespace
