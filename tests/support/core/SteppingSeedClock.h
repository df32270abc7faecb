#pragma once

/// While it lives, what is seeded from the clock, as a noise, reads a clock of its own in place of the local time: one
/// that starts at the same instant whenever one is made and steps a microsecond a reading, as two instances prepared
/// one after the other read different times. A product whose own sound is random then draws the same from run to run,
/// so that a sound heard against it fails every run or none. One at a time (a second throws std::logic_error), and
/// not while another thread seeds.
class SteppingSeedClock
{
public:
    SteppingSeedClock();
    ~SteppingSeedClock();

    SteppingSeedClock(const SteppingSeedClock&) = delete;
    SteppingSeedClock& operator=(const SteppingSeedClock&) = delete;
};
