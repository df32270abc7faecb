#pragma once

/// The very value of std::lerp(a, b, t), worked out with selects rather than branches, for loops whose ends change
/// sign unpredictably. Ends of opposite signs (or a zero) mix as t b + (1 - t) a; others step from a by t (b - a),
/// held on the near side of b so that the line stays monotonic, and t = 1 gives b.
[[nodiscard]] constexpr double LerpWithSelects(double a, double b, double t) noexcept
{
    // Bitwise, so that no comparison becomes a branch.
    const bool opposite = ((a <= 0.0) & (b >= 0.0)) | ((a >= 0.0) & (b <= 0.0));
    const double mixed = t * b + (1.0 - t) * a;
    const double stepped = a + t * (b - a);
    const double beyond = b < stepped ? stepped : b;
    const double within = b > stepped ? stepped : b;
    const double held = (t > 1.0) == (b > a) ? beyond : within;
    const double line = t == 1.0 ? b : held;
    return opposite ? mixed : line;
}
