#pragma once

#include "gui/window/layouts/YLayoutGrid.h"
#include "support/gui/styles/StyledTest.h"

#include <functional>
#include <span>
#include <vector>

/// Makes pictures for a person to judge, in build/pictures/gallery-<name>-<percent>.png. Any layer can add a page:
///
///     using ListGallery = GalleryTest;
///     INSTANTIATE_GALLERY(ListGallery);
///
///     TEST_P(ListGallery, Lists)
///     {
///         AddRow<YListBox>("List box", [](YListBox& list) { list.Add("One"); });
///         SavePage("lists");
///     }
///
/// A page that is no table of states builds its controls in `window`, or is a window of its own.
class GalleryTest : public testing::WithParamInterface<int>, public StyledTest
{
protected:
    GalleryTest();

    /// Shows `T(parent, name, arguments...)` once in each state. `prepare` is called with each of them.
    template <typename T, typename Prepare, typename... Arguments>
    void AddRow(const YString& title, Prepare prepare, const Arguments&... arguments)
    {
        AddPosedRow<T, Posed<T>>(kStates, true, title, SetPose<T>, prepare, arguments...);
    }

    /// For a frame whose style has a look for the focus but none for the mouse or a press, as a list's: shows
    /// `T(parent, name, arguments...)` as it is, focused and disabled. A frame that has no look for the focus either,
    /// as a menu's, leaves its Focused cell empty (`drawsFocus` false).
    template <typename T, typename Prepare, typename... Arguments>
    void AddFocusRow(const YString& title, bool drawsFocus, Prepare prepare, const Arguments&... arguments)
    {
        AddPosedRow<T, Posed<T>>(kFocusStates, drawsFocus, title, SetPose<T>, prepare, arguments...);
    }

    /// For a control whose own frame looks the same under the mouse, as a panel whose caption has buttons: shows
    /// `T(parent, name, arguments...)` as it is, with the mouse over the part that `part` finds in it, and disabled.
    /// `part` is asked once the page is shown, since some parts come only when the control is placed. A page has rows
    /// of one kind.
    template <typename T, typename Prepare, typename... Arguments>
    void AddPartRow(const YString& title, Prepare prepare, std::function<YControl&(T&)> part,
                    const Arguments&... arguments)
    {
        const auto pose = [this, part](T& control, YDrawState state) {
            if (state == YDrawState::Highlighted)
                poses_.push_back([&control, part] { ShowUnderMouse(part(control)); });
        };
        AddPosedRow<T, T>(kPartStates, true, title, pose, prepare, arguments...);
    }

    /// Sizes the window to its content, writes its picture, and fails if a control does not fit into its parent.
    void SavePage(const std::string& name) { SavePage(name, window); }
    void SavePage(const std::string& name, YControl& page);

private:
    using State = std::pair<const char*, YDrawState>;
    static constexpr State kStates[] = {
        {"Normal", YDrawState::Enabled},  {"Hovered", YDrawState::Highlighted}, {"Focused", YDrawState::Focused},
        {"Pressed", YDrawState::Clicked}, {"Disabled", YDrawState::Disabled},
    };
    static constexpr State kFocusStates[] = {
        {"Normal", YDrawState::Enabled},
        {"Focused", YDrawState::Focused},
        {"Disabled", YDrawState::Disabled},
    };
    static constexpr State kPartStates[] = {
        {"Normal", YDrawState::Enabled},
        {"Mouse over it", YDrawState::Highlighted},
        {"Disabled", YDrawState::Disabled},
    };

    /// Only one control at a time can really have the focus or the mouse.
    template <typename T>
    struct Posed : T
    {
        using T::T;
        YDrawState GetState() const override { return WithFlags(T::GetState(), YDrawState::Focused, false) | pose; }

        YDrawState pose = YDrawState::Disabled;
    };

    template <typename T>
    static void SetPose(Posed<T>& control, YDrawState state)
    {
        control.pose = state;
    }

    /// A row of `Control(parent, name, arguments...)`, a `T`, once in each state: `pose` shows the state on it, and
    /// `prepare` is called with it as a `T`. A Focused cell stays empty unless `drawsFocus`.
    template <typename T, typename Control, typename Pose, typename Prepare, typename... Arguments>
    void AddPosedRow(std::span<const State> states, bool drawsFocus, const YString& title, Pose pose, Prepare prepare,
                     const Arguments&... arguments)
    {
        YLayoutGrid& table = BeginRow(title, states);
        for (const auto& [heading, state] : states)
        {
            if (state == YDrawState::Focused && !drawsFocus)
            {
                table.SkipCell();
                continue;
            }
            auto& control = window.AddChild<Control>(title + heading, arguments...);
            pose(control, state);
            control.enabled = state != YDrawState::Disabled;
            prepare(static_cast<T&>(control));
            table.AddLoaded(control);
        }
    }

    YLayoutGrid& BeginRow(const YString& title, std::span<const State> states);

    /// Marks `part` as the mouse that enters it marks it. One mouse points at one control at a time; a page shows
    /// several at once.
    static void ShowUnderMouse(YControl& part);

    YLayoutGrid* table_ = nullptr;
    std::span<const State> tableStates_;
    std::vector<std::function<void()>> poses_; ///< applied once the page is shown
};

#define INSTANTIATE_GALLERY(Suite)                                                                                     \
    INSTANTIATE_TEST_SUITE_P(Scales, Suite, testing::Values(100, 150), testing::PrintToStringParamName())
