#pragma once

class YBitmap;

/// The pictures of the equalizer's six band points, "eqeqpoint1" to "eqeqpoint6" among the library's resources, each
/// coloured with its band's colour. Loaded once for all instances, the first time a graph needs them; loading stops at
/// the first picture that cannot be read, and the rest stay empty. GUI thread.
void LoadBandPointImages();

/// The picture of a band's point (counted from 0); empty when it could not be loaded or before LoadBandPointImages().
const YBitmap& GetBandPointImage(int band) noexcept;
