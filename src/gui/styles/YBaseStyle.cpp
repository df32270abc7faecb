// Loading and configuring, and the colours.
#include "gui/styles/YBaseStyle.h"

#include "core/diagnostics/EntryGuard.h"
#include "data/files/YFile.h"
#include "data/files/YStdFileStream.h"
#include "data/module/YModule.h"
#include "gui/graphics/colors/ColorText.h"
#include "gui/graphics/colors/YHSV.h"
#include "gui/window/control/YControl.h"
#include "gui/window/system/YWindows.h"

#include <cmath>

namespace
{
constexpr const char* kStandardResource = "ystyle";
constexpr const char* kStandardFile = "ystyle.yrf";

double ReadResize(const YXMLItem& item, const YString& name)
{
    int length = 0;
    const double resize = YString::ParseDouble(item.GetAttribute(name), &length);
    return length > 0 && !std::isnan(resize) ? std::clamp(resize, YBaseStyle::kMinResize, YBaseStyle::kMaxResize) : 1.0;
}
} // namespace

void YBaseStyle::LoadResources(YStream& stream)
{
    auto resources = std::make_shared<YResourceTable>();
    resources->Read(stream);
    definition_.resources = std::move(resources);
}

void YBaseStyle::LoadResourceFile(const YString& path)
{
    YStdFileStream file(path, YFileMode::Read);
    LoadResources(file);
}

void YBaseStyle::LoadPackedResources(const YResourceTable::Resource& packed)
{
    // The library's own style would otherwise be copied whole, fonts and pictures, before the first editor shows.
    if (packed.IsCompressed() || !IsInResourceBlob(packed.GetStoredBytes()))
    {
        LoadResources(*packed.Open());
        return;
    }
    auto resources = std::make_shared<YResourceTable>();
    YMemoryStream stream = packed.GetMemoryStream();
    resources->ReadFromMemoryStream(stream);
    definition_.resources = std::move(resources);
}

bool YBaseStyle::LoadDefinitionResources(const YModule& module)
{
    if (GuardEntry("YBaseStyle::LoadDefinitionResources",
                   [&] { LoadPackedResources(module.GetResources().Find(kStandardResource)); }))
        return true;

    for (const YString& path : {YFile::SiblingPath(module.GetLibraryPath(), kStandardFile),
                                YFile::CombinePath(YFile::GetCurrentDirectory(), kStandardFile)})
    {
        if (YFile::Exists(path))
        {
            LoadResourceFile(path);
            return true;
        }
    }
    return false;
}

YResourceTable& YBaseStyle::GetResources() const
{
    if (definition_.resources == nullptr)
        ThrowError("Style resources have not been loaded.");
    return *definition_.resources;
}

void YBaseStyle::SaveDefinition(YStream& stream) const
{
    GetResources().Save(stream);
}

void YBaseStyle::LoadDefinition(YWindows& context)
{
    YStyle::LoadDefinition(context);
    if (definition_.resources == nullptr && !LoadDefinitionResources(context.GetModule()))
        ThrowError("No style definition has been found.");

    try
    {
        const YStyleSource source(GetResources());
        YStyleTables tables(source);
        LoadElements(source, tables);
        tables_ = std::move(tables);
        definitionInUse_ = definition_;
    }
    catch (...)
    {
        definition_ = definitionInUse_;
        throw;
    }
}

void YBaseStyle::LoadConfiguration(const YXMLItem& item)
{
    YXMLItem& root = GetResources().GetIndex();
    for (std::size_t index = 0; index < tables_.mainColors.size(); ++index)
    {
        if (const YString* const color = item.FindAttribute(GetMainColorKey(index)))
            root.SetAttribute(GetMainColorKey(index), *color);
    }
    root.SetAttributeDouble("ResizeX", ReadResize(item, "ResizeX"));
    root.SetAttributeDouble("ResizeY", ReadResize(item, "ResizeY"));
}

void YBaseStyle::SaveConfiguration(YXMLItem& item) const
{
    const YXMLItem& root = GetResources().GetIndex();
    for (std::size_t index = 0; index < tables_.mainColors.size(); ++index)
    {
        const YString key = GetMainColorKey(index);
        item.SetAttribute(key, root.GetAttribute(key, ColorToHexText(tables_.mainColors[index])));
    }
    item.SetAttributeDouble("ResizeX", tables_.resizeX);
    item.SetAttributeDouble("ResizeY", tables_.resizeY);
}

void YBaseStyle::ApplyDefinition()
{
    LoadDefinition(GetWindows() != nullptr ? *GetWindows() : YWindows::Get());
    RelayoutStyleWindows();
}

void YBaseStyle::ApplyMainColors(const YMainColors& colors)
{
    YXMLItem& root = GetResources().GetIndex();
    for (std::size_t index = 0; index < colors.size(); ++index)
        root.SetAttribute(GetMainColorKey(index), ColorToHexText(colors[index]));
    ApplyDefinition();
}

bool YBaseStyle::ShowConfigurationWindow(YControl* owner)
{
    return YWindows::Get().popups.configureStyle(owner, *this);
}

void YBaseStyle::RelayoutStyleWindows() const
{
    if (GetWindows() == nullptr)
        return;

    // Laying one window out may close another.
    const YArray<YControl*> list = GetWindows()->GetWindowList();
    for (const YControlPointer& window : std::vector<YControlPointer>(list.begin(), list.end()))
    {
        if (window && &window->GetStyle() == this)
            window->OnStyleChanged();
    }
}

YColor YBaseStyle::GetColor(YStdColor color, const YControl* control, YDrawState state) const
{
    if (control == nullptr)
        return tables_.colors[color];

    const YColor faded = tables_.stateAlpha.Apply(tables_.colors[color], state);
    const bool isInverted = control->pressedLook != control->styleFlag;
    const bool isSignal = color >= YStdColor::Red;
    if (!isInverted && !isSignal)
        return faded;

    const auto shown = [isInverted](int value) { return isInverted ? 255 - value : value; };
    const int textValue = BGRToHSV(tables_.colors[YStdColor::Text]).value;
    YHSV hsv = BGRToHSV(faded);
    hsv.value = static_cast<std::uint8_t>(isSignal ? shown(textValue) / 3 + 2 * hsv.value / 3 : shown(hsv.value));
    return HSVToBGR(hsv, faded.alpha);
}

std::uint8_t YBaseStyle::GetTextShadowAlpha(const YControl& control) const
{
    return tables_.contentRendering[control.controlType].textShadowAlpha;
}

void YBaseStyle::PrepareControl(YControl& control)
{
    std::optional<bool> invert;
    for (const YControl* deciding = &control; deciding != nullptr && !invert; deciding = deciding->GetParent())
        invert = GetTables().contentRendering[deciding->controlType].invert;
    control.styleFlag = invert.value_or(false);
}
