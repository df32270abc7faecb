// Every product's editor through the VST 3 adapter, in a host's window that keeps its size whatever the editor asks
// for: nothing of the editor is out of reach there, at either scale, also where the window is narrower than the
// caption's buttons.

#include "EveryProduct.h"
#include "gui/controls/scrolling/YScrollBar.h"
#include "gui/controls/scrolling/YWorkAreaScroller.h"
#include "gui/dialogs/InstallDialogs.h"
#include "gui/editors/InstallEditors.h"
#include "gui/lists/InstallLists.h"
#include "host/hosting/Vst3Plugin.h"
#include "plugin/core/editor/YEditor.h"
#include "plugin/shell/YQuillfernAudioEffectPlugin.h"
#include "products/compressor/HaldeenTraits.h"
#include "products/flanger/SperrowTraits.h"
#include "support/gui/styles/StyledTest.h"
#include "support/plugin/shell/HostedProduct.h"

#include <algorithm>
#include <optional>
#include <vector>

using namespace Vst3;

namespace
{
/// What the host does with a request for another size.
enum class Answer
{
    Refuses,         ///< answers kResultFalse and keeps its window
    TakesGivesLess,  ///< answers kResultOk, and then gives the view its window's size, which it keeps
    TakesGivesAsked, ///< answers kResultOk and gives the view the size asked for
};

/// The host's window around the view, of a fixed size unless it gives what the editor asks for.
class HostFrame final : public host::Lent<IPlugFrame>
{
public:
    Result resizeView(IPlugView* view, ViewRect* size) override
    {
        asked.push_back({size->right - size->left, size->bottom - size->top});
        if (answer == Answer::Refuses)
            return kResultFalse;
        if (answer == Answer::TakesGivesAsked)
            window = asked.back();
        // A request made while this one is under way goes nowhere.
        if (onAnswer)
            onAnswer();
        ViewRect given{0, 0, window.width, window.height};
        view->onSize(&given);
        return kResultOk;
    }

    Answer answer = Answer::Refuses;
    YEditorSize window;
    std::vector<YEditorSize> asked;
    std::function<void()> onAnswer;
};

struct Case
{
    const YProductTraits* product;
    int percent;
    Answer answer = Answer::Refuses;
};

std::string Describe(const Case& param)
{
    return std::string(param.product->name) + std::to_string(param.percent) +
           (param.answer == Answer::Refuses ? "Refused" : "TakenAndLessGiven");
}

void PrintTo(const Case& param, std::ostream* out)
{
    *out << Describe(param);
}

/// A window lower and narrower than every editor needs at 150 %, and than most at 100 %; wider than the caption's
/// buttons of every product at 100 %, and narrower than those of most at 150 %.
constexpr YEditorSize kHostWindow{480, 320};

class HostKeptWindow : public StyledTest, public testing::WithParamInterface<Case>
{
protected:
    HostKeptWindow() : StyledTest(GetParam().percent / 100.0)
    {
        InstallLists(windows.popups);
        InstallDialogs(windows.popups);
        InstallEditors(windows.popups);
    }

    ~HostKeptWindow() override
    {
        if (view_ != nullptr)
        {
            view_->removed();
            view_->release();
        }
    }

    /// Attaches the view as a host does, and then tells it the size of the host's window.
    void Attach()
    {
        frame.window = kHostWindow;
        frame.answer = GetParam().answer;
        view_ = Vst3().GetController().createView("editor");
        ASSERT_NE(view_, nullptr);
        ASSERT_EQ(view_->setFrame(&frame), kResultOk);
        ASSERT_EQ(view_->attached(&hostWindow_, "HWND"), kResultOk);
        Show(Editor());
        ViewRect window{0, 0, kHostWindow.width, kHostWindow.height};
        view_->onSize(&window);
        Wait(100);
    }

    host::Vst3Plugin& Vst3() { return dynamic_cast<host::Vst3Plugin&>(*hosted_); }
    YAudioPlugin::YEditor& Editor() { return *product_.GetNewest()->GetEditor(); }
    YWorkAreaScroller& Body() { return Find<YWorkAreaScroller>(Editor(), "EditorView"); }

    YEditorSize ReportedSize()
    {
        ViewRect rect{};
        EXPECT_EQ(view_->getSize(&rect), kResultOk);
        return {rect.right - rect.left, rect.bottom - rect.top};
    }

