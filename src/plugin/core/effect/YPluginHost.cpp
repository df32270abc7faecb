/*
 * Drives an effect through a single interface function and receives its requests. Commands go out
 * through Call() with the effect's address, in the order Connect, GetDescription, HostConnected
 * and at last Destroy. Requests come back through the static CallbackEntry(), which finds the host
 * by the pointer given to Connect and calls the handlers of that request.
 */
#include "plugin/core/effect/YPluginHost.h"

#include "core/diagnostics/EntryGuard.h"
#include "core/object/YException.h"
#include "plugin/core/editor/YProductEditor.h"
#include "plugin/core/effect/YPlugin.h"

YPluginHost::YPluginHost(YString name, YPluginInterface interfaceFunction)
    : name_(std::move(name)), interfaceFunction_(interfaceFunction)
{
    if (interfaceFunction_ != nullptr)
    {
        const auto callback = reinterpret_cast<std::intptr_t>(&CallbackEntry);
        // plugin_ is still null during this call, which is what makes the interface function
        // create an effect.
        plugin_ = reinterpret_cast<void*>(
            Call(YPluginCommand::Connect, {YVariant::FromPointer(this), YVariant::FromInt(callback)}));
    }
    if (plugin_ == nullptr)
        ThrowError("Error creating plugin.");

    try
    {
        description_ = reinterpret_cast<YPluginDescription*>(Call(YPluginCommand::GetDescription));
        if (description_ == nullptr)
            ThrowError("Error creating plugin.");
        Call(YPluginCommand::HostConnected);
    }
    catch (...)
    {
        // The destructor does not run for an object whose constructor throws, so the effect must
        // be destroyed here.
        Call(YPluginCommand::Destroy);
        throw;
    }
}

YPluginHost::~YPluginHost()
{
    GuardEntry("YPluginHost::~YPluginHost", [this] { Call(YPluginCommand::Destroy); });
}

YPlugin& YPluginHost::GetPluginObject() const
{
    return *reinterpret_cast<YPlugin*>(Call(YPluginCommand::GetObject));
}

std::int64_t YPluginHost::Call(YPluginCommand command, YCommandArguments arguments) const
{
    return interfaceFunction_(plugin_, static_cast<std::uint64_t>(command), &arguments);
}

void YPluginHost::SendParameterChange(int index) const
{
    Call(YPluginCommand::ParameterChanged, {YVariant::FromInt(index)});
}

void YPluginHost::CreateEditorControls(YControl& container)
{
    hasEditorControls_ = true;
    Call(YPluginCommand::CreateEditorControls, {YVariant::FromPointer(&container)});
    if (editor_ != nullptr)
        editor_->CreateControls(container);
}

void YPluginHost::DestroyEditorControls(YControl& container)
{
    hasEditorControls_ = false;
    // The reverse of the order of creation: the editor's controls go before the effect's.
    if (editor_ != nullptr)
        editor_->DestroyControls(container);
    Call(YPluginCommand::DestroyEditorControls, {YVariant::FromPointer(&container)});
}

YCallback<YOnItemParams<int>>& YPluginHost::On(YHostRequest request)
{
    // Requests count from 1, so 1 to 8 map to handlers 0 to 7. A request of 0 wraps to a huge
    // index, for which at() throws.
    return handlers_.at(static_cast<std::uint64_t>(request) - 1);
}

std::int64_t YPluginHost::CallbackEntry(void* host, std::uint64_t request, YCommandArguments* arguments)
{
    // Tested before On(), so that a number such as 0 or 9 gives a result instead of an exception.
    if (request < 1 || request > kRequestCount)
        return kUnknownCommand;
    const int argument = IntegerArgument(arguments->front());
    static_cast<YPluginHost*>(host)->On(static_cast<YHostRequest>(request)).Call({{}, argument});
    return 0;
}
