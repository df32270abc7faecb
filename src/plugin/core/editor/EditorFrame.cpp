// The part of YAudioPlugin that makes, fits and destroys the editor's window.

#include "core/diagnostics/EntryGuard.h"
#include "data/files/YSystemPathScope.h"
#include "data/module/YModule.h"
#include "gui/window/system/YWindows.h"
#include "plugin/core/editor/EditorFit.h"
#include "plugin/core/editor/YEditor.h"
#include "plugin/core/settings/YPluginConfiguration.h"

#include <algorithm>
#include <utility>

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
    const YLockGuard guard(editorLock_);
    if (editor_)
        return false;

    // Making the editor reads the style, the settings, presets and help texts, all from the same folders.
    const YSystemPathScope folders;
    const bool created = GuardEntry("YAudioPlugin::CreateEditor", false, [this] {
        if (YWindows::TryGet() == nullptr && !InitializeYWindows())
            return false;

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
            // The new content is measured and fitted in steps, the first of which may be taller than the screen: the
            // host hears of the size that they end with only.
            const YEditor::HostSizeHold hold(*editor_);
            {
                const RestoreWindowPaintFlag pause(*editor_);
                OnEditorDestroyed();
                editor_->DeleteChildren();
                editor_->DeleteCaptionButtons();
                CreateEditorContents();
                editor_->minimalSize = editor_->size = {};
                editor_->minimalSizeDetected = false;
            }
            FitEditorWindow();
        }
        editor_->TellHostSize();
    });
}

void YAudioPlugin::FitEditorWindow()
{
    YEditor& editor = *editor_;
    editor.moveToScreenCenter = false;
    editor.autoSaveState = false;
    editor.closeOnEscape = false;
    editor.standardCaptionButtons = GetEditorCaptionButtons();
    editor.minimalClientSize = {defaultEditorSize.width, defaultEditorSize.height};
    editor.PrepareTopLevel();

    // On a screen too low for it, the size that the product asks for gives way first, then the content.
    const YRect area = editor.GetScreenWorkArea();
    const int room = area.GetHeight() - YEditor::kHostFrameHeight;
    if (MeasureEditorWithin(room))
    {
        FitEditorToWorkArea();
        editor.Resize({editor.size.width, std::max(room, editor.minimalSize.height)});
    }

    const YEditorSize wanted = YPluginConfiguration::GetDefaultSize(GetConfigurationName(), area.GetWidth());
    if (wanted.width > 0)
    {
        // A size kept from a higher screen would put the editor's foot below this one's.
        editor.Resize(FitEditorSize(editor.minimalSize, {wanted.width, wanted.height}, room));
    }
    editor.SetChosenSize(editor.size);
}

bool YAudioPlugin::MeasureEditorWithin(int room)
{
    YEditor& editor = *editor_;
    editor.minimalClientSize = {defaultEditorSize.width, defaultEditorSize.height};
    editor.CalculateMinimalSize();
    const int excess = editor.minimalSize.height - room;
    if (excess <= 0)
        return false;
    editor.minimalClientSize.height = std::max(editor.minimalClientSize.height - excess, 0);
    editor.CalculateMinimalSize();
    return true;
}

void YAudioPlugin::RefitEditor()
{
    if (!editor_)
        return;
    YEditor& editor = *editor_;
    const int room = editor.GetScreenWorkArea().GetHeight() - YEditor::kHostFrameHeight;
    {
        // Measured whole before it takes a size, so that the host hears of the last size only.
        // At another scale, the size that the product asks for may have to give way where it did not, or no longer.
        const bool grows = std::exchange(editor.growsToMinimal, false);
        MeasureEditorWithin(room);
        FitEditorToWorkArea();
        editor.growsToMinimal = grows;
    }
    // What the content needs decides only where it is more than the size that the host or the opening chose, so that
    // a panel that collapses again gives back what it took.
    const YSize fitted = FitEditorSize(editor.minimalSize, editor.GetChosenSize(), room);
    // A body that was held already scrolls more or less without the window changing its size.
    if (fitted == editor.size)
        editor.UpdateLayout();
    else
        editor.Resize(fitted);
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
