#pragma once

#include <algorithm>

/// Where the piece under way lies in the host's block that it belongs to, in samples at the processing rate. The
/// effect keeps the one count and moves it on before each piece: a change that came before the block glides across
/// all of it by this count, and a join fades over what it has left, however the block is cut. What the modulators drive
/// glides by it too. The count never passes the block's length, however long pieces come without a new block.
struct YHostBlockCount
{
    int length = 0; ///< of the host's block; 0 before the first
    int done = 0;   ///< of the block, before the piece under way; never beyond `length`
    int piece = 0;  ///< the samples of the piece under way

    /// A new host's block of `frames`, whose first piece comes next.
    void Begin(int frames) noexcept { *this = {.length = frames}; }

    /// The piece of `frames` that follows the one under way.
    void Next(int frames) noexcept
    {
        done = DoneWithPiece();
        piece = frames;
    }

    /// A run of `frames` that starts `offset` samples into the piece under way, which is played in runs, each in turn
    /// from the first: the run is the piece under way from then on.
    void Run(int offset, int frames) noexcept
    {
        if (offset > 0)
            done = DoneWithPiece();
        piece = frames;
    }

    /// The samples of the block up to the end of the piece under way, which never passes its length.
    int DoneWithPiece() const noexcept { return std::min(done + std::max(piece, 0), length); }

    /// The samples from the start of the piece under way to the end of the block, and `frames` at least.
    int LeftFrom(int frames) const noexcept { return std::max(length - done, frames); }

    /// How far into the block, from 0 to 1, the sample lies that is `offset` samples into the piece under way.
    double ShareAt(int offset) const noexcept { return static_cast<double>(done + offset) / length; }
};
