/*
 * Shows the host one list made of the plug-in's parameters, the bypass and the MIDI controllers,
 * and reports the plug-in's own changes back to it. Three numberings meet here: the index in the
 * list, the id by which the host names an entry, and the slot in controllerValues_, which
 * GetValueSlot() finds from the id. What the host sets is only noted in controllerValues_; the
 * plug-in gets it through process(). Changes from the plug-in first drop the noted value and then
 * go to the handler, if there is one.
 */
#include "core/diagnostics/EntryGuard.h"
#include "plugin/hosts/HostText.h"
#include "plugin/hosts/vst3/YAudioPluginVST3Adapter.h"

using namespace Vst3;

// The ids run from 10000 to 10129, the last being pitch bend.
bool YAudioPluginVST3Adapter::IsControllerId(ParamID id) noexcept
{
    return id >= kFirstControllerId && id < kFirstControllerId + kControllerCount;
}

bool YAudioPluginVST3Adapter::IsKnownId(ParamID id) const noexcept
{
    return instance_.HasParameter(id) || id == kBypassId || IsControllerId(id);
}

// Has to agree with the number of slots that the constructor gives controllerValues_.
int32_t YAudioPluginVST3Adapter::getParameterCount()
{
    return instance_.GetParameterCount() + 1 + kControllerCount;
}

// The caller has checked the index. With 10 parameters, 0 to 9 are the parameters, 10 is the
// bypass, and 11 to 140 are the controllers 0 to 129.
ParameterInfo YAudioPluginVST3Adapter::DescribeParameter(int index) const
{
    ParameterInfo info{};
    if (instance_.HasParameter(index))
    {
        info.id = index;
        info.stepCount = Plugin().GetParameterType(index) == YParameterType::Switch ? 1 : 0;
        info.defaultNormalizedValue = static_cast<float>(Plugin().GetParameterDefaultValue(index));
        info.flags = kCanAutomate;
        CopyToHost(Plugin().GetParameterHostTitle(index), info.title);
    }
    else if (index == instance_.GetParameterCount())
    {
        info = {.id = kBypassId, .title = u"Bypass", .stepCount = 1, .flags = kCanAutomate | kIsBypass};
    }
    else
    {
        const int controller = index - instance_.GetParameterCount() - 1;
        // The flags stay 0, so a controller is not offered for automation. Its title counts from
        // one: controller 0 has the id 10000 and is called "Controller 1".
        info.id = kFirstControllerId + controller;
        CopyToHost("Controller " + YString::FromInt(controller + 1), info.title);
    }
    return info;
}

Result YAudioPluginVST3Adapter::getParameterInfo(int32_t index, ParameterInfo* info)
{
    if (index < 0 || index >= getParameterCount() || info == nullptr)
        return kResultFalse;

    // The record is assigned only once it is complete, so a failure on the way leaves the host's
    // copy untouched.
    const bool described =
        GuardEntry("YAudioPluginVST3Adapter::getParameterInfo", [&] { *info = DescribeParameter(index); });
    return described ? kResultOk : kResultFalse;
}

Result YAudioPluginVST3Adapter::getParamStringByValue(ParamID id, double value, String128 text)
{
    if (!IsKnownId(id) || text == nullptr)
        return kResultFalse;

    return GuardEntry("YAudioPluginVST3Adapter::getParamStringByValue", kResultFalse, [&] {
        // As a function parameter the array is a mere pointer, so its length has to come from the
        // type.
        const std::span buffer(text, std::extent_v<String128>);
        if (id == kBypassId)
            CopyToHost(IsOn(value) ? "On" : "Off", buffer);
        else if (IsControllerId(id))
            CopyToHost(YString::FromDouble(LimitHostValue(value), 3), buffer);
        else
            CopyToHost(Plugin().GetParameterValueNameFrom01(static_cast<int>(id), LimitHostValue(value)), buffer);
        return kResultOk;
    });
}

