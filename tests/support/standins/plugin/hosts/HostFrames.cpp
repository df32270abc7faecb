#include "plugin/hosts/editor/HostFrames.h"

// Off-screen windows have no frames around them.
void ResizeHostFrames(void* /*editorWindow*/, YEditorSize /*size*/)
{
}
