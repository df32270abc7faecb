#pragma once

#include "dsp/levels/loudness/YGainCompensationMeter.h"
#include "plugin/core/processing/YBypassDelay.h"
#include "plugin/core/processing/YChannelRouter.h"
#include "plugin/core/processing/YHostBuffers.h"
#include "plugin/core/processing/YOversamplerBank.h"

/// The stages between the host and the effect, from the outside in. The processing lock guards them.
struct YSignalPath
{
    YHostBuffers buffers;
    YBypassDelay bypass;
    YGainCompensationMeter meter;
    YOversamplerBank oversamplers;
    YChannelRouter router;

    bool prepared = false;
    bool metering = false;
};
