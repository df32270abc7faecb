/*
 * Sets up and shows a styled scene without a test fixture. The resource blob is registered before
 * the module loads its global resources, and an empty one replaces it on destruction.
 */
#include "support/gui/styles/StyledScene.h"

#include "support/gui/styles/StyledTest.h"

StyledScene::StyledScene(double scale)
    : windows(module, MakeStandardStyle(scale), std::make_unique<OffscreenWindowSystem>(), YWindows::Threads::None),
      screen(static_cast<OffscreenWindowSystem&>(windows.GetSystem())),
      window("window", nullptr, "Bench")
{
    RegisterResourceBlob(GetLibraryResources());
    module.LoadGlobalResources();
    window.autoSaveState = false;
}

StyledScene::~StyledScene()
{
    RegisterResourceBlob({});
}

void StyledScene::Show()
{
    window.ShowWindow();
    window.ActivateWindow();
    screen.Settle();
}
