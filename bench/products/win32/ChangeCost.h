#pragma once

#include "host/hosting/HostedPlugin.h"

#include <string>
#include <vector>

/// Where in its range a host moves a parameter: to either side of its middle, or within the tenth of its range at
/// either end, as automation that stays near an end does.
enum class RangePart
{
    middle,
    lowEnd,
    highEnd,
};

const char* GetRangePartName(RangePart part);

/// What a host's automation costs: one parameter given a new value before every block, as a share of the block's real
/// time, set and block together.
struct ChangeCost
{
    std::string parameter;
    RangePart part = RangePart::middle;
    double percent = 0.0;
};

/// A share of the block that a single change should stay below.
inline constexpr double kLargeShare = 25.0;

/// Tries every parameter of a started plug-in in each part of its range and returns, costliest first, the three that
/// cost most at this block length and any other that costs more than kLargeShare; one without a name and at 0 % for a
/// plug-in without parameters. The plug-in's parameters are as before afterwards.
std::vector<ChangeCost> FindCostliestChanges(host::HostedPlugin& plugin, int blockLength, double sampleRate);

/// What a change of one parameter costs from the plug-in's present settings at this block length, about the middle of
/// its range or near either end, whichever costs most, as FindCostliestChanges() times it. The parameter is as before
/// afterwards.
ChangeCost MeasureChange(host::HostedPlugin& plugin, int parameter, int blockLength, double sampleRate);
