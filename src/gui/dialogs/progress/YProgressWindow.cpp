/*
 * Keeps a window painted and responsive while a long operation reports to it. A report stores the
 * value of one bar, ShowValues() carries the inner bars' shares outwards, and a round of messages
 * lets the window paint and take clicks. A confirmed cancel only sets a flag; the operation learns
 * of it when a check throws inside one of its own calls. The estimate of the times follows from
 * the first bar's position and `startedAt_`.
 */
#include "gui/dialogs/progress/YProgressWindow.h"

#include "core/math/Limit.h"
#include "core/math/Negligible.h"
#include "core/text/TextUtilities.h"
#include "gui/controls/buttons/YButton.h"
#include "gui/controls/labels/YPanelGradient.h"
#include "gui/controls/labels/YProgressBar.h"
#include "gui/dialogs/messages/YMessageDialogWindow.h"
#include "gui/window/control/YPanel.h"
#include "gui/window/layouts/YLayoutClient.h"
#include "gui/window/layouts/YLayoutOccupyBorder.h"
#include "gui/window/layouts/YLayoutSide.h"
#include "gui/window/system/YWindows.h"

namespace
{
constexpr int kMargin = 8;
constexpr int kStatisticsWidth = 250;
constexpr int kMessageHeight = 40;
constexpr YSize kMessageBorder{10, 10};
constexpr YSize kBarBorder{3, 3};

constexpr std::uint32_t kSecond = 1000;
constexpr std::uint32_t kMessageInterval = 100; ///< milliseconds

/// Up to this share of the work there is no estimate.
constexpr double kLeastFraction = 1e-8;

std::uint32_t Now()
{
    return YWindowSystem::Get().GetTime();
}

YContent ManyLines(const YString& text)
{
    return {text, TextLayoutFlags::VCenter};
}

// Takes whole seconds and the finished share. At 30 seconds and 0.25 the estimate is 30 / 0.25 =
// 120, which leaves 90; with no usable share both texts stay empty.
YString DescribeTimes(std::int64_t elapsed, double fraction)
{
    YString estimatedText;
    YString remainingText;
    if (fraction > kLeastFraction)
    {
        const auto estimated = static_cast<std::int64_t>(static_cast<double>(elapsed) / fraction);
        estimatedText = DurationText(estimated);
        remainingText = DurationText(estimated - elapsed);
    }
    return FormatText("Elapsed: {0}\nEstimated: {1}\nRemaining: {2}", DurationText(elapsed), estimatedText,
                      remainingText);
}
} // namespace

YProgressWindow::YProgressWindow(const YContent& message, YControl* owner, const YProgressOptions& options)
    : minimum_(options.minimum), maximum_(options.maximum), watchedOwner_(owner), startedAt_(Now())
{
    const YString title = options.caption.IsEmpty() ? TranslateText("Wait please...") : options.caption;
    CreateWindow(owner, title, true);
    standardCaptionButtons = YStandardButtons::Minimize;
    captionType = YCaptionType::None;
    metricBorders = true;
    resizableAcross = resizableDown = movable = false;
    closeOnEscape = cancelOnDeactivate = false;
    autoSaveState = false;
    adaptDone = false;

    AddHeader(title);
    AddLayout<YLayoutOccupyBorder>(kMargin, kMargin, kMargin, kMargin);
    AddCancelButton(options.cancellable);
    AddStatistics();
    AddLines(message, options.initial);
    // This call and the next reach through `lines_` and `statistics_`, so they have to follow
    // AddLines() and AddStatistics().
    SetBarCount(options.barCount);
    UpdateStatistics();
}

// `bar` indexes `lines_` directly, so it must lie within 0 to kMaxBars - 1. With a range of 0 to
// 100, a value of 130 is stored as 100.
void YProgressWindow::SetProgress(double value, int bar)
{
    CheckCancelled();
    Line& line = lines_[bar];
    value = LimitTo(value, minimum_, maximum_);
    if (value == minimum_)
        startedAt_ = Now();
    // A repeated value ends here: the inner bars keep their values and no messages are handled,
    // though the cancel check above has run.
    if (IsNegligible(value - line.value))
        return;

    line.value = value;
    for (int inner = bar + 1; inner < barCount_; ++inner)
        lines_[inner].value = minimum_;

    ShowValues();
    // A tight loop may report far more often than messages need handling: the first report does
    // it, later ones only when 100 milliseconds have passed.
    if (!messagesHandledAt_ || Now() - *messagesHandledAt_ >= kMessageInterval)
    {
        // Noted before the round, so that a handler that reports progress itself does not begin
        // another one at once.
        messagesHandledAt_ = Now();
        ProcessMessages();
    }
}

void YProgressWindow::AddProgress(double amount, int bar)
{
    SetProgress(lines_[bar].value + amount, bar);
}

void YProgressWindow::SetProgressLine(const YContent& content, int line)
{
    CheckCancelled();
    lines_[line].info->SetContent(content);
    ProcessMessages();
}

