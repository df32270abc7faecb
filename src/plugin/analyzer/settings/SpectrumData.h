#pragma once

#include "data/xml/YXMLArchive.h"

#include <span>

/// Keeps the values of a display's points in an element's text, as the hexadecimal digits of little-endian floats.
/// A damaged text or one of another length loads as silence, and so does each value that is not finite.
void SerializeSpectrum(std::span<float> values, YXMLArchive archive);

// One analyzer copies a spectrum for another to compare itself with. User-interface thread only.

void CopySpectrumToClipboard(std::span<const float> values);

/// The element for SerializeSpectrum(). Throws YException if the clipboard holds no spectrum.
YXMLItem ReadSpectrumFromClipboard();
