// Style files, frames and captions.
#include "gui/styles/YTexturedStyle.h"

#include "core/object/YException.h"
#include "core/text/Translation.h"
#include "data/files/YFile.h"
#include "data/module/YModule.h"
#include "gui/styles/captions/ControlCaptionInstance.h"
#include "gui/window/content/YContent.h"
#include "gui/window/control/YControl.h"
#include "gui/window/style/YDrawerUsingStyle.h"

namespace
{
constexpr const char* kFolder = "YTexturedStyles";

/// The name comes from a settings file, and must not lead out of the folder.
bool IsPlainFileName(const YString& name)
{
    for (const char16_t character : name)
    {
        // Dots may stay, since without a separator ".." merely becomes the file name "...yrf" when
        // GetStylePath() appends the extension. The colon is refused because Windows reads it as
        // the end of a drive name.
        if (character < u' ' || character == u'/' || character == u'\\' || character == u':')
            return false;
    }
    return true;
}
} // namespace

YStyleDescription YTexturedStyle::GetDescription() const
{
    return {"YTexturedStyle", "Universal textured style using XML definition", "Part of Quillfern"};
}

YString YTexturedStyle::GetFolderName() const
{
    // A folder that has been set wins outright, and is not checked for existence here.
    if (!folderName.IsEmpty())
        return folderName;
    // The user's folder replaces the common one as a whole; their files are not merged. The choice
    // is made anew at each call, so a folder created while the program runs counts from the next
    // call on.
    const YString own = YFile::CombinePath(YFile::GetSystemPath(YFile::SystemPath::UserData), kFolder);
    return YFile::DirectoryExists(own) ? own
                                       : YFile::CombinePath(YFile::GetSystemPath(YFile::SystemPath::Data), kFolder);
}

YString YTexturedStyle::GetStylePath(const YString& name) const
{
    return YFile::CombinePath(GetFolderName(), name + "." + kFileExtension);
}

YStringList YTexturedStyle::GetStyleFileNames() const
{
    YFileFilterList filters;
    filters.Add(YFileFilter({}, kFileExtension));
    const YString folder = GetFolderName();

    YStringList names;
    YFile::GetFileList(folder, {.base = folder, .filters = &filters}, names);
    // The names go back into GetStylePath(), which appends the extension itself.
    for (YString& name : names)
        name = RemoveFileExtension(name);
    return names;
}

YStringList YTexturedStyle::GetStyleNames() const
{
    YStringList names = GetStyleFileNames();
    if (names.FindNoCase(kStandardStyleName) < 0)
    {
        // Add() puts the name at the end, so the list has to be sorted again.
        names.Add(kStandardStyleName);
        names.SortNoCase();
    }
    return names;
}

// An empty result stands for the library's own style. If "Blue" is wanted but has no file, the
// loop goes on to "Default"; if that is missing too, the first file of the folder is taken, and an
// empty folder gives the empty result. An empty wish starts from defaultStyleName instead.
std::optional<YString> YTexturedStyle::ChooseStyleFile(const YString& wanted) const
{
    for (const YString& name : {wanted.IsEmpty() ? defaultStyleName : wanted, YString("Default")})
    {
        // The name is checked before a path is made of it, so an unfit name is passed over just
        // like a missing file.
        if (IsPlainFileName(name) && YFile::Exists(GetStylePath(name)))
            return name;
        // The library carries it, whatever the folder holds.
        if (name.EqualsNoCase(kStandardStyleName))
            return std::nullopt;
    }
    const YStringList names = GetStyleFileNames();
    return names.IsEmpty() ? std::nullopt : std::optional(names.First());
}

// Loads the style first and lets the base configure it afterwards. It throws if no file was chosen
// and the module's own definition cannot be loaded either.
void YTexturedStyle::LoadConfiguration(const YXMLItem& item)
{
    const std::optional<YString> name = ChooseStyleFile(item.GetAttribute("Style"));
    if (name)
        LoadResourceFile(GetStylePath(*name));
    else if (!LoadDefinitionResources(YModule::Get()))
        ThrowError(TranslateText("No styles are available. Please reinstall the software."));

    // Records what was taken, not what was asked for. If "Blue" was missing and "Default" stepped
    // in, the name is now "Default", and SaveConfiguration() will write that.
    definition_.styleName = name.value_or(kStandardStyleName);
    YBaseStyle::LoadConfiguration(item);
}

void YTexturedStyle::SaveConfiguration(YXMLItem& item) const
{
    YBaseStyle::SaveConfiguration(item);
    item.SetAttribute("Style", GetStyleName());
}

// Fills a new set aside and swaps it in last, so an exception from Load() leaves the present
// elements in use. The rotator and the knob start from their present values. References obtained
// through GetElements() end with the swap.
void YTexturedStyle::LoadElements(const YStyleSource& source, YStyleTables& tables)
{
    auto elements = std::make_unique<YTexturedElements>();
    elements->rotator = elements_->rotator;
    elements->knob = elements_->knob;
    elements->Load(source, tables);
    elements_ = std::move(elements);
}

