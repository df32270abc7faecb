#pragma once

#include "core/object/YObject.h"

#include <vector>

class YEventBase;

/// An object that can handle events. Destroying it removes its handlers everywhere, so no event calls a dead object.
/// That holds on one thread: destroy a target on the thread on which its handlers run.
class YEventTarget : public YObject
{
public:
    YEventTarget() = default;
    ~YEventTarget() override;

    /// Handlers are bound to one object: a copy starts without any, and assignment leaves them alone.
    YEventTarget(const YEventTarget& other) : YObject(other) {}
    YEventTarget& operator=(const YEventTarget&) { return *this; }

    /// Removes this object's handlers from every event. A destructor that may cause events calls it first.
    void DisconnectFromEvents();

private:
    friend class YEventBase;

    void AttachUnique(YEventBase* event);
    void Detach(YEventBase* event);

    std::vector<YEventBase*> events_; ///< those that hold a handler of this target, sorted; under the global lock
};
