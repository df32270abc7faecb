#include "gui/presets/OnlineExchangeRun.h"

#include "core/object/YException.h"
#include "core/text/Translation.h"
#include "gui/dialogs/progress/RunInBackground.h"
#include "presets/YPresetSession.h"
#include "presets/online/PresetExchange.h"

std::optional<std::int32_t> RunOnlineExchange(YPresetSession& session, YControl* owner)
{
    // The worker gets copies: a handler may change the manager meanwhile.
    const YPresetStore store = session.GetManager().GetStore();
    const YString address = session.GetManager().exchangeAddress;

    std::optional<std::int32_t> added;
    try
    {
        RunInBackground(TranslateText("Performing online preset exchange"), owner, [&added, store, address] {
            YExchangeProgress progress;
            added = PerformOnlineExchange(store, address, progress);
        });
    }
    catch (const YException&)
    {
        // The store stays as it was, and the exchange runs again after its interval.
    }

    try
    {
        session.Refresh();
    }
    catch (const YException&)
    {
        // The next change reports it.
    }
    return added;
}
