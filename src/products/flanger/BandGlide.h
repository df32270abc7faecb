#pragma once

/// The corners of the flanger's wet-path filters, in Hz; 0 where none is designed.
struct WetBand
{
    double lowPass = 0.0;
    double highPass = 0.0;
};

/// The flanger's wet-path filters' corners, gliding together from where they were heard to where the settings put them:
/// one share of the way for both, so that every band on the way lies between the two settings' bands, each corner in
/// even steps of its period. The low-pass's delay of what lies far below it follows its period; and a section settles
/// on a tone within a few of its own periods, so that a corner whose period grows evenly moves as slowly, against how
/// fast the section settles, at every frequency on its way. In even steps of its logarithm a high-pass that falls far
/// in a tenth of a second passes its low end many times faster than the section there settles, and a tone that it
/// passes rings on after the glide above its level. Each new setting starts a glide from where the corners stand then.
/// Audio thread.
class BandGlide
{
public:
    /// Forgets any glide, as before the first piece.
    void Reset() noexcept { *this = {}; }

    /// The corners after a piece of `frames`, from `heard`, where the piece before ended, towards `wanted`: a new
    /// `wanted` starts a glide there over `glideFrames` at least, and at least as long as lets each corner's period
    /// change by `fastestPeriodStep` seconds a frame. Where the piece `waits`, the corners stand at `heard`, and the
    /// first piece that no longer waits starts the glide anew from there, over as long as the arguments then ask.
    /// Nothing heard yet starts at `wanted`.
    WetBand Next(const WetBand& heard, const WetBand& wanted, int frames, int glideFrames, double fastestPeriodStep,
                 bool waits = false) noexcept;

    /// Ends a glide at `corners`, where the settings are taken at once.
    void Land(const WetBand& corners) noexcept
    {
        to_ = corners;
        left_ = 0;
        waited_ = false;
    }

    /// Whether a glide has yet to reach where the settings put the corners.
    bool IsUnderWay() const noexcept { return left_ > 0; }

private:
    /// Starts the glide from `heard` towards `to_`.
    void Start(const WetBand& heard, int glideFrames, double fastestPeriodStep) noexcept;

    double fromPeriod_ = 0.0;         ///< of the low-pass where the glide started, in seconds
    double fromHighPassPeriod_ = 0.0; ///< of the high-pass there, in seconds
    WetBand to_;
    int length_ = 0;      ///< frames
    int left_ = 0;        ///< frames
    bool waited_ = false; ///< the last piece stood
};
