#pragma once

/// A curve that the user draws for a follower's attack or release. Envelopes provide it.
class YFollowerCurve
{
public:
    /// Takes over the edits made since the last call. Never runs at the same time as GetSpeed().
    virtual void Build() = 0;

    /// The square root of the factor on the stage's speed while the level is `distance` (0 or more) from its target.
    /// Audio thread.
    virtual double GetSpeed(double distance) noexcept = 0;

protected:
    ~YFollowerCurve() = default;
};
