// Painting and scrolling a list box and a tree of 100 and of 10,000 items, on the off-screen window system in the
// standard style. Each should cost about the same at either length: only the shown rows are looked at.

#include "gui/controls/scrolling/YScrollBar.h"
#include "gui/lists/listbox/YListBoxT.h"
#include "gui/lists/trees/YTreeControl.h"
#include "support/gui/styles/StyledTest.h"

#include <benchmark/benchmark.h>
#include <functional>

namespace
{
constexpr int kItemsPerFolder = 100;
constexpr YRect kListRect{10, 10, 209, 289};

/// A window on the off-screen screen that shows one control.
class Scene
{
public:
    Scene()
        : windows(module, MakeStandardStyle(), std::make_unique<OffscreenWindowSystem>(), YWindows::Threads::None),
          screen(static_cast<OffscreenWindowSystem&>(windows.GetSystem())),
          window("window", nullptr, "Bench")
    {
        RegisterResourceBlob(GetLibraryResources());
        module.LoadGlobalResources();
        window.autoSaveState = false;
        window.autoDetectMinimalSize = false;
        screen.SetRect(window, YRect::FromSize({100, 50}, {400, 300}));
    }

    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene() { RegisterResourceBlob({}); }

    template <typename T>
    T& Place()
    {
        T& control = window.AddChild<T>("bench");
        control.position = kListRect.GetTopLeft();
        control.size = kListRect.GetSize();
        return control;
    }

    void Show()
    {
        window.ShowWindow();
        window.ActivateWindow();
        screen.Settle();
    }

    YModule module;
    YWindows windows;
    OffscreenWindowSystem& screen;
    YWindow window;
};

YString ItemText(int index)
{
    return YString::FromInt(index) + " Preset";
}

YListBoxT<YStringListBoxItem>& MakeList(Scene& scene, int count)
{
    auto& list = scene.Place<YListBoxT<YStringListBoxItem>>();
    for (int index = 0; index < count; ++index)
        list.AddItem(ItemText(index));
    scene.Show();
    return list;
}

/// Open folders of a hundred items each, below a hidden root.
YTreeControl& MakeTree(Scene& scene, int count)
{
    auto& tree = scene.Place<YTreeControl>();
    tree.showRoot = false;
    YTreeControlItem& root = tree.ResetRoot();
    YTreeControlItem* folder = nullptr;
    for (int index = 0; index < count; ++index)
    {
        if (index % kItemsPerFolder == 0)
            folder = &root.AddItem(ItemText(index));
        else
            folder->AddItem(ItemText(index));
    }
    tree.Actualise();
    scene.Show();
    return tree;
}

/// Repaints the whole control, or runs `step` and paints what it made dirty.
void Measure(benchmark::State& state, Scene& scene, YControl& control, const std::function<void()>& step = {})
{
    for (auto _ : state)
    {
        if (step)
            step();
        else
            control.Invalidate();
        scene.screen.Settle();
    }
}

void PaintList(benchmark::State& state)
{
    Scene scene;
    auto& list = MakeList(scene, static_cast<int>(state.range(0)));
    list.SetTopIndex(list.GetCount() / 2);
    Measure(state, scene, list);
}

void ScrollList(benchmark::State& state)
{
    Scene scene;
    auto& list = MakeList(scene, static_cast<int>(state.range(0)));
    int top = list.GetCount() / 2;
    Measure(state, scene, list, [&] { list.SetTopIndex(++top % (list.GetCount() - 20)); });
}

void PaintTree(benchmark::State& state)
{
    Scene scene;
    auto& tree = MakeTree(scene, static_cast<int>(state.range(0)));
    tree.SetTopItem(tree.GetItemAt(tree.GetShownCount() / 2));
    Measure(state, scene, tree);
}

/// By the scroll bar, a row at a time, as a held arrow does.
void ScrollTree(benchmark::State& state)
{
    Scene scene;
    auto& tree = MakeTree(scene, static_cast<int>(state.range(0)));
    auto& bar = dynamic_cast<YScrollBar&>(*tree.GetChildren().First());
    tree.SetTopItem(tree.GetItemAt(tree.GetShownCount() / 2));
    Measure(state, scene, tree, [&] {
        if (bar.GetPosition() + bar.GetPageSize() > bar.GetMaximum())
            tree.SetTopItem(tree.GetItemAt(tree.GetShownCount() / 2));
        bar.StepForward(true);
    });
}

BENCHMARK(PaintList)->Arg(100)->Arg(10'000);
BENCHMARK(ScrollList)->Arg(100)->Arg(10'000);
BENCHMARK(PaintTree)->Arg(100)->Arg(10'000);
BENCHMARK(ScrollTree)->Arg(100)->Arg(10'000);
} // namespace
