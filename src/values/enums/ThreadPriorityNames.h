/*
 * Names the priorities of YThread, which must follow that enumeration's values from 0 upwards.
 */
#pragma once

#include "core/threads/YThread.h"
#include "values/enums/EnumNames.h"

template <>
inline constexpr auto kEnumNames<YThread::Priority> = EnumNames("Idle", "Lowest", "Low", "Normal", "High", "Highest",
                                                                "Critical");
