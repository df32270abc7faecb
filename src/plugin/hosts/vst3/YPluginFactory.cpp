#include "plugin/hosts/vst3/YPluginFactory.h"

#include "core/BuildSettings.h"
#include "plugin/hosts/HostText.h"
#include "plugin/hosts/vst3/YAudioPluginVST3Adapter.h"
#include "plugin/hosts/vst3/YReference.h"

using namespace Vst3;

namespace
{
constexpr const char* kInterfaceVersion = "VST 3.5.2";

YReference<IAudioProcessor> CreateVST3PluginInstance(const YProductEntry& product) noexcept
{
    return GuardEntry("VST3 Plugin main", nullptr,
                      [&] { return YReference<IAudioProcessor>(new YAudioPluginVST3Adapter(product)); });
}
} // namespace

Uid YPluginFactory::GetClassId() const noexcept
{
    const uint32_t code = product_.traits.classIdCode;
    return {FourCharacterCode("Qvrn"), FourCharacterCode("Dkst"), code, code};
}

Result YPluginFactory::queryInterface(const Uid* id, void** object)
{
    return AnswerQuery<FUnknown, IPluginFactory, IPluginFactory2, IPluginFactory3>(id, object, this, this, this, this);
}

Result YPluginFactory::getFactoryInfo(PFactoryInfo* info)
{
    if (info == nullptr)
        return kInvalidArgument;

    return GuardEntry("YPluginFactory::getFactoryInfo", kInternalError, [&] {
        *info = {.flags = kFactoryIsUnicode};
        CopyToHost(kMakerName, info->vendor);
        CopyToHost(kMakerWebAddress, info->url);
        CopyToHost(kMakerMailAddress, info->email);
        return kResultOk;
    });
}

template <typename Info>
Result YPluginFactory::DescribeClass(int32_t index, Info* info) const noexcept
{
    if (index != 0 || info == nullptr)
        return kInvalidArgument;

    return GuardEntry("YPluginFactory::getClassInfo", kInternalError, [&] {
        *info = {.cid = GetClassId(), .cardinality = kManyInstances};
        CopyToHost(kAudioModuleCategory, info->category);
        CopyToHost(product_.traits.name, info->name);
        if constexpr (!std::same_as<Info, PClassInfo>)
        {
            CopyToHost(product_.traits.subCategories, info->subCategories);
            CopyToHost(kVersionText, info->version);
            CopyToHost(kInterfaceVersion, info->sdkVersion);
        }
        return kResultOk;
    });
}

Result YPluginFactory::getClassInfo(int32_t index, PClassInfo* info)
{
    return DescribeClass(index, info);
}

Result YPluginFactory::getClassInfo2(int32_t index, PClassInfo2* info)
{
    return DescribeClass(index, info);
}

Result YPluginFactory::getClassInfoUnicode(int32_t index, PClassInfoW* info)
{
    return DescribeClass(index, info);
}

Result YPluginFactory::createInstance(const Uid* classId, const Uid* interfaceId, void** object)
{
    if (object == nullptr)
        return kInvalidArgument;

    *object = nullptr;
    if (classId == nullptr || *classId != GetClassId())
        return kNoInterface;

    const YReference<IAudioProcessor> instance = CreateVST3PluginInstance(product_);
    return instance ? instance->queryInterface(interfaceId, object) : kNoInterface;
}
