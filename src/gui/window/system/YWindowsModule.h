#pragma once

#include "data/module/YModule.h"

class YStyle;
class YWindows;

/// The module of a library that has a user interface. It owns the YWindows that it creates, and shares it with the
/// libraries that it loads.
class YWindowsModule : public YModule
{
public:
    YWindowsModule();
    ~YWindowsModule() override;

    /// Also registers the services "YWindowsConfiguration", "YWindowsCreateStyle" and "YWindowsRegisterStyle".
    void Initialize() override;
    void DLLLoaded(YLibraryReference& library) override;

    /// Creates the user interface, unless the library has one.
    YWindows& CreateGlobalWindows(std::unique_ptr<YStyle> defaultStyle);

protected:
    /// Hooks for a library that offers styles to its host. The caller owns the new style.
    virtual YStyle* CreateStyleByName(const YString& /*name*/) { return nullptr; }
    virtual void RegisterStyle(bool /*isRegistered*/) {}

private:
    std::unique_ptr<YWindows> windows_;
};
