#include "support/gui/styles/StyledTest.h"

std::unique_ptr<YTexturedStyle> MakeStandardStyle(double scale)
{
    const std::span<const uint8_t> blob = GetLibraryResources();
    YMemoryStream stream(blob.data(), static_cast<std::int32_t>(blob.size()));
    YResourceTable library;
    library.ReadFromMemoryStream(stream);

    auto style = std::make_unique<YTexturedStyle>();
    style->LoadResources(*library.Find("ystyle").Open());

    YXMLItem configuration;
    configuration.SetAttributeDouble("ResizeX", scale);
    configuration.SetAttributeDouble("ResizeY", scale);
    style->YBaseStyle::LoadConfiguration(configuration);
    return style;
}

StyledTest::StyledTest(double scale)
    : WindowTest(MakeStandardStyle(scale)), style(static_cast<YTexturedStyle&>(windows.GetDefaultStyle()))
{
    RegisterResourceBlob(GetLibraryResources());
    module.LoadGlobalResources();
}

StyledTest::~StyledTest()
{
    RegisterResourceBlob({});
}