Result YAudioPluginVST3Adapter::getParamValueByString(ParamID id, const char16_t* text, double* value)
{
    if (!IsKnownId(id) || text == nullptr || value == nullptr)
        return kResultFalse;

    return GuardEntry("YAudioPluginVST3Adapter::getParamValueByString", kResultFalse, [&] {
        const YString typed = text;
        // "on" in any case and with spaces around it gives 1.0, and so does a number above one
        // half; "0.5" gives 0.0.
        if (id == kBypassId)
            *value = typed.Trimmed().EqualsNoCase("On") || IsOn(YString::ParseDouble(typed)) ? 1.0 : 0.0;
        else if (IsControllerId(id))
            *value = LimitHostValue(YString::ParseDouble(typed));
        else
            *value = Plugin().ParseParameterValueName(static_cast<int>(id), typed);
        return kResultOk;
    });
}

// Expects an id that IsKnownId() accepts, as it checks nothing itself. With 10 parameters, id 7
// has slot 7, the bypass slot 10, and id 10003 slot 10 + 1 + 3 = 14, the same order as in the
// host's list.
int YAudioPluginVST3Adapter::GetValueSlot(ParamID id) const noexcept
{
    const int parameterCount = instance_.GetParameterCount();
    if (id == kBypassId)
        return parameterCount;
    if (IsControllerId(id))
        return parameterCount + 1 + static_cast<int>(id - kFirstControllerId);
    return static_cast<int>(id);
}

double YAudioPluginVST3Adapter::getParamNormalized(ParamID id)
{
    if (!IsKnownId(id))
        return 0.0;
    const int slot = GetValueSlot(id);
    // The plug-in is not asked for a controller's value, so the last one set is the answer.
    if (IsControllerId(id))
        return controllerValues_.GetLastSet(slot);
    return GuardEntry("YAudioPluginVST3Adapter::getParamNormalized", 0.0, [&] {
        const double processorValue =
            id == kBypassId ? (Plugin().IsBypassed() ? 1.0 : 0.0) : Plugin().GetParameter(static_cast<int>(id));
        return controllerValues_.Answer(slot, processorValue);
    });
}

Result YAudioPluginVST3Adapter::setParamNormalized(ParamID id, double value)
{
    if (!IsKnownId(id))
        return kResultFalse;
    // The plug-in is not touched here; it hears of the change in ApplyParameterChange().
    controllerValues_.Set(GetValueSlot(id), LimitHostValue(value));
    return kResultOk;
}

Result YAudioPluginVST3Adapter::setComponentHandler(IComponentHandler* handler)
{
    // No reference is taken. A null handler ends the reports to the host.
    handler_ = handler;
    return kResultOk;
}

Result YAudioPluginVST3Adapter::getMidiControllerAssignment(int32_t /*bus*/, int16_t /*channel*/, int16_t controller,
                                                            ParamID* id)
{
    // Bus and channel play no part, so a controller has one id for all of them: aftertouch, 128,
    // gives 10128.
    if (controller < 0 || controller >= kControllerCount || id == nullptr)
        return kResultFalse;

    *id = kFirstControllerId + controller;
    return kResultTrue;
}

void YAudioPluginVST3Adapter::SendAutomation(int id, double value01)
{
    // Comes before the report, so that a host which asks for the value during performEdit() is not
    // given an older one of its own. A parameter's id is also its slot.
    controllerValues_.Forget(id);
    // The atomic is read once into a local; read again for the call, it could have become null
    // through terminate().
    if (IComponentHandler* const handler = handler_)
        instance_.SendChange(id, "YAudioPluginVSTAdapter::SendAutomation", [&] { handler->performEdit(id, value01); });
}

void YAudioPluginVST3Adapter::SendBypassAutomation(bool bypass)
{
    // The bypass id, 32767, is no slot and has to be translated first.
    controllerValues_.Forget(GetValueSlot(kBypassId));
    if (IComponentHandler* const handler = handler_)
        GuardEntry("YAudioPluginVSTAdapter::SendBypassAutomation",
                   [&] { handler->performEdit(kBypassId, bypass ? 1.0 : 0.0); });
}

void YAudioPluginVST3Adapter::ReportLatency()
{
    // A host asks for the latency after activating, and would answer this by activating again.
    if (IComponentHandler* const handler = handler_; handler != nullptr && !activating_)
        GuardEntry("YAudioPluginVST3Adapter::ReportLatency", [&] { handler->restartComponent(kLatencyChanged); });
}
