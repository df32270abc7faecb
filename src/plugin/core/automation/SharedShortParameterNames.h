#pragma once

#include "core/text/YString.h"

#include <cstddef>
#include <memory>
#include <vector>

/// ShortenParameterNames(), for parameters that are numbered as they were before: every instance of a product numbers
/// its parameters alike, and shortening their names takes long, so the results of the last numberings are kept and
/// shared by whoever asks for the same names at the same room again. Any thread.
std::shared_ptr<const std::vector<YString>> ShortenParameterNamesShared(std::vector<YString> names,
                                                                        std::size_t maxLength);
