#pragma once

#include "core/text/YString.h"

#include <span>
#include <string>
#include <string_view>

/// A path inside the running test's own folder, in the framework's form and good in both builds.
YString TestPath(const YString& relative = {});

/// Creates the file, and its folder if need be.
void WriteTestFile(const YString& path, std::string_view bytes);

/// A mono WAV file of 16-bit samples, from values in -1..1.
void WriteTestWave(const YString& path, std::span<const float> samples, int sampleRate = 44100);

/// Throws YException if the file is missing.
std::string ReadTestFile(const YString& path);
