#pragma once

#include "plugin/hosts/YProductEntry.h"
#include "plugin/hosts/vst3/Vst3Interfaces.h"

#include <atomic>

/// A library's VST 3 factory, with the product as its one class. It holds nothing that needs releasing, so it lives
/// as long as the library does, whatever its references say.
class YPluginFactory final : public Vst3::IPluginFactory3
{
public:
    using Result = Vst3::Result;

    explicit constexpr YPluginFactory(const YProductEntry& product) noexcept : product_(product) {}

    /// The maker's tag, then the product's code twice. Projects refer to a plug-in by this.
    Vst3::Uid GetClassId() const noexcept;

    Result queryInterface(const Vst3::Uid* id, void** object) override;
    uint32_t addRef() override { return ++references_; }
    uint32_t release() override { return --references_; }

    Result getFactoryInfo(Vst3::PFactoryInfo* info) override;
    int32_t countClasses() override { return 1; }
    Result getClassInfo(int32_t index, Vst3::PClassInfo* info) override;
    Result getClassInfo2(int32_t index, Vst3::PClassInfo2* info) override;
    Result getClassInfoUnicode(int32_t index, Vst3::PClassInfoW* info) override;
    Result createInstance(const Vst3::Uid* classId, const Vst3::Uid* interfaceId, void** object) override;
    Result setHostContext(Vst3::FUnknown* /*context*/) override { return Vst3::kNotImplemented; }

private:
    template <typename Info>
    Result DescribeClass(int32_t index, Info* info) const noexcept;

    YProductEntry product_;
    std::atomic<uint32_t> references_ = 0;
};
