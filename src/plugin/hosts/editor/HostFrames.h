#pragma once

#include "plugin/core/YEditorSize.h"

/// Makes the host's windows around a system window fit that size, outwards for as long as each is a tight frame.
void ResizeHostFrames(void* editorWindow, YEditorSize size);
