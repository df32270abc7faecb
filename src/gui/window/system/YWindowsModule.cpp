#include "gui/window/system/YWindowsModule.h"

#include "core/diagnostics/EntryGuard.h"
#include "core/module/YLibraryReference.h"
#include "core/object/YVariant.h"
#include "gui/window/style/YStyle.h"
#include "gui/window/system/YWindows.h"

#include <array>

namespace
{
constexpr const char* kConfigurationService = "YWindowsConfiguration";
}

YWindowsModule::YWindowsModule() = default;
YWindowsModule::~YWindowsModule() = default;

void YWindowsModule::Initialize()
{
    YModule::Initialize();
    RegisterService(kConfigurationService, [](YModuleBase&, YVariant* arguments) -> std::int64_t {
        YWindows::Adopt(arguments[0].AsPointer<YWindows>());
        return 0;
    });
    RegisterService("YWindowsCreateStyle", [](YModuleBase& module, YVariant* arguments) -> std::int64_t {
        const YString name = arguments[0].AsPointer<const char>();
        return reinterpret_cast<std::intptr_t>(static_cast<YWindowsModule&>(module).CreateStyleByName(name));
    });
    RegisterService("YWindowsRegisterStyle", [](YModuleBase& module, YVariant* arguments) -> std::int64_t {
        static_cast<YWindowsModule&>(module).RegisterStyle(arguments[0].AsInt() != 0);
        return 0;
    });
}

void YWindowsModule::DLLLoaded(YLibraryReference& library)
{
    YModule::DLLLoaded(library);
    if (YWindows* const windows = YWindows::TryGet())
    {
        std::array<YVariant, 4> arguments{YVariant::FromPointer(windows), YVariant::FromInt(0), YVariant::FromInt(0),
                                          YVariant::FromInt(0)};
        GuardEntry("YWindowsModule::DLLLoaded",
                   [&] { CallLibraryService(library, kConfigurationService, arguments.data()); });
    }
}

YWindows& YWindowsModule::CreateGlobalWindows(std::unique_ptr<YStyle> defaultStyle)
{
    if (YWindows::TryGet() == nullptr)
        windows_ = std::make_unique<YWindows>(*this, std::move(defaultStyle));
    return YWindows::Get();
}
