// Built alone, once for each case, and never linked: a caller that ignores the answer of a call that runs a nested
// loop must not build, because its owner may have gone when the loop ends. Case 0 checks every answer and builds.

#include "gui/window/control/YControl.h"
#include "gui/window/system/YPopupService.h"

bool AskAndWait(YControl& window, YControl& owner, YPopupService& popups)
{
#if IGNORED_ANSWER == 1
    window.ShowModal(&owner);
#elif IGNORED_ANSWER == 2
    owner.ShowHelp(YHelpMode::Quiet, owner);
#elif IGNORED_ANSWER == 3
    popups.showError("No luck.", &owner);
#elif IGNORED_ANSWER == 4
    popups.saveScreenshot(owner);
#endif
    return window.ShowModal(&owner) != YModalValue::Gone &&
           owner.ShowHelp(YHelpMode::Quiet, owner) != YModalValue::Gone &&
           popups.showError("No luck.", &owner) != YModalValue::Gone &&
           popups.saveScreenshot(owner) != YModalValue::Gone;
}
