#pragma once

#include "gui/graphics/colors/YColor.h"
#include "gui/graphics/geometry/YPoint.h"

class YAudioData;
class YBitmap;

/// How the audio image renderer shows sample values.
enum class YSignalScale
{
    Linear,
    Magnitude,
    Square,
    Level90,  ///< 0 dB is 1, -90 dB and below 0
    Level120, ///< 0 dB is 1, -120 dB and below 0
};

/// How a trace is written: a colour, and the alpha that every pixel it touches keeps.
struct YSignalPen
{
    YColor color;
    std::uint8_t storedAlpha = 240;
};

/// Draws samples `first`..`last` of every channel of `data` as a waveform into `bitmap`, with time along x (or,
/// `vertical`, upwards along y) and values from `minValue` to `maxValue` across. Where there are more samples than
/// pixels each pixel shows the span of its samples, else the samples are joined by lines. One channel is drawn in
/// black; of several, even channels take `evenColor` and odd ones `oddColor`. The picture is softened at the end.
/// Throws YException for a bitmap without pixels.
void DrawSignalToBitmap(const YAudioData& data, YBitmap& bitmap, bool vertical, int first, int last, float minValue,
                        float maxValue, YColor oddColor, YColor evenColor, YSignalScale scale);

/// Runs of pixels multiplied by the pen's colour, each of which then keeps the pen's stored alpha. The run is clipped.
void SpanModulateH(YBitmap& bitmap, int x1, int y, int x2, const YSignalPen& pen);
void SpanModulateV(YBitmap& bitmap, int x, int y1, int y2, const YSignalPen& pen);

/// An anti-aliased line whose pixels take the pen's colour, with the stored alpha scaled by their coverage.
void DrawLineCopyAlpha(YBitmap& bitmap, YPoint from, YPoint to, const YSignalPen& pen);

/// Mixes each inner pixel with the average of its four neighbours, `strength` 0..1 of the way, in place and in row
/// order. The border keeps its pixels.
void SoftenBitmap(YBitmap& bitmap, float strength);
