// The measuring products as a host loads them: with a known signal playing, their real editors, idled by the host,
// show the true readings. This program cannot ask the library's controls for their texts, so it reads them off the
// library's window: its own twin of the product, built from the same code and style, tells where a reading shows and
// draws every text that the reading could show; the one drawn as the library shows it is what the library reads.
// The twin also tells where to click in the library's window, as a user would: on the pitch corrector's piano, and
// into the notepad's field, whose text its states then hold.

#include "gui/controls/buttons/YButton.h"
#include "gui/controls/labels/YStatic.h"
#include "gui/controls/piano/YPiano.h"
#include "gui/graphics/bitmaps/YBitmap.h"
#include "gui/meters/YBarMeter.h"
#include "gui/meters/YPeakMeter.h"
#include "host/hosting/EditorWindow.h"
#include "host/hosting/PluginLibrary.h"
#include "plugin/core/editor/YEditor.h"
#include "plugin/hosts/win32/BuiltLibraries.h"
#include "products/loudness/KrellumTraits.h"
#include "products/notepad/HobrinthTraits.h"
#include "products/pitch/IlderockEditor.h"
#include "products/pitch/IlderockTraits.h"
#include "products/scope/VaddickTraits.h"
#include "products/tuner/PelgrandEditor.h"
#include "products/tuner/PelgrandTraits.h"
#include "products/tuner/TunerNote.h"
#include "support/SoundMeasurement.h"
#include "support/TestSignals.h"
#include "support/gui/styles/StyledTest.h"
#include "support/plugin/shell/ProductRig.h"

#include <gmock/gmock.h>

#include <cmath>
#include <optional>
#include <windows.h>

// After the framework's headers, as it brings the system's, whose macros would rename the framework's functions.
#include "plugin/hosts/win32/EditorTicks.h"

using host::Format;

namespace
{
constexpr double kRate = 48000.0;
constexpr int kSilenceValue = 1000; ///< what ReadNumber() answers for "silence"

double FromDecibels(double decibels)
{
    return std::pow(10.0, decibels / 20.0);
}

/// A 1 kHz sine of that peak level for that long, on each channel.
host::Channels Tone(double leftDecibels, double rightDecibels, double seconds)
{
    const int frames = sound::Frames(seconds, kRate);
    return {sound::Sine(1000.0, kRate, frames, FromDecibels(leftDecibels)),
            sound::Sine(1000.0, kRate, frames, FromDecibels(rightDecibels))};
}

/// Plays the channels one after another.
void Play(host::HostedPlugin& plugin, const host::Channels& channels)
{
    host::Render(plugin, channels, static_cast<int>(channels.front().size()));
}

/// A product's library with its editor open in a host's window, beside its twin.
class LibraryReadings : public StyledTest, public testing::WithParamInterface<Format>
{
protected:
    explicit LibraryReadings(const YProductTraits& traits) : twin_(traits), library_(GetLibraryPath(traits.name))
    {
        plugin_->Start(kRate);
        Show(twin_.OpenEditor());
        window_.emplace(*plugin_);
        Idle();
    }
    ~LibraryReadings() override
    {
        window_.reset();
        twin_->DestroyEditor();
    }

    /// Until the editor has taken in what was played or done on an update tick of its own, and painted it.
    void Idle() { EXPECT_TRUE(RunUpdateTicks(*window_, 2)) << "the editor never ticked"; }

    host::HostedPlugin& Plugin() { return *plugin_; }

    /// The library's parameter of that full name, numbered as its twin numbers it; VST 2.4 shortens long names.
    int Parameter(const std::string& name) const { return twin_.Find(YString::FromUtf8(name)); }

    /// The control of that name in the twin's editor, whose counterpart in the library's is to be read.
    template <typename T = YControl>
    T& Twin(const YString& name)
    {
        return Find<T>(TwinEditor(), name);
    }
    YControl& TwinEditor() { return static_cast<YControl&>(*twin_->GetEditor()); }

    /// The first of `candidates` that the twin's `control`, given it by `show`, draws as the library's window shows
    /// the same place; none if none does.
    template <typename Show>
    std::optional<YString> Read(YControl& control, const std::vector<YString>& candidates, Show show)
    {
        const YBitmap shown = window_->Capture();
        const YPoint corner = control.GetScreenOrigin() - TwinEditor().GetScreenOrigin();
        const YSize size = control.GetCurrentSize();
        const bool inside = corner.x >= 0 && corner.y >= 0 && corner.x + size.width <= shown.GetWidth() &&
                            corner.y + size.height <= shown.GetHeight();
        EXPECT_TRUE(inside) << "the library's editor is smaller than its twin";
        if (!inside)
            return std::nullopt;
        for (const YString& candidate : candidates)
        {
            show(candidate);
            screen.Settle();
            const YBitmap& drawn = screen.GetScreenPicture(TwinEditor());
            const YPoint inTwin = control.positionInWindow;
            if (SameColours(shown, corner, drawn, inTwin, size))
                return candidate;
        }
        return std::nullopt;
    }

