/*
 * Keeps a rendered picture of the visible samples and stretches it over the drawing area at each
 * painting. UpdateMapping() does the rendering; Paint() calls it only when the bitmap's size no
 * longer matches the area. Samples set in place of others therefore show once UpdateMapping() has
 * run again, while setting null drops the picture at once.
 */
#include "gui/graphs/audio/YAudioImageGraph.h"

#include "dsp/audiofiles/YAudioData.h"
#include "gui/graphics/drawers/YDrawerToYBitmap.h"
#include "gui/graphs/editor/YGraphEditor.h"

#include <algorithm>

void YAudioImageGraph::SetAudio(const YAudioData* audio)
{
    source_ = audio;
    if (source_ == nullptr)
        image_.Free();
}

void YAudioImageGraph::UpdateMapping(const YGraphEditor& editor)
{
    const auto lock = editor.LockForWriting();
    const YRect& area = editor.GetDrawingArea();
    if (source_ == nullptr || area.IsEmpty())
    {
        image_.Free();
        return;
    }
    image_.Create(area.GetSize());
    std::ranges::fill(image_.GetPixels(), YColor::FromRGB(255, 255, 255, 0));

    const YColor odd = editor.GetColor(YStdColor::Red).WithAlpha(255);
    const YColor even = editor.GetColor(YStdColor::Blue).WithAlpha(255);
    const YGraphView& view = editor.GetView();
    const int count = source_->GetLength();
    const double timeFrom = vertical ? view.yFrom : view.xFrom;
    const double timeTo = vertical ? view.yTo : view.xTo;
    const double valueFrom = vertical ? view.xFrom : view.yFrom;
    const double valueTo = vertical ? view.xTo : view.yTo;
    // Turns a fraction of the whole length into an index: of 1000 samples, 0.25 gives 250 and 1.0
    // gives 1000, clamped to 999. The inner maximum keeps the clamp's limits in order when there
    // are no samples.
    const auto sampleAt = [count](double fraction) {
        return std::clamp(static_cast<int>(count * fraction), 0, std::max(count - 1, 0));
    };
    // The linear scale has signs: its view runs from -1 to 1.
    const auto valueAt = [this](double fraction) {
        return static_cast<float>(scale == YSignalScale::Linear ? 2.0 * fraction - 1.0 : fraction);
    };
    DrawSignalToBitmap(*source_, image_, vertical, sampleAt(timeFrom), sampleAt(timeTo), valueAt(valueFrom),
                       valueAt(valueTo), odd, even, scale);
    YDrawerToYBitmap::UpdateBitmap(image_);
}

void YAudioImageGraph::Paint(YGraphEditor& editor, YDrawer& drawer)
{
    if (source_ == nullptr)
        return;
    const YRect& area = editor.GetDrawingArea();
    if (image_.GetSize() != area.GetSize())
        UpdateMapping(editor);
    // An empty drawing area has made UpdateMapping() free the bitmap, so there is nothing to
    // stretch.
    if (image_.GetWidth() < 1)
        return;
    drawer.StretchBlt(area, image_, YRect::FromSize(image_.GetSize()),
                      static_cast<std::uint8_t>(std::clamp(alpha, 0, 255)));
}
