#pragma once

// A product's editor in real windows, for the tests of this folder that work in it as a user does.

#include "gui/styles/StandardStyle.h"
#include "gui/styles/YBaseStyle.h"
#include "gui/window/system/YWindowSystem.h"
#include "gui/window/system/YWindows.h"
#include "support/gui/styles/StyledTest.h"
#include "support/gui/window/RealWindowInput.h"
#include "support/plugin/shell/ProductEditorRig.h"

#include <chrono>
#include <optional>
#include <stdexcept>
#include <vector>

#include <windows.h>

/// The first shown control of that name in a tree. Throws if there is none.
inline const YControl& FindShown(const YControl& root, const YString& name)
{
    std::vector<const YControl*> found;
    CollectShown(root, found, [&name](const YControl& control) { return control.name == name; });
    if (found.empty())
        throw std::runtime_error("no control " + name.ToUtf8());
    return *found.front();
}

/// The product's editor, opened and shown on the screen as a host shows it, in the library's look and style at a scale
/// (1 for 100 %).
class EditorOnTheScreen : public testing::Test
{
protected:
    explicit EditorOnTheScreen(const YProductTraits& traits, double scale = 1.0) : scale_(scale), rig(traits) {}

    ~EditorOnTheScreen() override
    {
        rig->DestroyEditor();
        RegisterResourceBlob({});
    }

    HWND HandleOf(const YControl& window) const
    {
        return static_cast<HWND>(windows.GetSystem().GetNativeHandle(window));
    }

    /// Whether a click would reach its window: for a moment after a window has hidden, none does.
    bool TakesClicks() { return !windows.GetSystem().IsClickGuardActive(); }

    /// Handles messages until the windows take clicks again, and fails if they take none for 10 s of the system's
    /// clock.
    [[nodiscard]] testing::AssertionResult AwaitClicks()
    {
        constexpr auto kLongest = std::chrono::seconds(10);
        const auto deadline = std::chrono::steady_clock::now() + kLongest;
        while (!TakesClicks())
        {
            if (std::chrono::steady_clock::now() >= deadline)
                return testing::AssertionFailure()
                       << "the windows took no clicks for " << kLongest.count() << " s after a window had hidden";
            windows.GetSystem().ProcessMessages();
        }
        return testing::AssertionSuccess();
    }

    /// A click at a point of a control, local to it, as the system hands it to the control's window.
    void Click(const YControl& control, std::optional<YPoint> local = {})
    {
        const YRect rect = ScreenRectOf(control);
        const YPoint at = rect.GetTopLeft() + local.value_or(YPoint{rect.GetWidth() / 2, rect.GetHeight() / 2});
        POINT point{at.x, at.y};
        const HWND handle = HandleOf(control.GetWindow());
        ScreenToClient(handle, &point);
        SendMessageW(handle, WM_MOUSEMOVE, 0, MAKELPARAM(point.x, point.y));
        SendMessageW(handle, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(point.x, point.y));
        SendMessageW(handle, WM_LBUTTONUP, 0, MAKELPARAM(point.x, point.y));
    }

    /// Types the text into a window and presses Enter, as the system hands both on.
    void TypeInto(const YControl& window, const std::string& text)
    {
        const HWND handle = HandleOf(window);
        for (const char character : text)
            PostMessageW(handle, WM_CHAR, static_cast<WPARAM>(character), 0);
        PostMessageW(handle, WM_KEYDOWN, VK_RETURN, 0);
        PostMessageW(handle, WM_KEYUP, VK_RETURN, 0);
    }

    /// The shown window of that name, or null.
    YControl* ShownWindow(const YString& name) const
    {
        for (YControl* window : windows.GetWindowList())
        {
            if (window->name == name && window->IsShowing())
                return window;
        }
        return nullptr;
    }

    /// The first shown window of that kind, or null.
    template <typename T>
    T* ShownWindowOf() const
    {
        for (YControl* window : windows.GetWindowList())
        {
            if (auto* const shown = dynamic_cast<T*>(window); shown != nullptr && window->IsShowing())
                return shown;
        }
        return nullptr;
    }

    double scale_;
    YModule module;
    YWindows windows{module, MakeStandardStyle()};
    const bool resourcesLoaded = [this] {
        // As the libraries have it: a window in modal use ends when it loses the activation.
        module.GetDocumentation().enabled = true;
        RegisterResourceBlob(GetLibraryResources());
        module.LoadGlobalResources();
        InstallLists(windows.popups);
        InstallDialogs(windows.popups);
        InstallEditors(windows.popups);
        // As the library configures its style when it starts.
        auto& style = dynamic_cast<YBaseStyle&>(windows.GetDefaultStyle());
        YXMLItem configuration = LoadStyleConfiguration(module);
        if (scale_ != 1.0)
        {
            configuration.SetAttributeDouble("ResizeX", scale_);
            configuration.SetAttributeDouble("ResizeY", scale_);
        }
        style.LoadConfiguration(configuration);
        style.ApplyDefinition();
        return true;
    }();
    ProductRig rig;
    YControl& editor = [this]() -> YControl& {
        YControl& opened = rig.OpenEditor();
        opened.ShowModeless(nullptr);
        windows.GetSystem().ProcessMessages();
        return opened;
    }();
};