// All kMaxBars lines exist from the start and are only shown or hidden here, so the pointers in
// `lines_` stay good. A count of 0 becomes 1 and 9 becomes 4.
void YProgressWindow::SetBarCount(int count)
{
    const auto lock = LockForWriting();
    barCount_ = std::clamp(count, 1, kMaxBars);
    for (int index = 0; index < kMaxBars; ++index)
    {
        lines_[index].info->SetVisible(index < barCount_);
        lines_[index].bar->SetVisible(index < barCount_);
    }
    minimalSizeDetected = false;
    UpdateLayout();
}

bool YProgressWindow::IsCancelled() const noexcept
{
    return cancelled_ || IsOwnerGone() || !HasNativeWindow();
}

void YProgressWindow::CheckCancelled() const
{
    if (throwsOnCancel && IsCancelled())
        ThrowError("Processing has been cancelled.");
}

void YProgressWindow::UpdatePlacement()
{
    YControl::UpdatePlacement();
    StartTimer(kSecond);
    ShowValues();
}

void YProgressWindow::AddHeader(const YString& title)
{
    auto& header = AddChild<YPanelGradientBlack>("gradient", title);
    header.EditContent().SetMargins(kMargin, kMargin);
    header.font = YStdFont::Large3;
    header.layoutRatio.x = 100;
    AddLayout<YLayoutTop>().AddLoaded(header);
}

void YProgressWindow::AddCancelButton(bool isVisible)
{
    auto& button = AddChild<YButton>("cancel", YContent(TranslateText("Cancel"), YStdIcon::Cancel));
    button.visible = isVisible;
    button.onClick.Connect(this, &YProgressWindow::OnCancelClick);
    AddLayout<YLayoutBottom>().AddLoaded(button);
}

void YProgressWindow::AddStatistics()
{
    auto& container = AddChild<YContainer>("StatisticsContainer");
    AddLayout<YLayoutBottom>().AddLoaded(container);
    container.AddLayout<YLayoutLeft>().AddLoaded(container.AddChild<YStatic>("image", YStdBitmap::Notice));

    statistics_ = &container.AddChild<YStatic>("Statistics");
    statistics_->minimalClientSize.width = kStatisticsWidth;
    customStatistics_ = &container.AddChild<YStatic>("CustomStatistics", "", true);

    auto& row = container.AddLayout<YLayoutHorizontal>();
    row.AddLoaded(*statistics_);
    row.AddLoaded(*customStatistics_);
}

void YProgressWindow::AddLines(const YContent& message, double initial)
{
    auto& column = AddLayout<YLayoutVertical>();
    for (int index = 0; index < kMaxBars; ++index)
    {
        auto& info = AddChild<YStatic>("info", index == 0 ? message : YContent(""), true);
        info.layoutBorder = kMessageBorder;
        info.minimalClientSize.height = kMessageHeight;
        column.AddLoaded(info);

        const double value = index == 0 ? initial : minimum_;
        auto& bar = AddChild<YProgressBar>("progress", minimum_, maximum_);
        bar.layoutRatio.y = 0;
        bar.layoutBorder = kBarBorder;
        bar.SetValue(value);
        column.AddLoaded(bar);

        lines_.Add({&info, &bar, value});
    }
}

// Goes from the innermost bar outwards, since each bar adds the share that the next one has
// reached. With a range of 0 to 100, scales of 1, an outer value of 40 and an inner one of 50, the
// inner share is 0.5 and the outer bar shows 40.5. The stored values stay as reported, so repeated
// calls do not add up.
void YProgressWindow::ShowValues()
{
    double innerFraction = 0.0;
    for (int index = barCount_ - 1; index >= 0; --index)
    {
        const Line& line = lines_[index];
        line.bar->SetValue(line.value + scales[static_cast<std::size_t>(index)] * innerFraction);
        innerFraction = line.bar->GetPosition();
    }
    UpdateStatistics();
}

void YProgressWindow::UpdateStatistics()
{
    double fraction = lines_[0].bar->GetPosition();
    // Counts only the work done since the clock started: with a start at 0.5, a bar at 0.75 gives
    // 0.25 / 0.5 = 0.5. A start of 1 would divide by zero and is left out.
    if (!IsNegligible(startFraction - 1.0))
        fraction = LimitTo((fraction - startFraction) / (1.0 - startFraction), 0.0, 1.0);

    statistics_->SetContent(ManyLines(DescribeTimes((Now() - startedAt_) / kSecond, fraction)));
    if (!customStatistics.IsEmpty())
        customStatistics_->SetContent(ManyLines(customStatistics));
}

void YProgressWindow::ProcessMessages()
{
    UpdateWindow();
    YWindowSystem::Get().ProcessMessages();

    // The operation must not take another step on behalf of an owner that a handler has just destroyed.
    CheckCancelled();
}

// The question handles messages while it is open, so this window may be destroyed before the
// answer; `self` has to be tested before `cancelled_` is written. Throwing is left to
// CheckCancelled(), in the operation's own call.
void YProgressWindow::OnCancelClick()
{
    const YControlPointer self(this);
    const YString question = TranslateText("Are you sure you want to cancel the operation?");
    if (YMessageDialogWindow::AskQuestion(question, this, false) && self)
        cancelled_ = true;
}
