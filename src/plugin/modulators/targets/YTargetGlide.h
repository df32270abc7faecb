#pragma once

#include "plugin/core/parameters/YHostBlockCount.h"

/// Where a change of a modulator's settings moves what it drives, its targets fade across the host's block from where
/// the settings before the change drive them to where those of now do, each read from the modulator's sources as they
/// move, instead of jumping within the first short piece of the block. The glide reads where each piece lies in the
/// block from the one count of the host's block that the effect's own glides read; it keeps only whether it began in
/// this block. Audio thread only.
///
///     glide.Begin(settingsChanged);     // once a block, before its first piece
///     // and for each piece of the block, once the count has moved on to it:
///     glide.TakePiece(hostBlock);
///     targets.DriveTargets(source, &glide, formerSource);
class YTargetGlide
{
public:
    void Begin(bool settingsChanged) noexcept
    {
        began_ = settingsChanged;
        block_ = nullptr;
    }

    /// Moves on to the piece under way in `block`, which outlives the piece.
    void TakePiece(const YHostBlockCount& block) noexcept
    {
        // Targets that were not driven from the block's start have no former drive to fade from.
        if (block_ == nullptr && block.done > 0)
            began_ = false;
        block_ = &block;
    }

    bool IsGliding() const noexcept { return began_ && block_ != nullptr && block_->done < block_->length; }

    /// Whether this piece is the glide's first, from whose start each target's distance is measured.
    bool IsStarting() const noexcept { return IsGliding() && block_->done == 0; }

    /// The share of each target's distance still to cover at the end of this piece, 1..0.
    double GetRemaining() const noexcept
    {
        return IsGliding() ? 1.0 - static_cast<double>(block_->DoneWithPiece()) / static_cast<double>(block_->length)
                           : 0.0;
    }

private:
    bool began_ = false;                     ///< a setting changed before the host's block under way
    const YHostBlockCount* block_ = nullptr; ///< since the block's first piece that the targets were driven in
};
