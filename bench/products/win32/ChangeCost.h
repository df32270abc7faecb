#pragma once

#include "host/hosting/HostedPlugin.h"

#include <string>

/// What a host's automation costs: one parameter given a new value before every block, as a share of the block's real
/// time, set and block together.
struct ChangeCost
{
    std::string parameter;
    double percent = 0.0;
};

/// Tries every parameter of a started plug-in, moving it to either side of its middle, and returns the costliest at
/// this block length. The plug-in's parameters are as before afterwards.
ChangeCost FindCostliestChange(host::HostedPlugin& plugin, int blockLength, double sampleRate);

/// What a change of one parameter costs from the plug-in's present settings, at this block length, as
/// FindCostliestChange() times it. The parameter is as before afterwards.
double MeasureChange(host::HostedPlugin& plugin, int parameter, int blockLength, double sampleRate);
