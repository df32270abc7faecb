#pragma once

#include "dsp/signal/generator/Wave.h"
#include "gui/window/control/YControl.h"

#include <memory>

class YSignalGenerator;

/// Draws one period of a signal generator's wave. Given a drag target, a number in -1..1 such as the generator's
/// phase, it lets the user shift it: a drag across the whole width moves it by 1, a wheel notch by 0.01, and a
/// double click sets it to 0. Each change posts `onChange` and `onTargetChange`.
class YSignalGeneratorViewer : public YControl
{
public:
    /// Shows `generator`, which must outlive the viewer, or without one a sine of its own.
    YSignalGeneratorViewer(YControl* parent, YString viewerName, YSignalGenerator* generator = nullptr);
    ~YSignalGeneratorViewer() override;

    YSignalGenerator& GetGenerator() const noexcept { return *shown_; }

    /// The number that dragging changes; null switches dragging off. It must outlive the viewer.
    void SetDragTarget(double* target) noexcept { dragTarget_ = target; }
    double* GetDragTarget() const noexcept { return dragTarget_; }

    /// 92 pixels high at the style's scale, and as narrow as the layout likes.
    YSize GetContentSize() const override;
    void PaintContent(YDrawer& drawer) override;
    bool HandleEvent(const YSystemEvent& event) override;
    YStdCursor GetCursor(YPoint localPoint, const YCursor*& ownCursor) const override;

    /// Posted after the drag target changed, beside `onChange`.
    YEvent<> onTargetChange;

private:
    void MoveTarget(double by);

    std::unique_ptr<YSignalGenerator> own_;
    std::unique_ptr<YWave> shownWave_ = std::make_unique<YWave>(); ///< copied under the lock, to paint without it
    YSignalGenerator* shown_;
    double* dragTarget_ = nullptr;
    YPoint anchor_;
    bool dragging_ = false;
};
