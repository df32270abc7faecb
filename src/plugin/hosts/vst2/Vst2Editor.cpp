// The VST 2.4 adapter's editor opcodes.

#include "plugin/hosts/editor/YHostedEditor.h"
#include "plugin/hosts/vst2/YAudioPluginVSTAdapter.h"

#include <algorithm>
#include <limits>

namespace Vst2
{
namespace
{
// ERect holds 16-bit sides, so a longer length stops at 32767; a plain cast would turn 40000 into
// -25536.
int16_t ToCoordinate(int length) noexcept
{
    return static_cast<int16_t>(std::min<int>(length, std::numeric_limits<int16_t>::max()));
}
} // namespace

intptr_t YAudioPluginVSTAdapter::DispatchToEditor(Opcode opcode, int32_t index, intptr_t value, void* pointer)
{
    // This wrapper holds just a reference to the plug-in, so making one for each call loses
    // nothing.
    YHostedEditor editor(Plugin());
    switch (opcode)
    {
    case Opcode::EditGetRect:
        return pointer != nullptr && getRect(*static_cast<ERect**>(pointer));
    case Opcode::EditOpen:
        return pointer != nullptr && editor.Open(pointer);
    case Opcode::EditClose:
        editor.Close();
        return 0;
    case Opcode::EditIdle:
        editor.Idle();
        return 0;
    // Dispatch() sends only the two key opcodes this far, so whatever is not EditKeyDown is a
    // release.
    default:
        return editor.SendKey(index, static_cast<int>(value), opcode == Opcode::EditKeyDown);
    }
}

bool YAudioPluginVSTAdapter::getRect(ERect*& rect)
{
    const std::optional<YEditorSize> size = YHostedEditor(Plugin()).GetSize();
    if (!size)
        return false;

    // The host receives a pointer to this member, not a copy, so the rectangle has to outlive the
    // call. The next getRect() overwrites it.
    editorRect_ = {.top = 0, .left = 0, .bottom = ToCoordinate(size->height), .right = ToCoordinate(size->width)};
    rect = &editorRect_;
    return true;
}

bool YAudioPluginVSTAdapter::ChangeEditorSize(YEditorSize size)
{
    // The host is asked first, and only an answer of 0 makes the plug-in resize the windows around
    // the editor itself. With the editor hidden, neither happens.
    return Plugin().IsEditorShown() && GuardEntry("YAudioPluginVSTAdapter::ChangeEditorSize", false, [&] {
               return AskHost(HostOpcode::SizeWindow, size.width, size.height) != 0 ||
                      YHostedEditor(Plugin()).ResizeHostWindows(size);
           });
}
} // namespace Vst2
