/*
 * Loads a multi-parameter from short XML texts, moves it as a host would, and checks where the
 * driven parameter "Gain" ends up. The modes without time, plain and banks, are read straight
 * after the move, while switch and trigger strokes need Wait or RunBlock to advance them. Other
 * cases turn shown text back into positions, or store, reorder and reload the whole set.
 * Positions, and the values of "Gain", run from 0 to 1.
 */
#include "TestOwner.h"

namespace
{
class MultiParameter : public TestOwner
{
protected:
    // The attributes go to the multi-parameter itself, and the target text goes to the one
    // parameter that it drives.
    void LoadDrivingGain(const std::string& attributes, const std::string& target = "")
    {
        Load(macro, "<m " + attributes + R"(><Parameter ParameterName="Gain" )" + target + "/></m>");
    }

    /// With the bank values 0.25, 1 and 0.5.
    void LoadBanks(const std::string& attributes, const std::string& target = "")
    {
        Load(macro, R"(<m Mode="Banks" BankCount="3" )" + attributes + R"(><Parameter ParameterName="Gain" )" + target +
                        ">0000803E0000803F0000003F</Parameter></m>");
    }

    // Reads "Gain" at once, with no audio block in between, so for a switch or trigger the result
    // is where the stroke stood before the move.
    double Move(double position)
    {
        SetParameter(value, position);
        return GetParameter(kGain);
    }

