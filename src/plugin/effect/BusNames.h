#pragma once

#include "plugin/core/processing/YBusLayout.h"

/// One output bus and `inputBusCount` input buses, all but the first of them side chains. Each is a stereo pair, or
/// with `surround` has eight channels.
YBusLayout MakeBusLayout(int inputBusCount, bool surround);