    /// A number with one decimal between `low` and `high`, or kSilenceValue for "silence", that a text button shows.
    std::optional<double> ReadNumber(YButton& button, double low, double high)
    {
        std::vector<YString> candidates{"silence"};
        for (int tenths = static_cast<int>(std::lround(low * 10.0)); tenths <= std::lround(high * 10.0); ++tenths)
            candidates.push_back(YString::FromDouble(tenths / 10.0, 1));
        const TextLayoutFlags flags = button.GetContent()->textFlags;
        const std::optional<YString> text =
            Read(button, candidates, [&](const YString& shown) { button.SetContent(YContent(shown, flags)); });
        if (!text)
            return std::nullopt;
        return *text == "silence" ? kSilenceValue : YString::ParseDouble(*text);
    }

    /// The caption of a meter's first bar.
    std::optional<double> ReadBar(const YString& meter, double low, double high)
    {
        return ReadNumber(*Twin<YPeakMeter::Item>(meter).GetChannelBar(0).GetTextButton(), low, high);
    }

    /// A click of the left button on the library's editor where the twin's `control` has `point`, and a few idle ticks.
    void Click(YControl& control, YPoint point)
    {
        const YPoint at = control.GetScreenOrigin() - TwinEditor().GetScreenOrigin() + point;
        const LPARAM where = MAKELPARAM(at.x, at.y);
        const auto editor = static_cast<HWND>(window_->GetEditorHandle());
        SendMessageW(editor, WM_MOUSEMOVE, 0, where);
        SendMessageW(editor, WM_LBUTTONDOWN, MK_LBUTTON, where);
        SendMessageW(editor, WM_LBUTTONUP, 0, where);
        Idle();
    }

    /// Each character pressed on the library's editor, a line break as the Enter key.
    void Type(const std::u16string& text)
    {
        const auto editor = static_cast<HWND>(window_->GetEditorHandle());
        for (const char16_t character : text)
        {
            if (character == u'\n')
            {
                SendMessageW(editor, WM_KEYDOWN, VK_RETURN, 0);
                SendMessageW(editor, WM_KEYUP, VK_RETURN, 0);
            }
            else
            {
                SendMessageW(editor, WM_CHAR, character, 0);
            }
        }
        Idle();
    }

    /// Closes the library's editor and opens it again, as a host does when its user shuts and reopens the window.
    void Reopen()
    {
        window_.reset();
        window_.emplace(*plugin_);
        Idle();
    }

    /// The read-out below a meter's bars.
    std::optional<double> ReadOut(const YString& meter, double low, double high)
    {
        return ReadNumber(*Twin<YPeakMeter::Item>(meter).GetReadOut(), low, high);
    }

private:
    static bool SameColours(const YBitmap& first, YPoint firstCorner, const YBitmap& second, YPoint secondCorner,
                            YSize size)
    {
        for (int y = 0; y < size.height; ++y)
        {
            for (int x = 0; x < size.width; ++x)
            {
                const YColor a = first.GetColorAt(firstCorner.x + x, firstCorner.y + y);
                const YColor b = second.GetColorAt(secondCorner.x + x, secondCorner.y + y);
                if (a.red != b.red || a.green != b.green || a.blue != b.blue)
                    return false;
            }
        }
        return true;
    }

