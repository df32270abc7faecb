/*
 * Makes OffscreenWindowSystem the window system that YWindowSystem::Create() returns.
 */
#include "support/gui/window/OffscreenWindowSystem.h"

std::unique_ptr<YWindowSystem> YWindowSystem::Create()
{
    return std::make_unique<OffscreenWindowSystem>();
}
