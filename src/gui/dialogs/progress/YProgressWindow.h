#pragma once

#include "gui/window/content/YContent.h"
#include "gui/window/control/YControl.h"
#include "gui/window/control/YOwnerWatch.h"

#include <array>
#include <optional>

class YProgressBar;
class YStatic;

struct YProgressOptions
{
    // The range of every bar
    double minimum = 0.0;
    double maximum = 100.0;

    double initial = 0.0; ///< of the first bar
    bool cancellable = true;
    int barCount = 1;
    YString caption; ///< empty for "Wait please..."
};

/// Shows how far a long operation on the user-interface thread has come, and keeps all windows alive meanwhile.
///
///     YProgressWindow progress(TranslateText("Importing"), this, {.maximum = fileCount});
///     progress.ShowNow();
///     for (const YString& file : files)
///     {
///         Import(file);
///         progress.AddProgress(1);
///     }
///
/// Reporting handles messages, so any handler may run. Once the user has cancelled, or the owner has been destroyed,
/// it throws YException. Bar 0 is the outermost; each further one shows the present step of the bar above it.
class YProgressWindow final : public YControl
{
public:
    static constexpr int kMaxBars = 4;

    YProgressWindow(const YContent& message, YControl* owner, const YProgressOptions& options = {});

    /// Clamps the value and resets the bars below. The minimum restarts the clock.
    void SetProgress(double value, int bar = 0);
    void AddProgress(double amount, int bar = 0);

    /// Replaces the message above a bar.
    void SetProgressLine(const YContent& content, int line = 0);

    /// Limited to 1..kMaxBars.
    void SetBarCount(int count);

    /// Once the user has cancelled, or the owner or this window has gone.
    bool IsCancelled() const noexcept;

    /// Once the owner that it was given has been destroyed, as when a host closes the plug-in with its editor.
    bool IsOwnerGone() const noexcept { return watchedOwner_.HasGone(); }

    /// Only once the user has confirmed the cancel: for work that finishes what it has begun, for whoever comes
    /// after, once its owner has gone.
    bool IsCancelledByUser() const noexcept { return cancelled_; }

    /// Paints and handles the messages that wait, at once. Throws as CheckCancelled() does.
    void HandleMessages() { ProcessMessages(); }

    /// Throws YException if the operation is cancelled, unless `throwsOnCancel` is clear.
    void CheckCancelled() const;

    YStretch GetStretchDirections() const override { return YStretch::None; }
    void UpdatePlacement() override;

    /// Advances the times.
    void Redraw() override { UpdateStatistics(); }

    bool throwsOnCancel = true;
    std::array<double, kMaxBars> scales{1.0, 1.0, 1.0, 1.0}; ///< what the whole of the next bar adds to each
    double startFraction = 0.0;                              ///< of the first bar, when the clock started
    YString customStatistics;                                ///< shown beside the times

private:
    struct Line
    {
        YStatic* info = nullptr;
        YProgressBar* bar = nullptr;
        double value = 0.0; ///< as reported, without the share of the bars below
    };

    void AddHeader(const YString& title);
    void AddCancelButton(bool isVisible);
    void AddStatistics();
    void AddLines(const YContent& message, double initial);

    void ShowValues();
    void UpdateStatistics();
    void ProcessMessages();
    void OnCancelClick();

    double minimum_;
    double maximum_;
    YArray<Line> lines_;
    int barCount_ = 1;
    YStatic* statistics_ = nullptr;
    YStatic* customStatistics_ = nullptr;

    bool cancelled_ = false;
    YOwnerWatch watchedOwner_;

    // Times of the window system
    std::uint32_t startedAt_;
    std::optional<std::uint32_t> messagesHandledAt_;
};
