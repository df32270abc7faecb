#include "gui/styles/StandardStyle.h"

#include "core/diagnostics/EntryGuard.h"
#include "data/files/YFile.h"
#include "gui/styles/YTexturedStyle.h"
#include "gui/window/system/YWindows.h"
#include "gui/window/system/YWindowsModule.h"

YString GetStyleConfigurationPath(const YModule& module)
{
    return YFile::CombinePath(module.GetDataFilePath(), "Style.cfg");
}

YXMLItem LoadStyleConfiguration(const YModule& module)
{
    static constexpr std::array kStandardColors = {"5072877C", "407392FF", "81B7E7DC", "12A3F1FF"};

    YXMLItem stored;
    if (GuardEntry("LoadStyleConfiguration", [&] {
            stored.LoadFromFile(GetStyleConfigurationPath(module), YXMLCutShort::Refuse, xml_limits::kConfiguration);
        }))
        return stored;

    YXMLItem standard("StyleConfiguration");
    standard.SetAttribute("Style", YTexturedStyle::kStandardStyleName);
    for (std::size_t index = 0; index < kStandardColors.size(); ++index)
        standard.SetAttribute(GetMainColorKey(index), kStandardColors[index]);
    return standard;
}

YWindows& InstallStandardStyle(YWindowsModule& module)
{
    if (YWindows* const existing = YWindows::TryGet())
        return *existing;

    auto style = std::make_unique<YTexturedStyle>();
    style->LoadConfiguration(LoadStyleConfiguration(module));
    return module.CreateGlobalWindows(std::move(style));
}
