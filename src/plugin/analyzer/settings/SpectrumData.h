#pragma once

#include "data/xml/YXMLArchive.h"

#include <span>

/// The name under which analyzers register the clipboard format of MakeSpectrumDocument().
inline constexpr const char* kSpectrumClipboardFormat = "DrovikResults";

/// Keeps the values of a display's points in an element's text, as the hexadecimal digits of little-endian floats.
/// A damaged text or one of another length loads as silence, and so does each value that is not finite.
void SerializeSpectrum(std::span<float> values, YXMLArchive archive);

/// What one analyzer copies for another to compare itself with.
YXMLItem MakeSpectrumDocument(std::span<const float> values);
