#pragma once

#include "core/text/YString.h"

class YEventProcessor;
class YObject;

/// What every event tells its handlers. Richer records derive from it, so a handler that needs only the sender fits
/// any event. Write `onChange.Post({this})` or `onSelect.Post({{this}, index})`.
struct YOnNotifyParams
{
    YObject* sender = nullptr;
    YEventProcessor* processor = nullptr; ///< the queue that delivers the event; null if it is fired at once
};

template <typename Item>
struct YOnItemParams : YOnNotifyParams
{
    Item item{};
};

struct YOnStringParams : YOnNotifyParams
{
    YString text;
};
