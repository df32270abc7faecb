#pragma once

#include "plugin/core/processing/YChannelMode.h"

struct YProductTraits;

/// Whether the caption's menu and the settings window list the mode: a product that needs both channels offers only
/// the modes that feed the effect exactly two; the others offer every mode.
bool IsChannelModeOffered(const YProductTraits& traits, YChannelMode mode) noexcept;

/// Whether an offered mode may be chosen: "Surround" only while the user has activated it.
bool IsChannelModeChoosable(const YProductTraits& traits, YChannelMode mode, bool surroundActivated) noexcept;
