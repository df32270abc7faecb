#pragma once

#include "gui/graphics/bitmaps/YBitmap.h"
#include "gui/graphs/audio/AudioImageRenderer.h"
#include "gui/graphs/base/YGraph.h"

class YAudioData;

/// A block of samples shown as a picture behind the other graphs: the visible part is rendered into the graph's own
/// bitmap whenever the editor's view or size changes, and that bitmap is stretched over the drawing area.
class YAudioImageGraph : public YGraph
{
public:
    /// The samples to show, or null for none. They belong to the caller and must outlive the graph's use.
    void SetAudio(const YAudioData* audio);
    const YAudioData* GetAudio() const noexcept { return source_; }

    void Paint(YGraphEditor& editor, YDrawer& drawer) override;

    /// Renders the image.
    void UpdateMapping(const YGraphEditor& editor) override;

    const YBitmap& GetImage() const noexcept { return image_; }

    int alpha = 255;       ///< with which the image is blended
    bool vertical = false; ///< time runs along y, values along x
    /// Linear shows values from -1 to 1 over the whole view; the other scales from 0 to 1.
    YSignalScale scale = YSignalScale::Linear;

private:
    const YAudioData* source_ = nullptr;
    YBitmap image_;
};
