#pragma once

#include "core/text/YString.h"
#include "core/time/YDateTime.h"

#include <stop_token>

class YPresetStore;
class YXMLItem;

/// Where an exchange shows how far it has got. This base shows nothing. Texts arrive translated.
class YExchangeProgress
{
public:
    virtual ~YExchangeProgress() = default;

    virtual void Show(const YString& /*text*/, int /*stepCount*/) {}

    /// One step is done. The last call comes when the bar is full already.
    virtual void Advance() {}

    /// Throws YException if the user has cancelled.
    virtual void SetInfo(const YString& /*text*/) {}

    /// Stopped once the user cancels, which ends a request to the server at once.
    virtual std::stop_token GetStopToken() const { return {}; }
};

/// The page of the maker's server that runs the exchange.
YString GetPresetExchangeURL();

/// Whether the store's last exchange, if it had one, lies more than that many days before `now` (local time).
bool IsOnlineExchangeDue(const YXMLItem& storeRoot, std::int32_t intervalDays, const YDateTime& now);

/// Merges the server's new presets into the store, then offers the server those of the user's that it has not seen
/// and that have a name of their own. Blocks until both are done, and returns the number of presets added.
///
/// Throws YException if the store is unreadable or the server fails; the store's presets then stay as they were.
/// An attempt that fails on the server's side, or is cancelled, is recorded all the same, so that the next automatic
/// one waits its interval. What the server sends is checked against what a store can hold: named folders, presets
/// whose names the name prompts could have given, and indices in the server's range.
std::int32_t PerformOnlineExchange(const YPresetStore& store, const YString& address, YExchangeProgress& progress);
