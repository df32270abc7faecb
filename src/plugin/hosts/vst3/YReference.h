#pragma once

#include "plugin/hosts/vst3/Vst3Base.h"

#include <memory>

namespace Vst3
{
struct YReleaser
{
    void operator()(FUnknown* object) const { object->release(); }
};

/// Owns one reference to an object.
template <typename Interface>
using YReference = std::unique_ptr<Interface, YReleaser>;

/// Null if there is no object or it lacks the interface.
template <typename Interface>
YReference<Interface> Query(FUnknown* object)
{
    void* face = nullptr;
    if (object == nullptr || object->queryInterface(&Interface::iid, &face) != kResultOk)
        return nullptr;
    return YReference<Interface>(static_cast<Interface*>(face));
}
} // namespace Vst3
