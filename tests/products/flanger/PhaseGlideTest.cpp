#include "products/flanger/PhaseGlide.h"

#include <gtest/gtest.h>

namespace
{
constexpr int kPiece = 32;
constexpr int kHostBlock = 4 * kPiece;

/// A glide of this many frames for any way.
auto GlideOver(int frames)
{
    return [frames](double) { return frames; };
}

/// No glide short enough, as where the LFO stands still.
constexpr auto kNoGlide = [](double) { return 0; };

TEST(PhaseGlide, StartsWhereTheSettingsPutItAndGlidesTheShorterWayRound)
{
    PhaseGlide glide;
    PhaseGlide::Piece piece = glide.Take(0.3, kPiece, kHostBlock, GlideOver(8 * kPiece));
    EXPECT_EQ(piece.fade.from, 0.3);
    EXPECT_EQ(piece.step, 0.0);
    EXPECT_FALSE(piece.fade.fades);

    // From 0.3 to -0.5 is 0.2 cycles forward, over 8 pieces, each read at one offset moving on.
    double offset = 0.3;
    for (int i = 0; i < 8; ++i)
    {
        piece = glide.Take(-0.5, kPiece, kHostBlock, GlideOver(8 * kPiece));
        EXPECT_FALSE(piece.fade.fades);
        EXPECT_NEAR(piece.fade.from, offset, 1e-12) << i;
        EXPECT_NEAR(piece.step, 0.2 / (8 * kPiece), 1e-15) << i;
        offset += piece.step * kPiece;
    }
    EXPECT_FALSE(glide.IsUnderWay());
    piece = glide.Take(-0.5, kPiece, kHostBlock, GlideOver(8 * kPiece));
    EXPECT_NEAR(piece.fade.from, 0.5, 1e-12);
    EXPECT_EQ(piece.step, 0.0);

    // The same offset by whole cycles moves nothing.
    piece = glide.Take(1.5, kPiece, kHostBlock, GlideOver(8 * kPiece));
    EXPECT_EQ(piece.step, 0.0);
    EXPECT_FALSE(glide.IsUnderWay());
}

TEST(PhaseGlide, GoesOnFromWhereANewSettingFindsItAndEndsWithAShortPiece)
{
    PhaseGlide glide;
    (void)glide.Take(0.0, kPiece, kHostBlock, GlideOver(4 * kPiece));
    (void)glide.Take(0.4, kPiece, kHostBlock, GlideOver(4 * kPiece));
    (void)glide.Take(0.4, kPiece, kHostBlock, GlideOver(4 * kPiece));
    // Halfway, at 0.2, a new setting of 0 glides back from there over its own length; a longer piece ends it.
    PhaseGlide::Piece piece = glide.Take(0.0, kPiece, kHostBlock, GlideOver(2 * kPiece));
    EXPECT_NEAR(piece.fade.from, 0.2, 1e-12);
    EXPECT_NEAR(piece.step, -0.1 / kPiece, 1e-15);
    piece = glide.Take(0.0, 3 * kPiece, kHostBlock, GlideOver(2 * kPiece));
    EXPECT_NEAR(piece.step, -0.1 / (3 * kPiece), 1e-15);
    EXPECT_FALSE(glide.IsUnderWay());
}

TEST(PhaseGlide, FadesAcrossTheHostsBlockWhereNoGlideIsShortEnough)
{
    PhaseGlide glide;
    (void)glide.Take(0.1, kPiece, kHostBlock, kNoGlide);
    for (int i = 0; i < 4; ++i)
    {
        const PhaseGlide::Piece piece = glide.Take(0.4, kPiece, kHostBlock - i * kPiece, kNoGlide);
        EXPECT_TRUE(piece.fade.fades);
        EXPECT_EQ(piece.step, 0.0);
        EXPECT_EQ(piece.fade.from, 0.1);
        EXPECT_NEAR(piece.fade.to, 0.4, 1e-15);
        EXPECT_EQ(piece.fade.firstShare, i * 0.25);
        EXPECT_EQ(piece.fade.lastShare, (i + 1) * 0.25);
    }
    EXPECT_FALSE(glide.IsUnderWay());
    EXPECT_FALSE(glide.Take(0.4, kPiece, kHostBlock, kNoGlide).fade.fades);

    // A new setting within a fade fades on from as far as it had got, and landing ends it there.
    (void)glide.Take(0.0, kPiece, kHostBlock, kNoGlide);
    const PhaseGlide::Piece piece = glide.Take(0.2, kPiece, kHostBlock, kNoGlide);
    EXPECT_NEAR(piece.fade.from, 0.3, 1e-12);
    EXPECT_NEAR(piece.fade.to, 0.2, 1e-12);
    EXPECT_EQ(piece.fade.firstShare, 0.0);
    glide.Land(0.2);
    EXPECT_FALSE(glide.IsUnderWay());
    EXPECT_FALSE(glide.Take(0.2, kPiece, kHostBlock, kNoGlide).fade.fades);
}
} // namespace
