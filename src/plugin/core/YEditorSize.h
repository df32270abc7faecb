#pragma once

/// The size of an editor window, in pixels.
struct YEditorSize
{
    int width = 0;
    int height = 0;

    bool operator==(const YEditorSize&) const = default;
};
