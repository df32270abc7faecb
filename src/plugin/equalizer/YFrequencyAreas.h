#pragma once

#include "data/xml/YXMLArchive.h"
#include "gui/graphics/colors/YColor.h"

#include <vector>

/// A named range of frequencies, drawn as a bar over the equalizer's graph.
struct YFrequencyArea
{
    static constexpr double kDefaultFrequency = 2.0; ///< 100 Hz
    static constexpr int kMaxRow = 16;
    static constexpr int kMaxHeight = 16;

    YString name = "Undefined";
    double minimum = kDefaultFrequency; ///< the base-10 logarithm of Hz
    double maximum = kDefaultFrequency;
    YColor color = YColor::FromRGB(255, 0, 0, 100);
    int row = 0;
    int height = 1;       ///< in rows
    int enabledState = 3; ///< of its check box, 0..3; with 0 it is not drawn

    /// Loading leaves the numbers as they are stored; YFrequencyAreas limits them.
    void Serialize(YXMLArchive archive);

    /// Brings every number into the range of its control.
    void Limit() noexcept;
};

/// The areas of an equalizer and how they are laid out. They have no effect on the sound.
struct YFrequencyAreas
{
    static constexpr int kMinRowHeight = 2;
    static constexpr int kMaxRowHeight = 64;
    static constexpr int kDefaultRowHeight = 20;
    static constexpr double kDefaultAlpha = 0.5;

    std::vector<YFrequencyArea> items;
    int rowHeight = kDefaultRowHeight; ///< pixels
    bool fromTop = false;
    bool invertRows = false;
    bool maximizeRows = true;
    double alpha = kDefaultAlpha;

    /// The stored form of areas, in states and in area sets. Loading replaces the areas and brings every number
    /// into the range of its control, since a state from outside may hold anything.
    void Serialize(YXMLArchive archive);

    /// Brings every number into the range of its control.
    void Limit() noexcept;
};
