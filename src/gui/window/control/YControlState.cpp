// What a window remembers from one showing to the next.
#include "core/diagnostics/EntryGuard.h"
#include "data/files/YFile.h"
#include "data/files/YFileTurn.h"
#include "data/module/YModule.h"
#include "data/xml/YXMLItem.h"
#include "gui/window/control/YCaptionButton.h"
#include "gui/window/control/YControl.h"
#include "gui/window/style/YStyle.h"
#include "gui/window/system/YWindows.h"

#include <optional>

namespace
{
YString WinStateFileName(const YControl& window)
{
    return YFile::CombinePath(YWindows::Get().GetModule().GetDataFilePath(), window.name + ".winstate");
}

/// A whole decimal number, of which one that is too long stops at the end of the range instead of wrapping. Missing,
/// or anything but a number, it is nullopt: a damaged state must change nothing.
std::optional<int> ReadCoordinate(const YXMLItem& item, const YString& attribute)
{
    const YString* const text = item.FindAttribute(attribute);
    if (text == nullptr)
        return std::nullopt;

    const bool isNegative = !text->IsEmpty() && (*text)[0] == u'-';
    const int firstDigit = isNegative ? 1 : 0;
    if (text->GetLength() == firstDigit)
        return std::nullopt;
    int value = 0;
    for (int index = firstDigit; index < text->GetLength(); ++index)
    {
        if ((*text)[index] < u'0' || (*text)[index] > u'9')
            return std::nullopt;
        value = SaturateCoordinate(std::int64_t{value} * 10 + ((*text)[index] - u'0'));
    }
    return isNegative ? -value : value;
}

/// Shifts and cuts a saved rectangle into the work area. Nothing if it lies far off, as on a screen that has gone.
std::optional<YRect> FitToWorkArea(const YRect& saved, const YRect& area)
{
    const YSize room = area.GetSize();
    if (saved.left < -room.width || saved.top < -room.height || saved.right >= 2 * room.width ||
        saved.bottom >= 2 * room.height)
        return std::nullopt;

    const YPoint corner{std::max({saved.left - std::max(saved.right - area.right, 0), area.left, 0}),
                        std::max({saved.top - std::max(saved.bottom - area.bottom, 0), area.top, 0})};
    return YRect::FromSize(corner, {std::min(saved.GetWidth(), room.width), std::min(saved.GetHeight(), room.height)});
}
} // namespace

bool YControl::SaveState(YXMLItem& item) const
{
    const auto lock = LockForReading();
    bool isWorthKeeping = collapsable;
    if (collapsable)
        item.SetAttributeBool("collapsed", collapsed);

    // These alone keep no item: they may be bound to plug-in parameters, which a window's file must not override.
    for (const YCaptionButton& button : captionButtons_)
    {
        if (button.switchable)
            item.SetAttributeBool(button.name, button.switched.Get());
    }

    if (IsWindow() && SaveWindowPlacement(item))
        isWorthKeeping = true;

    for (const YControl* child : children_)
    {
        if (!saveSubControlState || !child->enableSaveState)
            continue;
        YXMLItem& subItem = item.GetOrAddSubItem(child->name);
        if (child->SaveState(subItem))
            isWorthKeeping = true;
        else
            subItem.Remove();
    }
    return isWorthKeeping;
}

bool YControl::SaveWindowPlacement(YXMLItem& item) const
{
    if (saveWindowPosition)
    {
        item.SetAttributeInt("windowposx", position.x);
        item.SetAttributeInt("windowposy", position.y);
    }

    if (saveWindowSize && IsMaximized())
    {
        item.SetAttributeBool("maximized", true);
    }
    else if (saveWindowSize)
    {
        item.RemoveAttribute("maximized");
        item.SetAttributeInt("windowsizex", size.width);
        item.SetAttributeInt("windowsizey", size.height);
    }
    return saveWindowPosition;
}

void YControl::LoadState(const YXMLItem& item)
{
    const auto lock = LockForWriting();
    if (collapsable)
        SetCollapsed(item.GetAttributeBool("collapsed"));

    for (YCaptionButton& button : captionButtons_)
    {
        if (saveSubControlState && button.switchable)
            button.switched.Set(item.GetAttributeBool(button.name, button.switched.Get()));
    }

    if (IsWindow() && (saveWindowPosition || saveWindowSize))
        LoadWindowPlacement(item);

    for (const YControlPointer& child : Watch(children_))
    {
        if (!child || !saveSubControlState || !child->enableSaveState)
            continue;
        if (const YXMLItem* const subItem = item.FindSubItem(child->name))
            child->LoadState(*subItem);
    }
}

void YControl::LoadWindowPlacement(const YXMLItem& item)
{
    if (item.GetAttributeBool("maximized"))
    {
        Maximize();
        positionRestored = true;
        return;
    }

    // Only a whole state applies: a position without both coordinates, or a value that is no number, changes nothing.
    const std::optional<int> left = ReadCoordinate(item, "windowposx");
    const std::optional<int> top = ReadCoordinate(item, "windowposy");
    const std::optional<int> width = ReadCoordinate(item, "windowsizex");
    const std::optional<int> height = ReadCoordinate(item, "windowsizey");
    const auto damaged = [&](const char* attribute, const std::optional<int>& value) {
        return !value && item.FindAttribute(attribute) != nullptr;
    };
    if (!left || !top || damaged("windowsizex", width) || damaged("windowsizey", height))
        return;
    const YPoint corner{*left, *top};

    if (!minimalSizeDetected)
        CalculateMinimalSize();
    const YSize savedSize{std::max({width.value_or(size.width), minimalSize.width, 1}),
                          std::max({height.value_or(size.height), minimalSize.height, 1})};

    YWindowSystem& system = YWindowSystem::Get();
    const std::optional<YRect> rect = FitToWorkArea(YRect::FromSize(corner, savedSize), system.GetWorkArea(corner));
    if (!rect)
        return;

    size = rect->GetSize();
    positionRestored = true;
    if (collapsed)
        collapsedSize = GetStyle().GetCaptionExtent(*this);
    system.SetRect(*this, YRect::FromSize(rect->GetTopLeft(), GetCurrentSize()));
}

void YControl::SaveWindowState() const noexcept
{
    GuardEntry("YControl::SaveWindowState", [this] {
        YXMLItem state("ControlState");
        SaveState(state);
        // A save that was cut short leaves its temporary file behind. The turn sweeps such files up, and keeps its
        // sweep from taking the one that another instance is writing.
        const YString path = WinStateFileName(*this);
        const YFileTurn turn(path, YFileTurn::kWaitForOthersMilliseconds);
        state.SaveToFile(path);
    });
}

void YControl::LoadWindowState() noexcept
{
    GuardEntry("YControl::LoadWindowState", [this] {
        const YString path = WinStateFileName(*this);
        if (!YFile::Exists(path))
            return;
        YXMLItem state;
        state.LoadFromFile(path);
        LoadState(state);
    });
}
