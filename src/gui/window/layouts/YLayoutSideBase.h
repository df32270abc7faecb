#pragma once

#include "gui/window/layouts/YLayout.h"

#include <optional>

/// What the side and client layouts share: a stack of the visible children, as a row or as a column.
///
/// A child with a layout ratio along the stack takes that share of the spare length, and any other keeps its own.
/// A child's layout data is extra space after it.
class YLayoutSideBase : public YLayout
{
public:
    /// Adds the control with extra space, in pixels, after it.
    void AddWithSpace(YControl& control, int extraSpace);

    /// Reads the extra space from "space".
    void LoadChildAttributes(YControl& control, const YXMLItem& element) override;

    YStretch GetStretchDirections() const override;

protected:
    /// The lengths of a stack that are known before the spare length is shared out.
    struct Tally
    {
        int fixed = 0; ///< of the children without a ratio, with the spacing after every child
        int plasticWithRatio = 0;
        int ratioSum = 0;
    };

    YLayoutSideBase(YControl& owner, YDirection along) noexcept : YLayout(owner), along_(along) {}

    YDirection GetAlong() const noexcept { return along_; }

    /// The most that a child needs across the stack; none when no child is visible.
    std::optional<int> GetThickness(SizeComputer computer) const;

    /// Also gives each plastic child its length for that thickness.
    Tally TallyChildren(int thickness, SizeComputer computer);

    /// The length at which the share of every child with a ratio is at least what that child needs.
    int GetNeededLength(int fixed, int ratioSum, SizeComputer computer) const;

    void Stack(YRect area, const Tally& tally);

private:
    bool TakesShare(const YControl& child) const noexcept;

    YDirection along_;
};
