#pragma once

#include "gui/graphics/drawers/YDrawer.h"

/// Narrows a drawer's clip rectangle to an area for as long as it lives.
class YDrawerClipSaver
{
public:
    YDrawerClipSaver(YDrawer& drawer, const YRect& area) : drawer_(drawer), saved_(drawer.GetClipRect())
    {
        drawer.SetClipRect(saved_.Intersected(area));
    }

    YDrawerClipSaver(const YDrawerClipSaver&) = delete;
    YDrawerClipSaver& operator=(const YDrawerClipSaver&) = delete;
    ~YDrawerClipSaver() { drawer_.SetClipRect(saved_); }

private:
    YDrawer& drawer_;
    YRect saved_;
};
