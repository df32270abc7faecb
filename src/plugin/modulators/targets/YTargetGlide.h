#pragma once

#include <algorithm>

/// Where a change of a modulator's settings moves what it drives, its targets fade across the host's block from where
/// the settings before the change drive them to where those of now do, each read from the modulator's sources as they
/// move, instead of jumping within the first short piece of the block. Audio thread only.
///
///     glide.Begin(hostBlockFrames);     // once a block, where the settings changed since the last one
///     // and for each piece of the block:
///     glide.TakePiece(frames);
///     targets.DriveTargets(source, &glide, formerSource);
class YTargetGlide
{
public:
    void Begin(int hostBlockFrames) noexcept
    {
        length_ = std::max(hostBlockFrames, 0);
        pieceStart_ = 0;
        done_ = 0;
    }

    /// Moves on to the next piece of the block, of `frames`.
    void TakePiece(int frames) noexcept
    {
        pieceStart_ = done_;
        done_ = std::min(done_ + std::max(frames, 0), length_);
    }

    bool IsGliding() const noexcept { return pieceStart_ < length_; }

    /// Whether this piece is the glide's first, from whose start each target's distance is measured.
    bool IsStarting() const noexcept { return IsGliding() && pieceStart_ == 0; }

    /// The share of each target's distance still to cover at the end of this piece, 1..0.
    double GetRemaining() const noexcept
    {
        return IsGliding() ? 1.0 - static_cast<double>(done_) / static_cast<double>(length_) : 0.0;
    }

private:
    int length_ = 0;     ///< frames of the host's block that the glide crosses
    int pieceStart_ = 0; ///< frames of it before this piece
    int done_ = 0;       ///< frames of it up to the end of this piece
};
