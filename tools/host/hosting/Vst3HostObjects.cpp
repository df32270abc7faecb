/*
 * Implements the host's side of the VST 3 interfaces over plain containers: a byte stream for
 * states, queues of parameter points and a list of events. Results that a caller may leave out are
 * written through one null-tolerant helper. Indices outside a list are answered with a failure or
 * a null pointer.
 */
#include "host/hosting/Vst3HostObjects.h"

#include <algorithm>

namespace host
{
using namespace Vst3;

namespace
{
/// Sets a result that the caller may not have asked for.
template <typename Target, typename Value>
Result Give(Target* target, Value value)
{
    if (target != nullptr)
        *target = static_cast<Target>(value);
    return kResultOk;
}
} // namespace

Result Application::getName(String128 name)
{
    // The literal's closing zero is part of the copied range, so the name ends properly.
    std::ranges::copy(u"Quillfern host", name);
    return kResultOk;
}

Result Application::createInstance(const Uid* /*classId*/, const Uid* /*interfaceId*/, void** object)
{
    *object = nullptr;
    return kNotImplemented;
}

Result Stream::read(void* buffer, int32_t count, int32_t* done)
{
    // Reading stops at the end and still succeeds: with 10 bytes and position 8, a request for 4
    // gives 2, and the next gives 0.
    const int64_t size = std::clamp<int64_t>(count, 0, std::ssize(bytes) - position_);
    std::copy_n(bytes.begin() + position_, size, static_cast<uint8_t*>(buffer));
    position_ += size;
    return Give(done, size);
}

Result Stream::write(const void* buffer, int32_t count, int32_t* done)
{
    // Grows the stream when needed but does not shrink it, so writing in the middle replaces bytes
    // and keeps the tail.
    bytes.resize(std::max<int64_t>(std::ssize(bytes), position_ + count));
    std::copy_n(static_cast<const uint8_t*>(buffer), count, bytes.begin() + position_);
    position_ += count;
    return Give(done, count);
}

Result Stream::seek(int64_t offset, int32_t origin, int64_t* position)
{
    // Indexed by `origin`: 0 counts from the start, 1 from the current position, 2 from the end.
    // With 10 bytes, offset -4 from the end leads to 6.
    const std::array<int64_t, 3> origins{0, position_, std::ssize(bytes)};
    if (origin < 0 || origin >= std::ssize(origins))
        return kInvalidArgument;

    position_ = std::clamp<int64_t>(origins[origin] + offset, 0, std::ssize(bytes));
    return tell(position);
}

Result Stream::tell(int64_t* position)
{
    return Give(position, position_);
}

Result ValueQueue::getPoint(int32_t index, int32_t* sampleOffset, double* value)
{
    if (index < 0 || index >= getPointCount())
        return kResultFalse;

    *sampleOffset = points_[index].sampleOffset;
    *value = points_[index].value;
    return kResultOk;
}

Result ValueQueue::addPoint(int32_t sampleOffset, double value, int32_t* index)
{
    // Points stay in the order of their arrival; they are not sorted by offset.
    points_.push_back({sampleOffset, value});
    return Give(index, points_.size() - 1);
}

void ParameterChanges::Add(ParamID id, double value, int32_t sampleOffset)
{
    addParameterData(&id, nullptr)->addPoint(sampleOffset, value, nullptr);
}

IParamValueQueue* ParameterChanges::getParameterData(int32_t index)
{
    return index >= 0 && index < getParameterCount() ? &queues_[index] : nullptr;
}

IParamValueQueue* ParameterChanges::addParameterData(const ParamID* id, int32_t* index)
{
    // A parameter has one queue: a known id gets its existing queue back, and a new id is appended
    // at `place`, which then is its index.
    const auto place = std::ranges::find(queues_, *id, &ValueQueue::getParameterId) - queues_.begin();
    if (place == getParameterCount())
        queues_.emplace_back(*id);
    Give(index, place);
    return &queues_[place];
}

Result EventList::getEvent(int32_t index, Event* event)
{
    return index >= 0 && index < getEventCount() ? Give(event, events[index]) : kResultFalse;
}

Result EventList::addEvent(Event* event)
{
    events.push_back(*event);
    return kResultOk;
}
} // namespace host
