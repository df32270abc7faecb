#pragma once

#include "gui/dialogs/InstallDialogs.h"
#include "gui/editors/InstallEditors.h"
#include "gui/lists/InstallLists.h"
#include "gui/lists/menus/YMenu.h"
#include "plugin/core/editor/YEditor.h"
#include "support/plugin/shell/ProductRig.h"

#include <algorithm>
#include <vector>

/// Writes the product's active presets as two entries, "Wet 0.25" and "Wet 0.5" (or the prefix given for "Wet "),
/// which set only "Wet". Needs `SUPPORT data`.
void WriteWetActivePresets(const YString& product, const YString& namePrefix = "Wet ");

/// Plays the signal through the rig's plug-in as a host would, with an idle of its editor every 50 ms, through which
/// `wait(milliseconds)` lets the fixture's clock run and its windows paint.
template <typename Wait>
void PlayWithEditor(ProductRig& rig, const sound::Signal& signal, Wait wait)
{
    constexpr int kIdleMilliseconds = 50; // of the editor's timer
    constexpr std::size_t kIdleFrames = kIdleMilliseconds * static_cast<std::size_t>(ProductRig::kSampleRate) / 1000;
    for (std::size_t start = 0; start < signal.size(); start += kIdleFrames)
    {
        const std::size_t length = std::min<std::size_t>(kIdleFrames, signal.size() - start);
        rig.Process(sound::Signal(signal.begin() + start, signal.begin() + start + length));
        rig->ProcessUpdate();
        wait(kIdleMilliseconds);
    }
}

/// A whole plug-in whose editor a user works in, on a window fixture such as StyledTest or GalleryTest:
///
///     using OscillatorEditorTest = ProductEditorRig<StyledTest>;
///     OscillatorEditorTest() : ProductEditorRig(kBrindossTraits) { OpenEditor(); }
///
/// The menus, dialogs and editors' pop-ups are the real ones. The editor goes before the plug-in.
template <typename Base>
class ProductEditorRig : public Base
{
protected:
    /// Unless `prepared` is false, as before a host's first start of the processing.
    explicit ProductEditorRig(const YProductTraits& traits, bool prepared = true)
        : rig(traits, ProductRig::kSampleRate, prepared)
    {
        InstallLists(this->windows.popups);
        InstallDialogs(this->windows.popups);
        InstallEditors(this->windows.popups);
    }

    ~ProductEditorRig() override { rig->DestroyEditor(); }

    /// Opens the editor as a host does and shows it.
    void OpenEditor() { this->Show(rig.OpenEditor()); }

    YControl& Editor() const { return *rig->GetEditor(); }

    /// The windows of that name that show, in the order of the window list.
    std::vector<YControl*> ShownWindows(const YString& name) const
    {
        std::vector<YControl*> shown;
        for (YControl* window : this->windows.GetWindowList())
        {
            if (window->name == name && window->IsShowing())
                shown.push_back(window);
        }
        return shown;
    }

    /// The first shown window of that name as a T; null if there is none.
    template <typename T = YControl>
    T* FindShownWindow(const YString& name) const
    {
        const std::vector<YControl*> shown = ShownWindows(name);
        return shown.empty() ? nullptr : dynamic_cast<T*>(shown.front());
    }

    /// Plays the signal as a host would, with an idle of the editor and a painting every 50 ms.
    void PlayWithEditor(const sound::Signal& signal)
    {
        ::PlayWithEditor(rig, signal, [this](int milliseconds) { this->Wait(milliseconds); });
    }

    /// Picks an entry of the menu that has just opened, with the mouse, and lets it close.
    void PickMenuItem(int index)
    {
        auto& menu = dynamic_cast<YMenu&>(this->ActiveWindow());
        const YPoint point = menu.GetItemRect(index).GetTopLeft() + YPoint{3, 1};
        this->MoveTo(menu, point);
        this->Click(menu, point);
        this->Wait(kMenuClosing);
    }

    ProductRig rig;

private:
    static constexpr int kMenuClosing = 100; ///< ms
};
