#pragma once

#include "gui/window/control/YControl.h"

#include <functional>

/// Runs an editing dialog, whose edits take effect as they are made, modally: any end but OK (Cancel, Escape, the
/// close button, or the owner closing it) runs `restore`, which puts back what the dialog found. An override of
/// ShowModal() calls it so that every opener gets that, however the dialog ends.
YModalValue ShowEditingDialog(YControl& dialog, YControl* owner, const std::function<void()>& restore);
