// The part of YAudioPlugin that makes, fits and destroys the editor's window.

#include "core/diagnostics/EntryGuard.h"
#include "data/files/YSystemPathScope.h"
#include "data/module/YModule.h"
#include "gui/graphics/geometry/Sizes.h"
#include "gui/window/system/YWindows.h"
#include "plugin/core/editor/EditorFit.h"
#include "plugin/core/editor/YEditor.h"
#include "plugin/core/settings/YPluginConfiguration.h"

#include <algorithm>

bool YAudioPlugin::InitializeYWindows()
{
    return YWindows::TryGet() != nullptr;
}

std::unique_ptr<YAudioPlugin::YEditor> YAudioPlugin::CreateEditorControl(const YString& name)
{
    return std::make_unique<YEditor>(*this, name);
}

bool YAudioPlugin::CreateEditor() noexcept
{
    // Making the editor reads the style, the settings, presets and help texts, all from the same folders.
    const YSystemPathScope folders;
    // The library's user interface comes first, outside the editor lock: where it cannot be had, the system's box
    // says why and waits in a loop of its own, which must not keep the host's other threads out of the plug-in.
    const bool hasWindows = GuardEntry("YAudioPlugin::CreateEditor", false,
                                       [this] { return YWindows::TryGet() != nullptr || InitializeYWindows(); });
    if (!hasWindows)
        return false;

    const YLockGuard guard(editorLock_);
    if (editor_)
        return false;
    const bool created = GuardEntry("YAudioPlugin::CreateEditor", false, [this] {
        YWindows& windows = YWindows::Get();
        windows.tabletMode = YPluginConfiguration::GetTabletMode(windows.tabletMode);
        editor_ = CreateEditorControl(YModule::Get().GetName());
        editor_->CreateWindow(nullptr, {}, false, {}, {1, 1});
        CreateEditorContents();
        FitEditorWindow();
        StartEditorUpdates();
        return true;
    });

    // Half an editor would stand in the way of the next attempt.
    if (!created)
        DestroyEditor();
    return created;
}

bool YAudioPlugin::RebuildEditor() noexcept
{
    const YLockGuard guard(editorLock_);
    if (!editor_)
        return CreateEditor();

    return GuardEntry("YAudioPlugin::RebuildEditor", [this] {
        {
            const RestoreWindowPaintFlag pause(*editor_);
            OnEditorDestroyed();
            editor_->DeleteChildren();
            editor_->DeleteCaptionButtons();
            CreateEditorContents();
            // Measured afresh, from nothing: the host hears of the fitted size even where it is the one it had.
            editor_->minimalSize = editor_->size = {};
            editor_->minimalSizeDetected = false;
        }
        FitEditorWindow();
    });
}

namespace
{
/// The one step in which a fitted editor takes its size (laid out again if it has it already, as a body that was
/// held already scrolls more or less without the window changing its size).
void TakeSize(YControl& editor, YSize fitted)
{
    if (fitted == editor.size)
        editor.UpdateLayout();
    else
        editor.Resize(fitted);
}
} // namespace

YControl& YAudioPlugin::GetEditorBody()
{
    return *editor_;
}

void YAudioPlugin::FitEditorWindow()
{
    YEditor& editor = *editor_;
    editor.moveToScreenCenter = false;
    editor.autoSaveState = false;
    editor.closeOnEscape = false;
    editor.standardCaptionButtons = GetEditorCaptionButtons();
    GetEditorBody().minimalClientSize = {defaultEditorSize.width, defaultEditorSize.height};
    editor.PrepareTopLevel();
    // Unless the configuration keeps a size, the editor opens with all that its content needs, as far as its screen
    // has room.
    const YSize whole = Larger(editor.size, editor.minimalSize);

    // On a screen too low for it, the size that the product asks for gives way first, then the content.
    const YRect area = editor.GetScreenWorkArea();
    const int room = area.GetHeight() - YEditor::kHostFrameHeight;
    if (MeasureEditorWithin(room))
        FitEditorToWorkArea();

    // A size kept from a higher screen would put the editor's foot below this one's.
    const YEditorSize kept = YPluginConfiguration::GetDefaultSize(GetConfigurationName(), area.GetWidth());
    const YSize chosen = kept.width > 0 ? YSize{kept.width, kept.height} : whole;
    TakeSize(editor, FitEditorSize(editor.minimalSize, chosen, room));
    editor.SetChosenSize(editor.size);
}

bool YAudioPlugin::MeasureEditorWithin(int room)
{
    YEditor& editor = *editor_;
    YControl& body = GetEditorBody();
    body.minimalClientSize = {defaultEditorSize.width, defaultEditorSize.height};
    editor.CalculateMinimalSize();
    const int excess = editor.minimalSize.height - room;
    if (excess <= 0)
        return false;
    body.minimalClientSize.height = std::max(body.minimalClientSize.height - excess, 0);
    editor.CalculateMinimalSize();
    return true;
}

void YAudioPlugin::RefitEditor()
{
    if (!editor_)
        return;
    YEditor& editor = *editor_;
    // Measured whole, also in a host's window that keeps it smaller: the host hears of the size that the editor
    // needs, which it may give now, and if it keeps its window, the editor fits into that again.
    FitEditorInto({});
    const int room = editor.GetScreenWorkArea().GetHeight() - YEditor::kHostFrameHeight;
    // At another scale, the size that the product asks for may have to give way where it did not, or no longer.
    MeasureEditorWithin(room);
    FitEditorToWorkArea();
    // What the content needs decides only where it is more than the size that the host or the opening chose, so that
    // a panel that collapses again gives back what it took.
    TakeSize(editor, FitEditorSize(editor.minimalSize, editor.GetChosenSize(), room));
}

void YAudioPlugin::FitEditorIntoHost()
{
    YEditor& editor = *editor_;
    const YSize kept = editor.GetSizeKeptByHost().value_or(editor.size);
    // The size that the product asks for gives way first, then the content scrolls.
    GetEditorBody().minimalClientSize = {};
    editor.CalculateMinimalSize();
    FitEditorInto(kept);
    TakeSize(editor, Larger(kept, editor.minimalSize));
}

void YAudioPlugin::DestroyEditor() noexcept
{
    GuardEntry("YAudioPlugin::DestroyEditor", [this] {
        const YLockGuard guard(editorLock_);
        if (!editor_)
            return;
        SetEditorOpen(false);
        OnEditorDestroyed();
        editor_.reset();
    });
}