// With a height of 20 and a top border of 4 the result is 24, or 20 for a plain frame. A switcher
// reports 0 even if a caption is defined for its type.
int YTexturedStyle::GetCaptionHeight(YControlType type, YCaptionType captionType, bool plainFrame) const
{
    const YStyleCaption* const caption = elements_->FindCaption(type, captionType);
    if (caption == nullptr || type == YControlType::Switcher)
        return 0;
    return caption->height + (plainFrame ? 0 : caption->topBorder);
}

YSize YTexturedStyle::GetBorders(YControlType type, bool /*inner*/) const
{
    const YStyleImageStates* const background = elements_->FindBackground(type);
    return background != nullptr ? background->border : YSize{};
}

// Only the height is given; the width stays 0. Without a caption, the upper and lower borders
// remain, so a border height of 3 gives 6.
YSize YTexturedStyle::GetCaptionExtent(const YControl& control) const
{
    // A captioned frame folds up to its caption bar, which then shows all its corners round.
    const YStyleCaption* const caption = elements_->FindCaption(control.controlType, control.captionType);
    if (caption != nullptr)
        return {0, caption->imageHeight};
    return {0, 2 * GetBorders(control.controlType, true).height};
}

// Returns the width at which text and buttons fit side by side, or 0 where the caption makes no
// demand. Despite measuring only, it may create the control's caption instance and its buttons.
int YTexturedStyle::MeasureCaptionWidth(YControl& control) const
{
    // Keeps the text a little way off the nearest button.
    constexpr int kTextGap = 4;

    const YStyleCaption* const caption = elements_->FindCaption(control.controlType, control.captionType);
    if (caption == nullptr || control.collapsed)
        return 0;

    const YDrawerUsingStyle drawer(control);
    const auto measureText = [&] {
        if (control.captionContent != nullptr)
        {
            // Works on a copy, because the caption's font is set for measuring and the control's
            // own content must keep its font.
            YContent content = *control.captionContent;
            content.Edit().fontId = caption->font;
            return content.Measure(drawer).width;
        }
        return control.caption.IsEmpty() ? 0 : GetTables().fonts[caption->font].GetTextWidth(control.caption);
    };
    // A text that yields is cut where the buttons begin, and needs no width of its own.
    const int text = control.captionTextYields ? 0 : measureText();

    // The buttons are made or brought up to date as the placement would.
    ControlCaptionInstance& instance = ControlCaptionInstance::GetOrCreate(control);
    instance.UpdateCaptionButtons(caption->GetContentRect(control.GetCurrentSize().width));
    // Buttons that scroll across their bar need no width of their own either.
    if (control.captionButtonsScroll)
        return 0;
    const int buttons = instance.GetButtonsWidth();
    // The gap is needed only between a text and a button; either one alone gets none.
    const int gap = text > 0 && buttons > 0 ? ScaleX(kTextGap) : 0;
    // With borders of 6 on both sides, a text of 50, a gap of 4 and buttons of 40, this gives 107.
    return caption->contentLeftBorder + text + gap + buttons + caption->contentRightBorder + 1;
}

YContentRects YTexturedStyle::GetContentRects(const YControl& control) const
{
    YRect own;
    if (control.controlType == YControlType::Tracker)
        own = GetTrackerValueButtonRect(control);
    else if (control.controlType == YControlType::Rotator)
        own = control.GetLocalRect();
    // An empty rectangle means that the type has no special area. A tracker without a text part
    // ends up here as well, and gets the base's rectangles.
    const YContentRects rects = own.IsEmpty() ? YBaseStyle::GetContentRects(control) : YContentRects{own, own};

    const YStyleImageStates* const background = elements_->FindBackground(control.controlType);
    const YPoint offset = background != nullptr ? background->contentOffset : YPoint{};
    // The offset moves both rectangles alike and leaves their sizes as they are.
    return {rects.outer.Translated(offset), rects.inner.Translated(offset)};
}

// A control that has lost its caption keeps its instance, merely hidden, so the buttons are still
// there if a caption returns. The panel gets its position and layouts here, but is not placed at
// once as in PlaceCaptionButtons().
void YTexturedStyle::PrepareControl(YControl& control)
{
    YBaseStyle::PrepareControl(control);
    if (const YStyleCaption* const caption = elements_->FindCaption(control.controlType, control.captionType))
        ControlCaptionInstance::GetOrCreate(control).UpdateCaptionButtons(
            caption->GetContentRect(control.GetCurrentSize().width));
    else if (ControlCaptionInstance* const instance = ControlCaptionInstance::Find(control))
        instance->Hide();
}

// Refreshes an existing instance and places its panel immediately. It never creates one; that is
// left to PrepareControl() and MeasureCaptionWidth().
void YTexturedStyle::PlaceCaptionButtons(YControl& control)
{
    const YStyleCaption* const caption = elements_->FindCaption(control.controlType, control.captionType);
    ControlCaptionInstance* const instance = ControlCaptionInstance::Find(control);
    if (caption == nullptr || instance == nullptr)
        return;
    instance->UpdateCaptionButtons(caption->GetContentRect(control.GetCurrentSize().width));
    instance->PlacePanel();
}

void YTexturedStyle::ReleaseControl(YControl& control)
{
    ControlCaptionInstance::Release(control);
}

YControl* YTexturedStyle::GetCaptionButtonControl(const YCaptionButton& button) const
{
    return ControlCaptionInstance::FindButtonControl(button);
}