    /// Turns the wheel over the bar along the bottom until the caption's button lies wholly in the host's window.
    bool ScrollCaptionButtonIntoView(const YControl& button)
    {
        constexpr int kMostNotches = 100;
        const YRect window = ScreenRectOf(Editor());
        const auto inView = [&] { return window.Contains(ScreenRectOf(button)); };
        for (int notch = 0; notch < kMostNotches && !inView() && Body().GetHorizontalBar().visible; ++notch)
            Wheel(Body().GetHorizontalBar(), ScreenRectOf(button).left < window.left ? -1 : 1);
        return inView();
    }

    /// The editor has the host's size and reports it, each button of its caption comes into the host's window, and
    /// each control below it scrolls into its view there.
    void ExpectAllInTheHostsWindow()
    {
        EXPECT_EQ(Editor().GetCurrentSize(), (YSize{kHostWindow.width, kHostWindow.height}));
        EXPECT_EQ(ReportedSize(), kHostWindow);
        const WorkedControls controls = FindWorkedControls(Editor(), Body());
        for (const YControl* control : controls.others)
            EXPECT_TRUE(ScrollCaptionButtonIntoView(*control)) << control->GetQualifiedName().ToUtf8();
        EXPECT_GE(controls.others.size(), 2U);
        EXPECT_FALSE(controls.inPart.empty());
        ExpectEachInReach(controls.inPart, Body());
    }
    HostFrame frame;
    HostedProduct product_{*GetParam().product};

private:
    std::unique_ptr<host::HostedPlugin> hosted_ = product_.Create(host::Format::Vst3);
    IPlugView* view_ = nullptr;
    int hostWindow_ = 0; ///< stands for the host's system window
};

std::vector<Case> EveryProductAtBothScales()
{
    std::vector<Case> cases;
    for (const YProductTraits* product : kEveryProduct)
    {
        for (const int percent : {100, 150})
            cases.push_back({product, percent});
    }
    // The compressor's caption fits at 150 %, the flanger's does not.
    for (const YProductTraits* product : {&kHaldeenTraits, &kSperrowTraits})
        cases.push_back({product, 150, Answer::TakesGivesLess});
    return cases;
}

std::string NameOf(const testing::TestParamInfo<Case>& info)
{
    return Describe(info.param);
}

INSTANTIATE_TEST_SUITE_P(, HostKeptWindow, testing::ValuesIn(EveryProductAtBothScales()), NameOf);

TEST_P(HostKeptWindow, HasNothingOutOfReach)
{
    Attach();
    ExpectAllInTheHostsWindow();
    // The editor still asks for what it needs, where the window is too small for it, and then leaves the host alone.
    const bool small = Body().IsHeld();
    EXPECT_EQ(small, !frame.asked.empty());
    if (small)
    {
        EXPECT_GT(frame.asked.back().width * frame.asked.back().height, kHostWindow.width * kHostWindow.height);
    }
    const std::size_t asked = frame.asked.size();
    Wait(500);
    EXPECT_EQ(frame.asked.size(), asked);
}

/// The compressor, whose side-chain panel is collapsed while the side chain is off.
class CompressorInHostWindow : public HostKeptWindow
{
protected:
    void TogglePanel()
    {
        const YControl& collapse = Find(Find(Editor(), "sidechain"), "Collapse");
        ASSERT_TRUE(ScrollIntoView(collapse, Body()));
        Click(collapse);
        Wait(100);
    }
};

INSTANTIATE_TEST_SUITE_P(, CompressorInHostWindow,
                         testing::Values(Case{&kHaldeenTraits, 150}, Case{&kHaldeenTraits, 100}), NameOf);

TEST_P(CompressorInHostWindow, ShowsWholeOnceTheHostGivesWhatItAsksFor)
{
    Attach();
    ASSERT_TRUE(Body().IsHeld());
    const std::size_t asked = frame.asked.size();
    frame.answer = Answer::TakesGivesAsked;
    // A request that the editor makes while the host answers one does not reach the host, and says so.
    std::optional<bool> nested;
    frame.onAnswer = [&] {
        if (!nested)
            nested = product_.GetNewest()->GetHostInterface()->ChangeEditorSize(kHostWindow);
    };

    TogglePanel();
    ASSERT_FALSE(Find(Editor(), "sidechain").collapsed);
    ASSERT_GT(frame.asked.size(), asked);
    EXPECT_EQ(nested, false);
    EXPECT_FALSE(Body().IsHeld());
    EXPECT_FALSE(Editor().captionTextYields);
    const YSize whole = Editor().GetCurrentSize();
    EXPECT_EQ((YEditorSize{whole.width, whole.height}), frame.window);
    EXPECT_EQ(ReportedSize(), frame.window);
    EXPECT_EQ(frame.asked.back(), frame.window);
}
} // namespace