    ProductRig twin_;
    host::PluginLibrary library_;
    std::unique_ptr<host::HostedPlugin> plugin_ = library_.Create(GetParam());
    std::optional<host::EditorWindow> window_;
};

class KrellumLibrary : public LibraryReadings
{
protected:
    KrellumLibrary() : LibraryReadings(kKrellumTraits) {}
};
INSTANTIATE_TEST_SUITE_P(, KrellumLibrary, testing::Values(Format::Vst2, Format::Vst3));

TEST_P(KrellumLibrary, ShowsTheLoudnessOfTheTechnicalCases)
{
    // Twenty seconds of a stereo 1 kHz sine at -20 dBFS and twenty at -30 dBFS: the range is 10 LU, and the integrated
    // loudness the gated mean of -20 and -30 LUFS, -22.6 LUFS, shown against -23 LUFS.
    Play(Plugin(), Tone(-20.0, -20.0, 20.0));
    Play(Plugin(), Tone(-30.0, -30.0, 20.0));
    Idle();
    EXPECT_THAT(ReadBar("Peak", -40.0, 0.0), testing::Optional(testing::DoubleNear(-20.0, 0.05)));
    EXPECT_THAT(ReadBar("True peak", -40.0, 0.0), testing::Optional(testing::DoubleNear(-20.0, 0.1)));
    EXPECT_THAT(ReadBar("Momentary", -20.0, 10.0), testing::Optional(testing::DoubleNear(-7.0, 0.1)));
    EXPECT_THAT(ReadBar("Short-term", -20.0, 10.0), testing::Optional(testing::DoubleNear(-7.0, 0.1)));
    EXPECT_THAT(ReadBar("Integrated", -20.0, 10.0), testing::Optional(testing::DoubleNear(0.4, 0.1)));
    EXPECT_THAT(ReadBar("Range", 0.0, 20.0), testing::Optional(testing::DoubleNear(10.0, 1.0)));
}

class VaddickLibrary : public LibraryReadings
{
protected:
    VaddickLibrary() : LibraryReadings(kVaddickTraits) {}
};
INSTANTIATE_TEST_SUITE_P(, VaddickLibrary, testing::Values(Format::Vst2, Format::Vst3));

TEST_P(VaddickLibrary, ShowsThePeaksMidSideAndLoudnessOfTheOutput)
{
    // -20 dBFS on the left and -26 dBFS on the right, in phase: the mid peaks at -22.5 dBFS, and the loudness is
    // 10 log10((0.01 + 0.0025) / 2) = -22.0 LUFS, 1.0 LU above -23 LUFS.
    Play(Plugin(), Tone(-20.0, -20.0 - 20.0 * std::log10(2.0), 5.0));
    Idle();
    EXPECT_THAT(ReadOut("Peak", -40.0, 0.0), testing::Optional(testing::DoubleNear(-20.0, 0.05)));
    EXPECT_THAT(ReadOut("True", -40.0, 0.0), testing::Optional(testing::DoubleNear(-20.0, 0.1)));
    EXPECT_THAT(ReadOut("M/S", -40.0, 0.0), testing::Optional(testing::DoubleNear(-22.5, 0.05)));
    EXPECT_THAT(ReadOut("LU", -20.0, 10.0), testing::Optional(testing::DoubleNear(1.0, 0.1)));
}

class PelgrandLibrary : public LibraryReadings
{
protected:
    PelgrandLibrary() : LibraryReadings(kPelgrandTraits) {}
};
INSTANTIATE_TEST_SUITE_P(, PelgrandLibrary, testing::Values(Format::Vst2, Format::Vst3));

TEST_P(PelgrandLibrary, ShowsTheNoteCentsAndFrequencyOfASine)
{
    constexpr double kBase = 440.0;
    for (const double cents : {12.0, -31.0})
    {
        // A4, or E4 the second time.
        const int semitones = cents > 0.0 ? 0 : -5;
        const double frequency = kBase * std::pow(2.0, (semitones + cents / 100.0) / 12.0);
        const sound::Signal sine = sound::Sine(frequency, kRate, sound::Frames(1.0, kRate), 0.25);
        Play(Plugin(), {sine, sine});
        Idle();

        // Every markup for frequencies within 10 cents of the sine's, each with its note, cents and history.
        auto& display = Twin<YStatic>("Log");
        const YString history = "A"; // the E is too far out of tune to be kept
        std::vector<YString> candidates;
        std::vector<double> frequencies;
        for (int step = -100; step <= 100; ++step)
        {
            const double candidate = frequency * std::pow(2.0, step / 10.0 / 1200.0);
            const YString markup = PelgrandEditor::FormatDisplay(TunerNote::Find(candidate, kBase), candidate, history);
            if (candidates.empty() || candidates.back() != markup)
            {
                candidates.push_back(markup);
                frequencies.push_back(candidate);
            }
        }
        const std::optional<YString> shown =
            Read(display, candidates, [&](const YString& markup) { display.SetContent(YContent::FromSTML(markup)); });
        ASSERT_TRUE(shown.has_value()) << "a note near " << frequency << " Hz";
        const auto index = static_cast<std::size_t>(std::ranges::find(candidates, *shown) - candidates.begin());
        EXPECT_NEAR(1200.0 * std::log2(frequencies[index] / frequency), 0.0, 2.0) << shown->ToUtf8();
    }
}

class IlderockLibrary : public LibraryReadings
{
protected:
    IlderockLibrary() : LibraryReadings(kIlderockTraits) {}
};
INSTANTIATE_TEST_SUITE_P(, IlderockLibrary, testing::Values(Format::Vst2, Format::Vst3));

TEST_P(IlderockLibrary, ShowsTheNoteChosenForASineAndHowFarInputAndOutputLieFromIt)
{
    // A4 thirty cents sharp, which the corrector pulls down to A4.
    const sound::Signal sine = sound::Sine(440.0 * std::pow(2.0, 0.3 / 12.0), kRate, sound::Frames(1.0, kRate), 0.5);
    Play(Plugin(), {sine, sine});
    Idle();
    constexpr int kA4 = 57;
    auto& indicator = Twin<YStatic>("Log");
    std::vector<YString> candidates;
    std::vector<std::pair<int, int>> deviations;
    for (int input = 20; input <= 40; ++input)
    {
        for (int output = -10; output <= 10; ++output)
        {
            candidates.push_back(IlderockEditor::FormatIndicator(
                {.inputNote = kA4 + input / 100.0, .outputNote = kA4 + output / 100.0, .targetNote = kA4}));
            deviations.emplace_back(input, output);
        }
    }
    const std::optional<YString> shown =
        Read(indicator, candidates, [&](const YString& markup) { indicator.SetContent(YContent::FromSTML(markup)); });
    ASSERT_TRUE(shown.has_value());
    const auto [input, output] =
        deviations[static_cast<std::size_t>(std::ranges::find(candidates, *shown) - candidates.begin())];
    EXPECT_NEAR(input, 30, 2);
    EXPECT_NEAR(output, 0, 5);
}

TEST_P(IlderockLibrary, AKeyClickedInItsEditorLeavesItsNoteOutOfWhatIsSungAndTellsTheHost)
{
    Plugin().SetParameter(Parameter("Automatic tuning - Depth"), 1.0);
    Plugin().SetParameter(Parameter("Automatic tuning - Speed"), 1.0);
    // The frequency that the library makes of a voice that sings at 450 Hz, between A4 and A#4 and nearer to A.
    const auto corrected = [&] {
        const sound::Signal voice = sound::Harmonics(450.0, kRate, sound::Frames(1.0, kRate), {0.4, 0.2});
        const host::Channels heard = host::Render(Plugin(), {voice, voice}, static_cast<int>(voice.size()));
        return sound::DominantFrequency(sound::Settled(heard[0]), kRate);
    };
    EXPECT_NEAR(corrected(), 440.0, 2.0);

    constexpr int kA = 9;
    auto& piano = Twin<YPiano>("piano");
    std::optional<YPoint> key;
    for (int y = piano.size.height - 1; y >= 0 && !key; --y)
    {
        for (int x = 0; x < piano.size.width && !key; ++x)
        {
            if (piano.KeyAt({x, y}) == kA)
                key = YPoint{x, y};
        }
    }
    ASSERT_TRUE(key.has_value());
    Click(piano, *key);
    const int noteA = Plugin().FindParameter("A");
    ASSERT_GE(noteA, 0);
    EXPECT_EQ(Plugin().GetParameter(noteA), 0.0) << "the host hears of the note";
    EXPECT_NEAR(corrected(), 466.16, 2.0) << "the nearest note left is A#";
}

class HobrinthLibrary : public LibraryReadings
{
protected:
    HobrinthLibrary() : LibraryReadings(kHobrinthTraits) {}

