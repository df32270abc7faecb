#pragma once

#include "gui/window/layouts/YLayoutGrid.h"
#include "support/gui/styles/StyledTest.h"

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
        YLayoutGrid& table = BeginRow(title);
        for (const auto& [heading, state] : kStates)
        {
            auto& control = window.AddChild<Posed<T>>(title + heading, arguments...);
            control.pose = state;
            control.enabled = state != YDrawState::Disabled;
            prepare(static_cast<T&>(control));
            table.AddLoaded(control);
        }
    }

    /// Sizes the window to its content, writes its picture, and fails if a control does not fit into its parent.
    void SavePage(const std::string& name) { SavePage(name, window); }
    void SavePage(const std::string& name, YControl& page);

private:
    static constexpr std::pair<const char*, YDrawState> kStates[] = {
        {"Normal", YDrawState::Enabled},  {"Hovered", YDrawState::Highlighted}, {"Focused", YDrawState::Focused},
        {"Pressed", YDrawState::Clicked}, {"Disabled", YDrawState::Disabled},
    };

    /// Only one control at a time can really have the focus or the mouse.
    template <typename T>
    struct Posed : T
    {
        using T::T;
        YDrawState GetState() const override { return WithFlags(T::GetState(), YDrawState::Focused, false) | pose; }

        YDrawState pose = YDrawState::Disabled;
    };

    YLayoutGrid& BeginRow(const YString& title);

    YLayoutGrid* table_ = nullptr;
};

#define INSTANTIATE_GALLERY(Suite)                                                                                     \
    INSTANTIATE_TEST_SUITE_P(Scales, Suite, testing::Values(100, 150), testing::PrintToStringParamName())
