#pragma once

#include "gui/richtext/items/YSTMLRun.h"

#include <vector>

struct YSTMLLineState;

enum class YSTMLAlignment
{
    Left,
    Center,
    Right,
    Justify, ///< spreads wrapped lines to the full width; the others start at the left
};

/// Runs of text, broken into lines anew whenever they are measured or painted. There is always at least one run.
class YSTMLParagraph final : public YSTMLItem
{
public:
    YSTMLParagraph(YSTMLAlignment alignment, bool singleLine, const YSTMLRunStyle& style);

    void LoadAttributes(const YSTMLAttributes& attributes);

    /// Sets the style of the text that is appended next.
    void BeginRun(const YSTMLRunStyle& style);

    /// Drops blanks at the very start of the paragraph.
    void AppendText(YString text);
    void AppendImage(const YSTMLImage& image, const YSTMLRunStyle& style);

    const std::vector<YSTMLRun>& GetRuns() const noexcept { return runs_; }
    YSTMLAlignment GetAlignment() const noexcept { return alignment_; }

    std::unique_ptr<YSTMLItem> Clone() const override;
    YSize Measure(const YSTMLContext& context, int width) const override;
    int GetMinimalWidth(const YSTMLContext& context) const override;
    int GetMinimalHeight(const YSTMLContext& context) const override;
    void Paint(const YSTMLContext& context, YDrawer& drawer, const YRect& rect, bool inverted) const override;
    bool IsMultiLine() const override { return !singleLine_; }

private:
    int ComputeLayout(const YSTMLContext& context, YSize room) override;

    /// Calls visit(start, line) for each line, until it returns false.
    template <class Visit>
    void ForEachLine(const YSTMLContext& context, int width, Visit&& visit) const;

    int GetEmptyHeight(const YSTMLContext& context) const;

    std::vector<YSTMLRun> runs_;
    YSTMLAlignment alignment_;
    bool singleLine_; ///< never wraps, and ends at the first line feed
};