    /// The note that the library's state holds, read by the same product loaded here.
    std::string Note()
    {
        ProductRig reader(kHobrinthTraits);
        EXPECT_TRUE(reader->LoadState(Plugin().GetState()));
        return reader.Save().GetAttribute("Text").ToUtf8();
    }
};
INSTANTIATE_TEST_SUITE_P(, HobrinthLibrary, testing::Values(Format::Vst2, Format::Vst3));

TEST_P(HobrinthLibrary, KeepsLinesTypedInItsEditorThroughItsStateAndAReopenedEditor)
{
    const std::vector<uint8_t> empty = Plugin().GetState();
    const std::string typed = "Premi\u00E8re prise\n\u00E0 refaire, Stra\u00DFe";
    Click(Twin("Edit"), {20, 8});
    Type(u"Premi\u00E8re prise\n\u00E0 refaire, Stra\u00DFe");
    EXPECT_EQ(Note(), typed);
    const std::vector<uint8_t> state = Plugin().GetState();

    // The reopened editor holds the text: what is typed there goes on after it.
    Reopen();
    Type(u"!");
    EXPECT_EQ(Note(), typed + "!");

    // States loaded while the editor is open replace what it shows, and closing it keeps the last one.
    ASSERT_TRUE(Plugin().SetState(empty));
    Idle();
    EXPECT_EQ(Note(), "");
    ASSERT_TRUE(Plugin().SetState(state));
    Idle();
    Reopen();
    EXPECT_EQ(Note(), typed);
}
} // namespace
