#pragma once

#include "core/containers/YList.h"
#include "dsp/signal/envelope/YEnvelopePoint.h"

#include <span>

/// An editable curve: control points in increasing x, inside a rectangle. It only holds the data, and
/// YEnvelopeComputer turns that into values. Copies are deep.
///
/// It has no lock. Where the audio thread reads an envelope, its owner's lock guards every operation.
class YEnvelope
{
public:
    using Point = YEnvelopePoint;
    using PointType = YEnvelopePointType;
    using SmoothingType = YEnvelopeSmoothingType;

    /// Points keep their addresses while others come and go, so an editor can hold on to them.
    class PointList : public YList<Point>
    {
    public:
        PointList() = default;
        PointList(const PointList& source) : YList() { *this = source; }

        /// These keep the points that they drop and use them again, so they allocate only for a longer list than
        /// before.
        PointList& operator=(const PointList& source);
        void Assign(std::span<const Point> source);
        void Append(const Point& point);

        /// Makes room for that many points, so that neither an assignment nor Append() allocates up to them.
        void Reserve(int count);

    private:
        void SetCount(int count);

        YList<Point> spare_;
    };

    struct Interval
    {
        double left;
        double right;
    };

    /// The least distance in x that Validate() leaves between a movable point and its neighbours.
    static constexpr double kPointSpacing = 1e-10;

    PointList points;
    double minX = 0.0;
    double maxX = 1.0;
    double minY = 0.0;
    double maxY = 1.0;
    bool storesRanges = false; ///< whether Serialize() includes the four values above

    // How the user edits it

    std::int8_t drawingMode = 0; ///< not 0: the mouse draws the curve free-hand
    bool snapToGridX = false;
    bool snapToGridY = false;
    std::int32_t overrideUnitsX = 0; ///< 3 to 100: the axis is labelled from 1 to this number
    std::int32_t overrideUnitsY = 0;

    /// Appends the two Fixed points (minX, first) and (maxX, second).
    void SetLine(double first, double second);

    /// Inserts a copy at `index`, clamped to 0..count, and returns it.
    Point& InsertPoint(int index, const Point& point);

    void CopyPointsFrom(const YEnvelope& source) { points = source.points; }

    /// Brings the points into the ranges and into increasing x; run it after every edit. A point that is neither
    /// Fixed nor Locked is moved just beside a neighbour that it has reached, or removed if there is no room.
    void Validate();

    /// Stretches the values so that they span minY..maxY. The first point keeps its value.
    void NormalizeValues() noexcept;

    /// The stretch of x around a point that smoothing factors of 1 would round. It ends halfway to the neighbours.
    [[nodiscard]] Interval GetSmoothingWindow(int index) const;

    /// One value, through a temporary computer. It allocates: keep a YEnvelopeComputer for more.
    [[nodiscard]] double GetValueAt(double x) const;

    /// Whether no point lies above or below `value`.
    [[nodiscard]] bool AllPointsAtValue(double value) const noexcept;

    [[nodiscard]] int CountSelected() const noexcept;
    void SelectAll() noexcept;
    void DeselectAll() noexcept;

    /// Spares Fixed and Undeletable points, but not Locked ones.
    void DeleteSelected();

    /// The editing settings as attributes and the points as "Point" elements, which replace any that are there.
    /// Loading ends with Validate().
    void Serialize(YXMLArchive archive);

    /// Appends one element for each point, or one point for each element of that name.
    /// With `clear`, loading empties the list first.
    static void SerializePoints(YXMLArchive archive, PointList& list, const YString& elementName, bool clear);

private:
    /// Returns whether the points are in order.
    bool ClampPoints() noexcept;

    /// Returns whether there is room for the point.
    bool KeepApart(int index);
};