    YMultiParameter& macro = multiParameters[0];
    const int value = Id("MultiParameter 1");
};

TEST_F(MultiParameter, ANewOneDrivesNothingAndKeepsWhatHostsSeeOfIt)
{
    // It has no target, so "Gain" stays at 0.25 although the multi-parameter itself goes to 1.
    EXPECT_EQ(Move(1.0), 0.25);
    YXMLItem stored = Store(multiParameters);
    EXPECT_EQ(stored.GetRequiredSubItem("MultiParameters").GetSubItemCount(), 4);

    // An empty element puts the value back to 0.5, so the 1.0 read below can only come from the
    // stored state.
    Load(multiParameters, "<s/>");
    EXPECT_EQ(GetParameter(value), 0.5);
    multiParameters.Serialize(YXMLArchive::Loading(stored));
    EXPECT_EQ(GetParameter(value), 1.0);
}

TEST_F(MultiParameter, BanksGlideOrSnap)
{
    LoadBanks("");
    EXPECT_EQ(Move(0.0), 0.25);
    // Three banks span two gaps: 0.75 * 2 = 1.5, halfway between the second bank (1) and the third
    // (0.5), which gives 0.75.
    EXPECT_EQ(Move(0.75), 0.75);
    EXPECT_EQ(Move(1.0), 0.5);
    EXPECT_EQ(Store(macro).GetSubItem(0).GetText(), "0000803E0000803F0000003F");

    LoadBanks("", R"(Interpolate="0")");
    // Without interpolation the nearest bank counts: 0.74 * 2 = 1.48 goes to the second, and 0.75
    // * 2 = 1.5 rounds up to the third.
    EXPECT_EQ(Move(0.74), 1.0);
    EXPECT_EQ(Move(0.75), 0.5);
}

TEST_F(MultiParameter, ASwitchGlidesAndTurnsRound)
{
    LoadDrivingGain(R"(Mode="Switch" SwitchTime="2" Value="0")");
    EXPECT_FALSE(multiParameters.UpdateSwitches());
    EXPECT_EQ(Move(0.6), 0.0);
    // The move to 0.6 lies in the upper half, so this call snaps the value to 1, while "Gain"
    // still has its two-second stroke ahead.
    EXPECT_TRUE(multiParameters.UpdateSwitches());
    EXPECT_EQ(GetParameter(value), 1.0);
    EXPECT_NEAR(Wait(1.0), 0.5, 1e-9);

    Move(0.4);
    // Turning round starts from where the stroke stands: 0.5 - 0.5 s / 2 s = 0.25. The way back up
    // to 1 then takes 1.5 s, which the wait of 1.6 s covers.
    EXPECT_NEAR(Wait(0.5), 0.25, 1e-9);
    Move(1.0);
    EXPECT_EQ(Wait(1.6), 1.0);
    EXPECT_FALSE(multiParameters.UpdateSwitches());

    macro.switchTime.real.value = 0.0;
    Move(0.0);
    // An empty block with null buffers must be harmless in the middle of a switch with no glide
    // time.
    RunBlock(nullptr, nullptr, 0);
    RunBlock();
    EXPECT_EQ(GetParameter(kGain), 0.0);
}

// On a switch's way, where a host moves the range of what it drives, the target glides across the host's next block
// beside the stroke, instead of jumping within the block's first short piece.
TEST_F(MultiParameter, ASwitchOnItsWayGlidesToARangeThatAHostMoved)
{
    constexpr int kPieces = 16;
    // A stroke of a minute, the longest, moves the target by about 1e-5 a piece.
    LoadDrivingGain(R"(Mode="Switch" SwitchTime="60" Value="0")");
    Move(1.0);
    Wait(0.1);
    // Where "Gain" stands after each piece of one of the host's blocks.
    const auto playHostBlock = [&] {
        std::vector<double> positions;
        const YLockGuard guard(GetProcessingLock());
        // The order matters: the host's block is announced first, then its full length is set, and
        // only then do the pieces run, all under the processing lock.
        multiParameters.BeginHostBlock();
        hostBlock.Begin(kPieces * kBlock);
        for (int piece = 0; piece < kPieces; ++piece)
        {
            hostBlock.Next(kBlock);
            multiParameters.Process(hostBlock);
            positions.push_back(GetParameter(kGain));
        }
        return positions;
    };
    const double before = GetParameter(kGain);
    SetParameter(Id("MultiParameter 1 - Value"), 0.75);
    const std::vector<double> glide = playHostBlock();
    // The second block starts after the glide has ended, so its last position serves as the goal
    // that the first block is measured against.
    const double after = playHostBlock().back();
    // Guards the division below, since a tiny distance would make the fractions meaningless.
    ASSERT_GT(std::abs(after - before), 0.1);
    for (int piece = 0; piece < kPieces; ++piece)
        EXPECT_NEAR((glide[piece] - before) / (after - before), (piece + 1.0) / kPieces, 0.01)
            << "after piece " << piece;
}

TEST_F(MultiParameter, ATriggerGoesUpAndBack)
{
    LoadDrivingGain(R"(Mode="Trigger" Value="0")");
    Move(1.0);
    EXPECT_NEAR(Wait(0.5), 0.5, 1e-9);
    EXPECT_EQ(GetParameter(value), 0.0);
    // The stroke takes 1 s each way. After 1.75 s in all it has gone up to 1 and 0.75 back down,
    // leaving 0.25.
    EXPECT_NEAR(Wait(1.25), 0.25, 1e-3);

    Move(1.0);
    // A new trigger on the way down climbs from 0.25 instead of restarting at 0. It peaks after
    // 0.75 s and is back at 0 after 1.75 s, within the 1.85 s waited.
    EXPECT_NEAR(Wait(0.25), 0.5, 1e-3);
    EXPECT_EQ(Wait(1.6), 0.0);
    EXPECT_FALSE(macro.IsGliding());
}

TEST_F(MultiParameter, ACycleOfTargetsEnds)
{
    // Each of the two drives the other, and each takes its text from its first target, so both
    // moving and formatting would recurse without end if the cycle were not cut. The text then
    // falls back to percent.
    Load(macro, R"(<m ValueMode="By first parameter"><Parameter ParameterName="MultiParameter 2"/></m>)");
    Load(multiParameters[1], R"(<m ValueMode="By first parameter"><Parameter ParameterName="MultiParameter 1"/>
                                   <Parameter ParameterName="Gain"/></m>)");
    EXPECT_EQ(Move(0.75), 0.75);
    EXPECT_EQ(macro.GetValueText(), "75.0%");
    EXPECT_NEAR(ParseParameterValueName(value, "50"), 0.5, 1e-9);
}

TEST_F(MultiParameter, TextFollowsTheModes)
{
    // Returns the position after the text is applied. Text that is not accepted leaves the
    // position alone, so some checks below rely on the one before.
    const auto type = [this](const char* text) {
        macro.SetValueFromText(text);
        return macro.value.real.value;
    };

    LoadDrivingGain("");
    EXPECT_EQ(type("25"), 0.25);
    EXPECT_EQ(GetParameterValueName(value), "25.0%");
    // Typing a text reports exactly one change to the host.
    EXPECT_EQ(host.automation, (std::vector<std::pair<int, double>>{{value, 0.25}}));

    // A host that asks what a text means moves nothing.
    EXPECT_DOUBLE_EQ(ParseParameterValueName(value, "80"), 0.8);
    EXPECT_EQ(GetParameter(value), 0.25);

    LoadDrivingGain(R"(ValueMode="By first parameter")", R"(FullRange="4" Value="0.6" MaxValue="0.2")");
    // The range runs backwards, from 60 units at position 0 to 20 at position 1, so 30 units lies
    // at (60 - 30) / 40 = 0.75. The 80 below is outside the range and changes nothing.
    EXPECT_NEAR(type("30"), 0.75, 1e-9);
    EXPECT_EQ(macro.GetValueText(), "30.0 units");
    EXPECT_EQ(macro.FormatValue(0.0), "60.0 units");
    EXPECT_NEAR(type("80"), 0.75, 1e-9);
    EXPECT_NEAR(type("20"), 1.0, 1e-9);

    LoadBanks("");
    // Bank numbers count from 1 and are limited to the last one, so 7 means bank 3. For 1.5 the
    // position is (1.5 - 1) / 2 = 0.25.
    EXPECT_EQ(type("7"), 1.0);
    EXPECT_EQ(type("1.5"), 0.25);
    EXPECT_EQ(macro.GetValueText(), "1.50");

    LoadBanks(R"(ValueMode="By first parameter")");
    EXPECT_EQ(type("100"), 0.5);
    // The banks reach down to 25 units only, so 10 is refused and the position stays at 0.5.
    EXPECT_EQ(type("10"), 0.5);
    EXPECT_EQ(macro.FormatValue(0.75), "75.0 units");
}

// The end of a range can show a rounded text whose own value lies just beyond it, as a stepped parameter shows the
// step that its end falls in.
TEST_F(MultiParameter, ATextShownOnlyAtAnEndReadsAsThatEnd)
{
    const auto type = [this](const char* text) {
        macro.SetValueFromText(text);
        return macro.value.real.value;
    };

    LoadDrivingGain(R"(ValueMode="By first parameter")", R"(FullRange="4" Value="0.2" MaxValue="0.59996")");
    // The end lies at 59.996 units and is shown rounded up, so a plain comparison of numbers would
    // put "60.0" outside the range.
    ASSERT_EQ(macro.FormatValue(1.0), "60.0 units");
    EXPECT_EQ(ParseParameterValueName(value, "60.0 units"), 1.0);
    EXPECT_EQ(type("60.0 units"), 1.0);
    EXPECT_EQ(type("20"), 0.0);
    EXPECT_EQ(type("61"), 0.0) << "beyond the end, and never shown";

    Load(macro, R"(<m Mode="Banks" BankCount="3" ValueMode="By first parameter"><Parameter ParameterName="Gain">)"
                "0000803E61FD7F3F0000003F</Parameter></m>");
    // Here the rounded text belongs to a bank in the middle, so the ends of the position range are
    // not the only places to look.
    ASSERT_EQ(macro.FormatValue(0.5), "100.0 units");
    EXPECT_EQ(type("100.0 units"), 0.5);
    EXPECT_EQ(type("25"), 0.0);
    EXPECT_EQ(type("10"), 0.0);
}

TEST_F(MultiParameter, TheSearchEndsOnASteppedShape)
{
    LoadDrivingGain(R"(ValueMode="By first parameter")");
    YParameterToEdit& target = macro.GetTarget(0);
    target.shape.points.First().type = YEnvelopePointType::Stairs;
    target.shapeEnabled = true;
    // The shape is rebuilt after its points were edited directly.
    target.RebuildShape();
    // With steps, no position need show the wanted number, so a search that waits for a match has
    // to give up and return no value.
    EXPECT_FALSE(macro.ParseValue("37.123"));
}

TEST_F(MultiParameter, LoadingLimitsEveryNumber)
{
    LoadDrivingGain(R"(Mode="Banks" Value="1e9" DefaultValue="-3" SwitchTime="1e9" BankCount="1000")");
    EXPECT_EQ(macro.value.real.value, 1.0);
    EXPECT_EQ(macro.value.real.defaultValue, 0.0);
    EXPECT_EQ(macro.switchTime.real.value, 60.0);
    EXPECT_EQ(macro.bankCount, 32);
    EXPECT_EQ(Move(1.0), 0.5);

    // Numbers too large for a double are replaced, not limited: the value takes the default of
    // 0.25 and the switch time becomes 1. A negative bank count leaves one bank, so the text is
    // "1.00" at any position and each number typed parses to 0.
    LoadDrivingGain(R"(Mode="Banks" Value="1e999" DefaultValue="0.25" SwitchTime="1e999" BankCount="-5")");
    EXPECT_EQ(macro.value.real.value, 0.25);
    EXPECT_EQ(macro.switchTime.real.value, 1.0);
    EXPECT_EQ(macro.GetValueText(), "1.00");
    EXPECT_EQ(macro.ParseValue("3"), 0.0);
}

TEST_F(MultiParameter, TheSetStoresReordersAndResets)
{
    Load(multiParameters, R"(<s><MultiParameters>
        <MultiParameter0 Name="A" Group="G" Info="I" Mode="switch" Value="0.7" ParameterName="Tone"/>
        <MultiParameter2 Name="C" ParameterName="Mix"/></MultiParameters></s>)");
    EXPECT_TRUE(macro.IsOn());

    // Moves the first entry to the end and the others up by one, so "C" goes from index 2 to 1.
    // The value travels along, while `macro` still refers to the first place.
    multiParameters.Reorder(0, 3);
    EXPECT_EQ(multiParameters[1].name, "C");
    EXPECT_EQ(GetParameter(Id("MultiParameter 4")), 0.7);

    YXMLItem stored = Store(multiParameters);
    const YXMLItem& list = stored.GetRequiredSubItem("MultiParameters");
    EXPECT_EQ(list.GetSubItemCount(), 4) << "those that drive nothing too";
    EXPECT_EQ(list.GetRequiredSubItem("MultiParameter3").GetAttribute("Info"), "I");

    macro.CopyFrom(multiParameters[3]);
    EXPECT_EQ(macro.GetTarget(0).parameterIndex, kTone);
    EXPECT_EQ(GetParameter(value), 0.7);

    // The first place was empty when the set was stored, so loading has to clear the copy made
    // above, not merely skip the entry.
    multiParameters.Serialize(YXMLArchive::Loading(stored));
    EXPECT_FALSE(macro.IsInUse());
    EXPECT_EQ(macro.name, "");
    EXPECT_EQ(GetParameter(value), 0.5);
}
} // namespace
